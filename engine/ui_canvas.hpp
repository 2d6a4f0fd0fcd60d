#pragma once
// The root of an interface: a canvas at the 1080 × 1920 reference resolution, scaled to fit the
// screen (centred, bars on the long sides). Its children's rectangles are laid out in canvas space;
// children draw in sibling order (later ones on top), so the topmost pointer target is the last
// drawn raycast target under the point.
//
// Each frame, at the canvas's frame step: scroll views glide, layout groups place their children,
// scroll views clamp and place their content and send their position-changed events (at most once
// per frame), and selectables fade their tints. Raycasts and drawing lay out first as well, so a window built in
// this frame is hit and drawn where it will be.
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ui_geometry.hpp"

namespace engine {

class Graphic;
class Dropdown;
class ScrollView;

class Canvas : public Cloneable<Canvas> {
public:
    UiRole ui_role() const override { return UiRole::canvas; }
    int sort_order() const { return _sort_order; }
    void set_sort_order(int order) { _sort_order = order; }

    // Screen pixels (bottom-left origin) <-> canvas reference pixels.
    static Vector2 screen_to_canvas(Vector2 screen_point);
    static Vector2 canvas_to_screen(Vector2 canvas_point);
    // Screen pixels per reference pixel.
    static float scale_factor();

    // Places every layout-driven rectangle under the canvas now.
    void update_layout();
    // The topmost raycast target under a canvas point, or nullptr.
    Graphic* raycast(Vector2 canvas_point);
    // Every graphic to draw, in drawing order (active, enabled, not clipped away entirely).
    std::vector<Graphic*> graphics_in_drawing_order();

    // The drop-down whose option list is open on this canvas (drawn and hit above everything).
    Dropdown* open_dropdown() const;
    void set_open_dropdown(Dropdown* dropdown);

    void on_scene_start() override;
    void on_enable() override;
    void on_disable() override;
    void on_frame_step() override;
    void on_destroy() override;

private:
    std::vector<Component*> layout_drivers();
    static void apply_layout(const std::vector<Component*>& drivers);
    int _sort_order = 0;
    Handle<Dropdown> _open_dropdown;
};

// The clip box of everything under the object: the intersection of the RectMask boxes of its
// ancestors (and itself); nullopt when nothing clips.
struct ClipBox {
    bool clipped = false;
    UiRect box;
};
ClipBox clip_box_of(const SceneObject& object);

}  // namespace engine
