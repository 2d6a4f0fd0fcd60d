// What the timed events do when they are due: hand motions, texts, placed objects, hints, control
// locks, animations and particles. Each receives the whole event; a missing body or scene
// reference makes the part that needs it do nothing.
#include "engine/animator.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "flow/components.hpp"
#include "flow/hand_mover.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/shuffler.hpp"
#include "presentation/text_bubble_controller.hpp"
#include "ui/ui_controller.hpp"

namespace {

engine::Vector3 vector_of(const std::array<float, 3>& v) { return {v[0], v[1], v[2]}; }

// Local position and scale from the placement, turned by its angle about the view axis.
void place(engine::SceneObject& body, const LevelsManager::BasicTransform& placement) {
    engine::Transform& t = body.transform();
    t.set_local_position(vector_of(placement.position));
    t.set_local_scale(vector_of(placement.scale));
    t.set_euler_angles({0.0f, 0.0f, placement.angle});
}

// The event's body when the event shows it; an event that hides it deactivates it and gives none.
engine::SceneObject* body_to_show(const LevelsManager::TimedEvent& event, bool is_show) {
    engine::SceneObject* body = event.body.get();
    if (body && !is_show) body->set_active(false);
    return is_show ? body : nullptr;
}

}  // namespace

// The queue waits until the hand reports the end of the motion.
void LevelsManager::event_execution_hand_move(const TimedEvent& event) {
    // Raised before the motion is started, so an end reported during the call itself would still
    // clear it. The queue handler tests this flag before each event, which keeps later events
    // queued even when their time has passed.
    _level_event_execution_blocked = true;
    if (!_hand_mover) return;
    engine::SceneObject* body = event.body.get();
    const ArgumentsHandMotion& motion = event.timed_transform.due_arguments.hand_motion;
    // An event without a body passes a null transform. The destination comes from the event's
    // placement, of which only the position is used, and body_id is handed over for the end
    // callback.
    _hand_mover->set_destination_and_move(body ? &body->transform() : nullptr, vector_of(event.timed_transform.transform.position),
                                          motion.motion_duration, motion.hand_start_from_current_position,
                                          motion.hide_hand_at_the_end,
                                          [this](int object_id) { event_execution_hand_move_done(object_id); },
                                          event.body_id);
}

// The id is not looked at: whichever motion ends lifts the block. Nothing is run from here; the
// waiting events go on the next time the queue handler is called.
void LevelsManager::event_execution_hand_move_done(int) { _level_event_execution_blocked = false; }

void LevelsManager::event_hide_hand(const TimedEvent&) {
    if (_hand_mover) _hand_mover->hide_hand();
}

void LevelsManager::event_show_text(const TimedEvent& event) {
    const ArgumentsText& message = event.timed_transform.due_arguments.message;
    // Null stands for both a missing body and an event that hides, so the hide case is already
    // finished here and the text and placement in the event are not applied.
    engine::SceneObject* body = body_to_show(event, message.is_show);
    if (!body) return;
    // The body is placed while it may still be inactive and activated afterwards, so it does not
    // appear at its former position first.
    place(*body, event.timed_transform.transform);
    body->set_active(true);
    if (auto* bubble = body->get_component_in_children<TextBubbleController>(true)) bubble->text_update(message.text);
}

void LevelsManager::event_show_character(const TimedEvent& event) {
    const ArgumentsText& message = event.timed_transform.due_arguments.message;
    // Shows or hides in the same way as event_show_text, but leaves the body where it stands and
    // writes straight to a text renderer instead of a bubble.
    engine::SceneObject* body = body_to_show(event, message.is_show);
    if (!body) return;
    body->set_active(true);
    if (auto* text = body->get_component_in_children<engine::TextRenderer>(true)) text->set_text(message.text);
}

void LevelsManager::event_hint_done(const TimedEvent&) { _components->_ui_controller->hint_done(); }

