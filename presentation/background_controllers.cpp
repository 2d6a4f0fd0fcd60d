/*
 * Drives two independent background pieces. One starts an endless scroll for each of three layers
 * and keeps a set of the pictures those scrolls have alive, so that stopping can remove them. The
 * other shows one picture out of a list, switching by hiding the current one, moving the chosen
 * one sideways and enabling it.
 */
#include "presentation/background_controllers.hpp"

#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "presentation/endless_scroll.hpp"

void BackgroundAnimation::animation_start() {
    layer_start(_layer_bottom, _template_bottom, 300.0f);
    layer_start(_layer_middle, _template_middle, 360.0f);
    layer_start(_layer_top, _template_top, 420.0f);
}

void BackgroundAnimation::layer_start(engine::SceneObject* layer, const engine::SceneObject* picture_template,
                                      float seconds) {
    if (!layer || !picture_template) return;
    EndlessScroll scroll;
    scroll.holder = layer;
    scroll.picture_template = picture_template;
    scroll.width = picture_width;
    scroll.duration = seconds;
    // The callbacks keep all_pictures in step with the scroll and capture this, so the component
    // must outlive the scroll.
    scroll.on_created = [this](engine::SceneObject& picture) { all_pictures.insert(&picture); };
    scroll.on_destroyed = [this](engine::SceneObject& picture) { all_pictures.erase(&picture); };
    const int start = engine::random::range(-2400, 0);
    endless_scroll_start(scroll, static_cast<float>(start), first_target_x);
}

void BackgroundAnimation::animation_stop() {
    for (engine::SceneObject* picture : all_pictures) {
        // The tween goes first, so none is left moving a destroyed picture.
        engine::tween::kill(*picture);
        picture->destroy();
    }
    all_pictures.clear();
}

void BackgroundController::show(bool is_to_show) {
    if (_current_background_id < 0 || static_cast<size_t>(_current_background_id) >= _scrollable_backgrounds.size()) return;
    if (auto* renderer = _scrollable_backgrounds[static_cast<size_t>(_current_background_id)].sprite_renderer)
        renderer->set_enabled(is_to_show);
}

void BackgroundController::change_background(int seed) {
    if (_scrollable_backgrounds.empty()) return;
    // Hides the old picture while _current_background_id still names it; once the id changes, show
    // could no longer reach it.
    show(false);
    const int n = static_cast<int>(_scrollable_backgrounds.size());
    // With three backgrounds, seed -1 gives remainder -1, then 2 after adding n, and the last
    // modulo leaves 2.
    const int k = ((seed % n) + n) % n;  // a negative seed still names a background
    // Seeding comes before the draw, so the same seed and range give the same x.
    engine::random::init_state(seed);
    ScrollableBackground& background = _scrollable_backgrounds[static_cast<size_t>(k)];
    if (background.transform) {
        engine::Vector3 p = background.transform->local_position();
        p.x = engine::random::range(background.x_min, background.x_max);
        background.transform->set_local_position(p);
    }
    _current_background_id = k;
    show(true);
}
