#include "presentation/endless_scroll.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/clock.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"

namespace {

engine::SceneObject& make_copy(const EndlessScroll& scroll, float x) {
    engine::SceneObject& copy = scroll.holder->scene().instantiate_local(*scroll.picture_template, scroll.holder,
                                                                         engine::Vector3{x, 0.0f, 0.0f}, {});
    if (scroll.on_created) scroll.on_created(copy);
    return copy;
}

// Both copies of a step travel the same distance in the same time, so their whole-pixel positions
// change in the same frame and the seam between them never opens.
engine::Tween move(const EndlessScroll& scroll, engine::SceneObject& picture, float x) {
    if (scroll.pixel <= 0.0f)
        return engine::tween::local_move_x(picture, x, scroll.duration).set_ease(engine::Ease::linear);
    struct Leg {
        float start = 0.0f;
        double tick = -1.0;
        double asked = -1.0;      // the game time of the frame last asked for ...
        int64_t asked_until = 0;  // ... and the real moment it is due (monotonic ns)
    };
    engine::Transform* t = &picture.transform();
    auto leg = std::make_shared<Leg>();
    const float pixel = scroll.pixel, duration = scroll.duration;
    const double rate = scroll.moves_per_second;
    auto apply = [t, leg, x, pixel, duration, rate](float p) {
        engine::Vector3 v = t->local_position();
        if (p >= 1.0f) {
            v.x = x;
            t->set_local_position(v);
            return;
        }
        const float travelled = (x - leg->start) * p;
        const float whole = std::floor(travelled / pixel) * pixel;
        const double now = engine::clock().game_time();
        const double tick = rate > 0.0 ? std::floor(now * rate) : 0.0;
        if (rate <= 0.0 || tick != leg->tick) {
            leg->tick = tick;
            v.x = leg->start + whole;
            t->set_local_position(v);  // marks the frame as changed only when the copy moved
        }
        // The frame worth drawing next: the next whole pixel, on the tick after it.
        const float speed = (x - leg->start) / duration;
        if (speed <= 0.0f) return;
        double at = now + static_cast<double>((whole + pixel - travelled) / speed);
        if (rate > 0.0) at = std::ceil(at * rate) / rate;
        // Asked once per pixel while that request waits: asking every frame would pile up requests
        // for the same frame. Game time running slower than real time makes it due early: asked again.
        const int64_t real_now = engine::clock().monotonic_ns();
        if (std::abs(at - leg->asked) < 1e-3 && real_now < leg->asked_until) return;
        const double wait = std::max(0.0, at - now);
        leg->asked = at;
        leg->asked_until = real_now + static_cast<int64_t>(wait * 1e9);
        engine::redraw::frame_in(wait);
    };
    return engine::tween::custom(picture, picture.scene(), duration, apply, [t, leg] { leg->start = t->local_position().x; })
        .set_ease(engine::Ease::linear)
        .set_quiet();
}

}  // namespace

void endless_scroll_first_segment(const std::shared_ptr<const EndlessScroll>& scroll, float start_x, float first_target_x,
                                  EndlessScrollStepEnded step_ended) {
    if (!scroll->holder || !scroll->picture_template) return;
    engine::SceneObject& first = make_copy(*scroll, start_x);
    engine::SceneObject& second = make_copy(*scroll, start_x + scroll->width);
    move(*scroll, second, first_target_x + scroll->width);
    engine::Handle<engine::SceneObject> second_handle(&second);
    move(*scroll, first, first_target_x).on_complete([&first, second_handle, step_ended = std::move(step_ended)] {
        if (engine::SceneObject* s = second_handle.get()) step_ended(first, *s);
    });
}

void endless_scroll_next_segment(const std::shared_ptr<const EndlessScroll>& scroll, engine::SceneObject& arrived,
                                 engine::SceneObject& leaving, EndlessScrollStepEnded step_ended) {
    if (scroll->on_destroyed) scroll->on_destroyed(leaving);
    leaving.destroy();
    const float x = arrived.transform().local_position().x;
    engine::SceneObject& next = make_copy(*scroll, x - scroll->width);
    move(*scroll, arrived, x + scroll->width);
    engine::Handle<engine::SceneObject> arrived_handle(&arrived);
    move(*scroll, next, x).on_complete([&next, arrived_handle, step_ended = std::move(step_ended)] {
        if (engine::SceneObject* a = arrived_handle.get()) step_ended(next, *a);
    });
}

namespace {
void endless_scroll_step(const std::shared_ptr<const EndlessScroll>& scroll, engine::SceneObject& arrived,
                         engine::SceneObject& leaving) {
    endless_scroll_next_segment(scroll, arrived, leaving, [scroll](engine::SceneObject& a, engine::SceneObject& l) {
        endless_scroll_step(scroll, a, l);
    });
}
}  // namespace

void endless_scroll_start(const EndlessScroll& scroll_in, float start_x, float first_target_x) {
    auto scroll = std::make_shared<const EndlessScroll>(scroll_in);
    endless_scroll_first_segment(scroll, start_x, first_target_x, [scroll](engine::SceneObject& a, engine::SceneObject& l) {
        endless_scroll_step(scroll, a, l);
    });
}
