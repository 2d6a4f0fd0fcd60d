#pragma once
// The level list window laid out for a portrait phone: a title, one tab per pack in the pack's
// colour, the grid of level cells (four to a row, scrolled by dragging or the wheel) and a back
// button.
namespace engine {
class SceneObject;
}
class UIRegistry;
class UIControlLevels;
class UIPooledGridController;

UIControlLevels& build_levels_window(engine::SceneObject& window, UIRegistry& components);

// The grid alone, as the window places it under `parent` (the window's own box); its records are
// set by whoever fills it.
UIPooledGridController& build_levels_grid(engine::SceneObject& parent);
