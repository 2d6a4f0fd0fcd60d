#pragma once
// Tweens: values animated over game time by the scene's TweenRunner (frame stage 5).
//
//   engine::tween::move(tile, target, 0.2f).set_ease(engine::Ease::out_cubic);
//   engine::tween::punch_scale(tile, {0.25f, 0.25f, 0.25f}, 0.2f, 2, 0.3f)
//       .set_ease(engine::Ease::out_back)
//       .on_complete([this] { on_slide_done(); });
//
// Rules:
// - A tween advances from the stage 5 of the frame it was created in (by that frame's delta) and
//   reads its start value when it first plays: in that update, at a kill with completion or a
//   go_to before it, or when its sequence reaches it (so appended moves chain). Tweens advance in
//   creation order; one whose time is up applies its exact end value and fires its completion in
//   that same update.
// - Every tween has a target (a scene object or a component). When the target is destroyed its
//   tweens are dropped without callbacks. kill(target) stops them; kill(target, true) jumps them to
//   their end values and fires their completions at once, in creation order.
// - Creating, killing and destroying from inside a completion is safe; tweens created during an
//   update first advance in the next one.
// - The default ease is out_quad (linear for sequences).
// - Tween is a weak handle: it reads as inactive once the tween has finished or was killed, and
//   every operation on an inactive handle does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/ease.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"

namespace engine {

class SceneObject;
class Scene;
class TweenRunner;

namespace detail {
struct TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween& set_ease(Ease ease);
    // A quiet tween's running does not by itself mark frames as changed or keep the loop from
    // waiting: only what it sets does (a slow scroll that moves its picture by whole pixels, and asks
    // for the frame of its next pixel with redraw::frame_in). It advances by game time, which counts
    // the loop's waits.
    Tween& set_quiet(bool quiet = true);
    // The completion (one per tween; a second call replaces the first).
    Tween& on_complete(std::function<void()> completion);

    // Neither finished nor killed.
    bool is_active() const;
    explicit operator bool() const { return is_active(); }
    float duration() const;
    // The play position in seconds.
    float elapsed() const;
    // Stops the tween; with complete, first jumps to the end values and fires the completion.
    void kill(bool complete = false);
    void complete() { kill(true); }
    // Moves the play position to the given second and applies the values there; reaching the end
    // completes the tween. Children of a sequence passed on the way complete and fire in order.
    void go_to(float seconds);

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core() const { return _core.lock(); }
    std::weak_ptr<detail::TweenCore> _core;
};

// A timeline of tweens. Tweens put into a sequence leave the runner's own list and play only as
// part of it; the sequence plays like one tween whose duration is the end of its last child.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    // Adds the tween at the current end of the timeline.
    Sequence& append(Tween tween);
    // Adds the tween starting at the given second (the duration grows to cover it).
    Sequence& insert(float at_seconds, Tween tween);
    Sequence& append_interval(float seconds);
    // A callback fired when the play position reaches the current end of the timeline.
    Sequence& append_callback(std::function<void()> callback);
};

// The holder of a colour that colour and fade tweens animate (sprites, images, texts).
class ColorHolder : public Component {
public:
    virtual Color color() const = 0;
    virtual void set_color(Color color) = 0;
};

enum class RotateMode {
    fast,             // each angle the shortest way (at most 180°)
    fast_beyond_360,  // to the given angles as they are: every 360 in the difference is a full turn
};

namespace tween {
// World and local position.
Tween move(SceneObject& object, Vector3 world_target, float duration);
Tween local_move(SceneObject& object, Vector3 local_target, float duration);
Tween local_move_x(SceneObject& object, float local_x, float duration);
// World or local Euler rotation (degrees) from the current rotation.
Tween rotate(SceneObject& object, Vector3 euler_target, float duration, RotateMode mode = RotateMode::fast);
Tween local_rotate(SceneObject& object, Vector3 euler_target, float duration, RotateMode mode = RotateMode::fast);
// Swings the local scale out by punch and back with vibrato swings per second, the back swings
// elasticity (0..1) times as far; ends exactly at the scale it had when the tween was created.
Tween punch_scale(SceneObject& object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Shakes the local position around its start by up to strength, vibrato moves per second, each new
// direction within randomness degrees of the opposite of the last; fade_out shrinks the moves
// towards the end. Ends at the start position.
Tween shake_position(SceneObject& object, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                     bool fade_out = true);
// The same shake on any 3-vector value (an anchored position, a rotation) reached through get/set.
Tween shake(const Lifetime& target, Scene& scene, float duration, Vector3 strength, int vibrato, float randomness,
            bool fade_out, std::function<Vector3()> get, std::function<void(Vector3)> set);
// Colour (all four channels) and alpha only.
Tween color(ColorHolder& holder, Color target, float duration);
Tween fade(ColorHolder& holder, float alpha, float duration);
// Any animation: apply receives the eased progress (0 at the start, exactly 1 at the end); start
// (optional) reads the start values just before the first apply.
Tween custom(const Lifetime& target, Scene& scene, float duration, std::function<void(float)> apply,
             std::function<void()> start = nullptr);
// An empty sequence; its target (optional) decides kill and drop like any tween's.
Sequence sequence(Scene& scene, const Lifetime* target = nullptr);

// Kills the tweens whose target is target; returns how many.
int kill(const Component& target, bool complete = false);
int kill(const SceneObject& target, bool complete = false);
// Running tweens whose target is target.
int count(const Component& target);
int count(const SceneObject& target);
}  // namespace tween

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    // start (optional) reads the start values just before the first apply.
    std::shared_ptr<detail::TweenCore> add(const Lifetime* target, double duration, std::function<void(float)> apply,
                                           Ease ease = Ease::out_quad, std::function<void()> start = nullptr);
    // Stage 5: advances every tween by the clock's frame delta (quiet ones by the game time passed).
    void update();
    void update(double delta_seconds);
    void update(double delta_seconds, double quiet_delta_seconds);
    int kill(const Lifetime& target, bool complete);
    int count(const Lifetime& target) const;
    size_t active_count() const;
    // Active tweens that are not quiet.
    size_t loud_count() const;
    void clear();
    // The generator of shake directions (separate from the game's global generator).
    Xorshift128& shake_random() { return _shake_random; }

private:
    friend class Tween;
    friend class Sequence;
    void compact();
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    uint64_t _next_id = 1;
    int _updating = 0;
    double _last_game_time = 0.0;
    bool _game_time_seen = false;
    Xorshift128 _shake_random{0x5EED};
};

}  // namespace engine
