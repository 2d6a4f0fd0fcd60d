#include "presentation/animation_hub.hpp"

#include "engine/main_thread.hpp"

void AnimationHub::set_callback_level_end_start_next(std::function<void()> callback) {
    _callback_level_end_start_next = std::move(callback);
}

// Posted rather than called: the completion check that starts the celebration must finish before
// the level it checks is deleted.
void AnimationHub::animation_board_completed() {
    if (!_callback_level_end_start_next) return;
    engine::main_thread::post([callback = _callback_level_end_start_next] { callback(); });
}

void AnimationHub::animation_reset() {}
