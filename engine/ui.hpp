#pragma once
// The interface toolkit in one include. A window is built like this:
//
//   SceneObject& canvas = scene.create_object("Canvas");
//   canvas.add_component<engine::Canvas>();                 // 1080 × 1920, y up, origin bottom left
//   SceneObject& ok = scene.create_object("Ok", &canvas);
//   engine::rect_of(ok).place({0.5f, 0}, {0.5f, 0}, {0, 120}, {400, 140});  // anchor, pivot, position, size
//   ok.add_component<engine::Image>().set_sprite(sprite);
//   ok.add_component<engine::Button>().on_click.add_listener([this] { button_ok(); });
//
// Pieces: ui_rect_transform (rectangles, RectMask), ui_canvas (canvas, layout pass, raycast),
// ui_graphic (Image, Text, RaycastBlocker), ui_selectable (colour blocks, sprite swap, Button,
// Toggle), ui_controls (Slider, Dropdown, InputField), ui_scroll_view, ui_layout (grid, vertical,
// horizontal groups, LayoutElement), ui_event_system (pointer events, selection, the
// pointer-over-interface test), ui_text_tweener (per-character tweens), ui_tweens (the anchored
// position shake), ui_text_layout and ui_font_metrics (text layout and measurement).
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_selectable.hpp"
#include "engine/ui_text_tweener.hpp"
#include "engine/ui_tweens.hpp"
