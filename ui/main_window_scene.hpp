#pragma once
// The main menu's window content, laid out for a portrait phone: the title, the news line, the five
// pack buttons, the difficulty slider, the level list, settings and achievements buttons, and the
// promotional board with its content read from the assets.
namespace engine {
class SceneObject;
}
class UIRegistry;
class UIControlMain;

// Builds the menu in its window object (before the scene starts) and enters it in the registry.
// The promotional board is created here, so it is ready before the menu first opens.
UIControlMain& build_main_window(engine::SceneObject& window, UIRegistry& components);
