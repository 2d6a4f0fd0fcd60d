/*
 * Builds a full-screen overlay and runs a timed, simulated show on it. show() records the
 * placement and its start time and reveals the overlay, the frame step moves the bar and countdown
 * on, and the show ends when the time is up or the skip button is pressed. Both endings go through
 * show_end(), which hides the overlay and queues the result for the listeners. A non-empty
 * _showing_placement is what marks a show as under way, and the other steps depend on it.
 */
#include "services/desktop_advertising_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/clock.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/text_renderer.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_selectable.hpp"

namespace {

using engine::Color;

// The width is both the track's size and the fill's size at full progress, so the two must stay
// the same value.
constexpr float bar_x = 100.0f, bar_y = 1300.0f, bar_width = 880.0f, bar_height = 40.0f;
constexpr int overlay_sort_order = 1000;

// An object whose box is given from the parent's top left, y down, in reference pixels.
engine::SceneObject& boxed(engine::SceneObject& parent, const std::string& name, float x, float y, float width,
                           float height) {
    engine::SceneObject& object = parent.scene().create_object(name, &parent);
    // y is negated because the rect's axis points up: a box 110 below the parent's top is placed
    // at -110.
    engine::rect_of(object).place({0, 1}, {0, 1}, {x, -y}, {width, height});
    return object;
}

// Of the boxes made here, only the backdrop and the skip button take touches.
engine::Image& filled_box(engine::SceneObject& object, Color color, bool takes_touches) {
    engine::Image& image = object.add_component<engine::Image>();
    image.set_color(color);
    image.set_raycast_target(takes_touches);
    return image;
}

engine::Text& text_in(engine::SceneObject& object, const std::string& text, float size, Color color, bool bold) {
    engine::Text& t = object.add_component<engine::Text>();
    engine::TextStyle style;
    style.font = engine::load_font(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    style.size = size;
    style.alignment = engine::TextAnchor::middle_center;
    style.wrap = true;
    t.set_style(style);
    // Keeps a placement id that happens to contain markup shown exactly as written.
    t.set_rich_text(false);
    t.set_text(text);
    t.set_color(color);
    return t;
}

// The service receives plain, non-owning pointers into this tree. It is a component of the canvas
// that is the tree's parent.
void build_overlay(engine::SceneObject& canvas, DesktopAdvertisingService& service) {
    const Color backdrop{0.04f, 0.05f, 0.09f, 1.0f};
    const Color badge{0.93f, 0.62f, 0.16f, 1.0f};
    const Color screen{0.16f, 0.20f, 0.30f, 1.0f};
    const Color muted{1.0f, 1.0f, 1.0f, 0.72f};

    engine::SceneObject& overlay = canvas.scene().create_object("Overlay", &canvas);
    engine::rect_of(overlay).stretch();
    filled_box(overlay, backdrop, true);  // takes every touch meant for the game below

    text_in(boxed(overlay, "Badge", 60, 110, 960, 200), "SIMULATED ADVERTISEMENT", 66, badge, true);
    text_in(boxed(overlay, "Notice", 90, 340, 900, 240),
            "Not a real advertisement. This desktop build stands in for the phone's video service "
            "in test mode: no video is played and nothing is sent anywhere.",
            42, muted, false);

    engine::SceneObject& picture = boxed(overlay, "Picture", 100, 620, 880, 560);
    filled_box(picture, screen, false);
    text_in(boxed(picture, "Caption", 40, 150, 800, 140), "A video would play here", 56, Color::white(), true);
    service._placement_text = &text_in(boxed(picture, "Placement", 40, 310, 800, 80), "", 40, muted, false);

    engine::SceneObject& bar = boxed(overlay, "Progress", bar_x, bar_y, bar_width, bar_height);
    filled_box(bar, Color{1.0f, 1.0f, 1.0f, 0.18f}, false);
    // Starts with no width and is placed from the bar's left edge, so progress_update() makes it
    // grow to the right.
    engine::SceneObject& fill = boxed(bar, "Fill", 0, 0, 0, bar_height);
    filled_box(fill, badge, false);
    service._progress_fill = &engine::rect_of(fill);
    service._remaining_text = &text_in(boxed(overlay, "Remaining", 100, 1360, 880, 80), "", 40, muted, false);

    engine::SceneObject& skip = boxed(overlay, "Skip", 340, 1560, 400, 150);
    engine::Button& button = skip.add_component<engine::Button>();
    button.set_target_graphic(&filled_box(skip, Color{0.20f, 0.26f, 0.38f, 1.0f}, true));
    text_in(boxed(skip, "SkipCaption", 0, 0, 400, 150), "Skip", 56, Color::white(), true);
    button.on_click.add_listener([&service] { service.button_skip(); });
    service._skip_button = &button;

    // Stays hidden until show() activates it.
    overlay.set_active(false);
    service._overlay = &overlay;
}

}  // namespace

DesktopAdvertisingService& build_desktop_advertising_service(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.create_object("SimulatedAdvertisement");
    canvas.add_component<engine::Canvas>().set_sort_order(overlay_sort_order);
    engine::rect_of(canvas);
    DesktopAdvertisingService& service = canvas.add_component<DesktopAdvertisingService>();
    build_overlay(canvas, service);
    return service;
}

// A placement that is not ready fails, as the phone's service answers such a show.
void DesktopAdvertisingService::show(const std::string& placement_id) {
    // A show asked for during another one fails alone; the running show keeps its placement and
    // start time.
    if (is_showing() || get_placement_state(placement_id) != AdvertisementPlacementState::ready) {
        notify_finish_later(0.0, placement_id, AdvertisementShowResult::failed);
        return;
    }
    placement_used(placement_id);
    // The placement and start time must be set before progress_update(), because progress()
    // answers 1 while nothing is showing and the overlay would open with a full bar.
    _showing_placement = placement_id;
    _showing_start_ns = engine::clock().monotonic_ns();
    if (_placement_text) _placement_text->set_text("Placement \u201C" + placement_id + "\u201D");
    // Set at every show, since the button keeps its state from the one before.
    if (_skip_button) _skip_button->object().set_active(placement_id == _skippable_placement);
    // Refreshed before the overlay appears, so the bar and countdown of the previous show are not
    // seen.
    progress_update();
    if (_overlay) _overlay->set_active(true);
    // The id is captured by value, as the caller's string may be gone when the listeners are told.
    notify_later(0.0, [placement_id](AdvertisingListener& listener) { listener.on_advertisement_start(placement_id); });
}

void DesktopAdvertisingService::button_skip() {
    // Ignores a press after the show has ended, so one show does not report two results.
    if (is_showing()) show_end(AdvertisementShowResult::skipped);
}

double DesktopAdvertisingService::progress() const {
    // A playing time of zero or less counts as over, which avoids the division and ends the show
    // at the next frame step.
    if (!is_showing() || _playing_seconds <= 0.0) return 1.0;
    const double elapsed = static_cast<double>(engine::clock().monotonic_ns() - _showing_start_ns) * 1e-9;
    // With 5 s of playing time, 2 s elapsed gives 0.4.
    return std::clamp(elapsed / _playing_seconds, 0.0, 1.0);
}

void DesktopAdvertisingService::on_frame_step() {
    LocalAdvertisingService::on_frame_step();
    if (!is_showing()) return;
    progress_update();
    // Time is measured by the clock and not by counting frames, so a slow frame can end the show
    // late but does not stretch the progress.
    if (progress() >= 1.0) show_end(AdvertisementShowResult::finished);
}

void DesktopAdvertisingService::progress_update() {
    const double done = progress();
    if (_progress_fill) _progress_fill->set_size_delta({static_cast<float>(bar_width * done), bar_height});
    if (_remaining_text) {
        // Rounded up so that 0 appears only at the end: halfway through 5 s, 2.5 s remain and the
        // text says 3, with the bar at 440 of 880.
        const int left = static_cast<int>(std::ceil(_playing_seconds * (1.0 - done)));
        _remaining_text->set_text(engine::format_text("Ends in {0} s", left));
    }
}

void DesktopAdvertisingService::show_end(AdvertisementShowResult result) {
    // Copied first because the next line clears the member, while the result still needs the id.
    const std::string placement_id = _showing_placement;
    _showing_placement.clear();
    if (_overlay) _overlay->set_active(false);
    notify_finish_later(0.0, placement_id, result);
}
