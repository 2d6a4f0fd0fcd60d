#pragma once
// The help window's layout: how a tile slides and when a board is won, in a few lines and small
// pictures of tiles, an OK button, and the debug panel behind a small toggle.
namespace engine {
class SceneObject;
}
class UIControllerHelp;
class UIControllerDebugPanel;
class UIRegistry;

engine::SceneObject& build_help_window(engine::SceneObject& canvas, UIControllerHelp& help,
                                       UIControllerDebugPanel& debug_panel, UIRegistry& components);