void LevelsManager::event_place_object(const TimedEvent& event) {
    const ArgumentsPlaceObject& arguments = event.timed_transform.due_arguments.place_object;
    engine::SceneObject* body = body_to_show(event, arguments.is_show);
    if (!body) return;
    const BasicTransform& placement = event.timed_transform.transform;
    place(*body, placement);
    if (auto* sprite = body->get_component<engine::SpriteRenderer>()) {
        // An order of 0 means "keep the sprite's own order", so an event cannot use it to move a
        // sprite to order 0; a value such as 5 or -5 is applied.
        if (placement.order_in_layer != 0) sprite->set_sorting_order(placement.order_in_layer);
        if (arguments.is_change_alpha) {
            // The colour is read, changed and written back so that only the alpha is replaced and
            // the sprite keeps its tint.
            engine::Color color = sprite->color();
            color.a = arguments.alpha_value;
            sprite->set_color(color);
        }
    }
    body->set_active(true);
}

// This adds events to the queue while the handler is still looping over it. That works because the
// handler has already copied and removed the current event.
void LevelsManager::event_hint(const TimedEvent&) { hint(true); }

// While the game is held the hold owns the lock: only a lock goes through.
void LevelsManager::event_ui_control(const TimedEvent& event) {
    // An unlock that comes due during a hold is dropped, not kept for later, since the handler has
    // already taken the event off the queue.
    const bool is_lock = event.timed_transform.due_arguments.ui_control.is_lock_user_control;
    if (is_lock || !_is_holding_game_for_animation) _components->_ui_controller->game_interface_user_control_lock(is_lock);
}

void LevelsManager::event_execution_hand_demonstration(const TimedEvent& event) {
    if (!_hand_mover) return;
    const ArgumentsHandMotion& motion = event.timed_transform.due_arguments.hand_motion;
    // Unlike event_execution_hand_move, this does not block the queue: following events run while
    // the hand is still moving, and the end callback does nothing. No body is passed, so the id is
    // a plain 0.
    _hand_mover->set_destination_and_move(nullptr, vector_of(event.timed_transform.transform.position), motion.motion_duration,
                                          motion.hand_start_from_current_position, motion.hide_hand_at_the_end,
                                          [this](int object_id) { event_execution_hand_demonstration_done(object_id); },
                                          0);
}

void LevelsManager::event_animation(const TimedEvent& event) {
    // Both callbacks are in place before the animator is touched, so the end of an animation
    // started below finds them set.
    _animation_hub->set_callback_animation_done([this](int id) { callback_from_animation_done(id); });
    _animation_hub->set_callback_animation_skip([this](int id) { callback_from_animation_skip(id); });
    const ArgumentsAnimation& animation = event.timed_transform.due_arguments.animation;
    // Only an event that names an integer variable holds the game. One that names just a trigger
    // lets play go on, and one that names both does the hold first and fires the trigger last.
    if (!animation.variable_int_name.empty()) {
        hold_game_for_animation(true);
        _shuffler->shuffle_help();
        if (_animator) _animator->set_integer(animation.variable_int_name, animation.variable_int_value);
    }
    if (!animation.variable_trigger_name.empty() && _animator) _animator->set_trigger(animation.variable_trigger_name);
}

void LevelsManager::callback_from_animation_done(int) {
    // After completion the hold is left in place when an animation ends; a skip, below, releases
    // it in either case.
    if (!_level_current.is_level_completed) unhold_game_for_animation();
}

void LevelsManager::callback_from_animation_skip(int) { unhold_game_for_animation(); }

void LevelsManager::event_particle_effect(const TimedEvent& event) {
    if (!_particle_system) return;
    // All particle events share this one emitter, so a stop event acts on what an earlier start
    // event began. The event's body and placement are not used.
    if (event.timed_transform.due_arguments.particles.is_start)
        _particle_system->play();
    else
        _particle_system->stop();
}
