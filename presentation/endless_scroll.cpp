#include "presentation/endless_scroll.hpp"

#include <cmath>
#include <memory>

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
    engine::Transform* t = &picture.transform();
    auto start = std::make_shared<float>();
    const float pixel = scroll.pixel, duration = scroll.duration;
    auto apply = [t, start, x, pixel, duration](float p) {
        engine::Vector3 v = t->local_position();
        if (p >= 1.0f) {
            v.x = x;
        } else {
            const float travelled = (x - *start) * p;
            const float whole = std::floor(travelled / pixel) * pixel;
            v.x = *start + whole;
            const float speed = (x - *start) / duration;
            if (speed > 0.0f) engine::redraw::frame_in((whole + pixel - travelled) / speed);
        }
        t->set_local_position(v);  // marks the frame as changed only when the copy moved
    };
    return engine::tween::custom(picture, picture.scene(), duration, apply, [t, start] { *start = t->local_position().x; })
        .set_ease(engine::Ease::linear)
        .set_quiet();
}

// The leading copy's move ended: the other one is out of the frame.
void step(const std::shared_ptr<const EndlessScroll>& scroll, engine::SceneObject& current, engine::SceneObject& leaving) {
    if (scroll->on_destroyed) scroll->on_destroyed(leaving);
    leaving.destroy();
    const float x = current.transform().local_position().x;
    engine::SceneObject& next = make_copy(*scroll, x - scroll->width);
    move(*scroll, current, x + scroll->width);
    engine::Handle<engine::SceneObject> current_handle(&current);
    move(*scroll, next, x).on_complete([scroll, &next, current_handle] {
        if (engine::SceneObject* c = current_handle.get()) step(scroll, next, *c);
    });
}

}  // namespace

void endless_scroll_start(const EndlessScroll& scroll_in, float start_x, float first_target_x) {
    if (!scroll_in.holder || !scroll_in.picture_template) return;
    auto scroll = std::make_shared<const EndlessScroll>(scroll_in);
    engine::SceneObject& first = make_copy(*scroll, start_x);
    engine::SceneObject& second = make_copy(*scroll, start_x + scroll->width);
    move(*scroll, second, first_target_x + scroll->width);
    engine::Handle<engine::SceneObject> second_handle(&second);
    move(*scroll, first, first_target_x).on_complete([scroll, &first, second_handle] {
        if (engine::SceneObject* s = second_handle.get()) step(scroll, first, *s);
    });
}
