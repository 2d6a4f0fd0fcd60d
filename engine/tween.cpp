/*
 * Runs timed animations: each tween turns elapsed seconds into eased progress and hands it to an
 * apply function. The runner owns the top-level tweens and advances them on each update, while a
 * sequence owns its children and plays them from its own timeline. Start values are read just
 * before the first apply, not at creation. A finished flag marks both completed and killed tweens,
 * and the runner removes them from its list once no update is running. Callbacks may add or kill
 * tweens at any point, which is why loops go by index or over copies.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/clock.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace detail {

// The state behind a Tween or Sequence handle; times are in seconds. A plain tween works through
// apply, a sequence through children.
struct TweenCore {
    struct Child {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        // Keeps a callback from running again on later updates, whose time is also past its start.
        bool fired = false;
    };

    uint64_t id = 0;
    TweenRunner* runner = nullptr;
    const Lifetime* target = nullptr;
    // Checked before target is used through the callbacks, which hold raw pointers to the object.
    std::shared_ptr<bool> alive;  // the target's life token; null for no target
    double duration = 0;
    double position = 0;
    Ease ease = Ease::out_quad;
    std::function<void()> start;  // reads the start values, before the first apply
    std::function<void(float)> apply;
    std::function<void()> completion;
    bool started = false;
    bool quiet = false;
    bool finished = false;  // completed or killed
    // Set by Sequence::insert and not cleared again: from then on the sequence drives this tween
    // and the runner drops it.
    bool in_sequence = false;
    bool is_sequence = false;
    std::vector<Child> children;

    bool target_alive() const { return !alive || *alive; }
};

}  // namespace detail

namespace {
using detail::TweenCore;
// Summed frame times rarely hit a duration exactly: ten steps of 0.1 add up to slightly less than
// 1, which still has to count as 1.
constexpr double epsilon = 1e-6;

void apply_at(TweenCore& core, double t);
void finish(const std::shared_ptr<TweenCore>& core);

// Stops a tween without its completion. Children are marked as well, so handles to them no longer
// report active.
void mark_killed(TweenCore& core) {
    core.finished = true;
    for (auto& child : core.children)
        if (child.tween) mark_killed(*child.tween);
}

// Plays the children of a sequence up to the time t of its timeline.
void sequence_apply(TweenCore& seq, double t) {
    // Children are visited in the order they were added, not by start time. The index survives a
    // callback that appends to this sequence and so reallocates the vector.
    for (size_t i = 0; i < seq.children.size(); ++i) {
        if (seq.finished) return;  // killed or dropped from one of its own callbacks
        auto& child = seq.children[i];
        if (!child.tween) {
            if (!child.fired && t + epsilon >= child.start) {
                child.fired = true;
                // Copied before the call, because appending from inside the callback could move or
                // free the stored function while it runs.
                auto callback = child.callback;
                if (callback) callback();
            }
            continue;
        }
        std::shared_ptr<TweenCore> tween = child.tween;
        // A child that starts at 2 is at local time 0.25 when the sequence is at 2.25.
        const double local = t - child.start;
        // A child whose turn has not come is left untouched, so it reads its start values after
        // earlier children have moved the object.
        if (tween->finished || local < -epsilon) continue;
        if (!tween->target_alive()) {
            tween->finished = true;
            continue;
        }
        // A long step may jump over a whole child; finishing it still applies its end values and
        // completion before the next child is handled.
        if (local + epsilon >= tween->duration) {
            finish(tween);
        } else {
            // Within the tolerance local may be slightly negative, which would give a negative
            // progress.
            tween->position = std::max(0.0, local);
            apply_at(*tween, tween->position);
        }
    }
}

void apply_at(TweenCore& core, double t) {
    if (!core.target_alive()) {
        core.finished = true;
        return;
    }
    // Runs once, at the first apply, so that the start values are those of the moment the tween
    // begins to move.
    if (!core.started) {
        core.started = true;
        if (core.start) core.start();
    }
    const bool at_end = t + epsilon >= core.duration;
    const float linear = core.duration > 0 ? static_cast<float>(t / core.duration) : 1.0f;
    // The end is forced to exactly 1 whatever the ease returns, since the apply functions test for
    // 1 to set exact targets.
    const float p = at_end ? 1.0f : ease_value(core.ease, linear);
    // A sequence's ease bends its timeline: progress 0.5 of a 4 second sequence plays the children
    // up to second 2.
    if (core.is_sequence) sequence_apply(core, at_end ? core.duration : p * core.duration);
    else if (core.apply) core.apply(p);
}

// Jumps to the end values and fires the completion.
void finish(const std::shared_ptr<TweenCore>& core) {
    // Makes completion happen once, even if a callback kills or finishes the tween again.
    if (core->finished) return;
    if (!core->target_alive()) {
        mark_killed(*core);
        return;
    }
    core->position = core->duration;
    // Applying the full duration also plays the remaining children of a sequence, so their
    // callbacks run before the sequence's own completion.
    apply_at(*core, core->duration);
    if (core->finished) return;  // dropped meanwhile (target destroyed, killed from a callback)
    core->finished = true;
    // The copy keeps the function alive if it sets a new completion on its own tween.
    auto completion = core->completion;
    if (completion) completion();
}

void advance_core(const std::shared_ptr<TweenCore>& core, double delta) {
    // A child may still be in the runner's list until the next compact; without this test it would
    // advance twice.
    if (core->finished || core->in_sequence) return;
    if (!core->target_alive()) {
        mark_killed(*core);
        return;
    }
    core->position += delta;
    if (core->position + epsilon >= core->duration) finish(core);
    else apply_at(*core, core->position);
}

// Exactly b at the end; back and elastic eases go past it (p > 1) on the way.
Vector3 lerp_to(Vector3 a, Vector3 b, float p) { return p == 1.0f ? b : Vector3::lerp_unclamped(a, b, p); }

// The turn from one angle to another by the shorter way, in (-180, 180]. From 350 to 10 the
// difference -340 becomes 20; from 10 to 350, 340 becomes -20.
float shortest_delta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vector3 clamp_magnitude(Vector3 v, float max_length) {
    const float m = v.magnitude();
    return m > max_length && m > 0 ? v * (max_length / m) : v;
}

// A path of offsets from the start value: the value at eased progress p.
struct OffsetPath {
    std::vector<float> ends;  // cumulative fraction of the duration at the end of each segment
    std::vector<Vector3> points;

    // Finds the segment that holds p and interpolates inside it; the first one starts from a zero
    // offset. With ends 0.5 and 1 and points 2 and 0, p = 0.75 is halfway through the second
    // segment and gives 1. Clamping p keeps overshooting eases on the path.
    Vector3 at(float p) const {
        p = std::clamp(p, 0.0f, 1.0f);
        Vector3 from{};
        float begin = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            if (p <= ends[i] || i + 1 == points.size()) {
                const float span = ends[i] - begin;
                const float f = span > 0 ? (p - begin) / span : 1.0f;
                return Vector3::lerp_unclamped(from, points[i], std::clamp(f, 0.0f, 1.0f));
            }
            from = points[i];
            begin = ends[i];
        }
        return {};
    }
};

int iterations(int vibrato, float duration) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

// Swings alternate between the punch direction and its opposite while the strength falls evenly.
// For length 1, four segments and elasticity 1 the offsets are 1, -0.75, 0.5 and 0. Elasticity
// scales the opposite swings alone; at 0 they return just to the start.
OffsetPath punch_path(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = iterations(vibrato, duration);
    float strength = punch.magnitude();
    const float decay = strength / static_cast<float>(n);
    OffsetPath path;
    // Each swing a little longer than the one before.
    float sum = 0;
    // The sum of the weights 1 to n turns them into fractions: for n = 4 it is 10, so the segments
    // end at 0.1, 0.3, 0.6 and 1.
    for (int i = 0; i < n; ++i) sum += static_cast<float>(i + 1);
    float acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += static_cast<float>(i + 1) / sum;
        // Set to exactly 1 so that rounding in the running sum cannot leave the path short.
        path.ends.push_back(i + 1 == n ? 1.0f : acc);
        if (i == n - 1) path.points.push_back({});
        else if (i == 0) path.points.push_back(punch);
        else if (i % 2 != 0) path.points.push_back(-clamp_magnitude(punch, strength * std::clamp(elasticity, 0.0f, 1.0f)));
        else path.points.push_back(clamp_magnitude(punch, strength));
        strength -= decay;
    }
    return path;
}

// Builds the whole path when the tween is created, so the random numbers are drawn then and not
// while it plays. The last point is zero, which brings the value back to its start.
OffsetPath shake_path(Xorshift128& random, Vector3 strength, float duration, int vibrato, float randomness,
                      bool fade_out) {
    const int n = iterations(vibrato, duration);
    const bool flat = strength.z == 0.0f;
    OffsetPath path;
    float angle = random.range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        path.ends.push_back(i + 1 == n ? 1.0f : static_cast<float>(i + 1) / static_cast<float>(n));
        if (i == n - 1) {
            path.points.push_back({});
            break;
        }
        Vector3 direction;
        if (flat) {
            // Each swing goes roughly opposite to the last: after 30 degrees, with randomness 20,
            // the next lies between -170 and -130.
            if (i > 0) angle = angle - 180.0f + random.range(-randomness, randomness);
            const float r = angle * 3.14159265f / 180.0f;
            direction = {std::cos(r), std::sin(r), 0};
        } else {
            // Braces fix the order of the three draws from left to right, so one generator state
            // gives the same direction everywhere.
            direction = Vector3{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)}.normalized();
        }
        // With five segments the strengths are 1, 0.8, 0.6 and 0.4, and then the closing zero.
        const float fade = fade_out ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        path.points.push_back(direction.scaled(strength) * fade);
    }
    return path;
}

TweenRunner& runner_of(SceneObject& o) { return o.scene().tweens(); }

Tween rotate_with(SceneObject& object, Vector3 target, float duration, RotateMode mode, bool local) {
    Transform* t = &object.transform();
    struct Span {
        Vector3 start, end;
    };
    // Shared by the two lambdas: begin fills it at the first apply, and the apply function reads
    // it afterwards.
    auto span = std::make_shared<Span>();
    auto begin = [t, span, target, mode, local] {
        span->start = local ? t->local_euler_angles() : t->euler_angles();
        const Vector3 s = span->start;
        // In fast_beyond_360 the target is taken as a plain number, so 0 to 720 makes two turns.
        // Otherwise the shorter way is added to the start: 350 towards 10 runs to 370, the same
        // direction as 10.
        span->end = mode == RotateMode::fast_beyond_360
                        ? target
                        : s + Vector3{shortest_delta(s.x, target.x), shortest_delta(s.y, target.y),
                                      shortest_delta(s.z, target.z)};
    };
    return Tween(runner_of(object).add(
        &object, duration,
        [t, span, local](float p) {
            const Vector3 v = lerp_to(span->start, span->end, p);
            if (local) t->set_local_euler_angles(v);
            else t->set_euler_angles(v);
        },
        Ease::out_quad, begin));
}
}  // namespace

// --- handles --------------------------------------------------------------------------------------

Tween& Tween::set_ease(Ease ease) {
    if (auto c = core()) c->ease = ease;
    return *this;
}

Tween& Tween::set_quiet(bool quiet) {
    if (auto c = core()) c->quiet = quiet;
    return *this;
}

Tween& Tween::on_complete(std::function<void()> completion) {
    if (auto c = core()) c->completion = std::move(completion);
    return *this;
}

bool Tween::is_active() const {
    auto c = core();
    return c && !c->finished && c->target_alive();
}

float Tween::duration() const {
    auto c = core();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::elapsed() const {
    auto c = core();
    return c ? static_cast<float>(c->position) : 0.0f;
}

// With complete, the end values are applied and the completion runs; without it, the object stays
// where it is.
void Tween::kill(bool complete) {
    auto c = core();
    if (!c || c->finished) return;
    if (complete) finish(c);
    else mark_killed(*c);
    // During an update the list must keep its positions, so the removal is left to the end of that
    // update.
    if (c->runner->_updating == 0) c->runner->compact();
}

// Reaching the end finishes the tween and fires its completion. Going back in a sequence does not
// replay children that have finished or callbacks that have fired.
void Tween::go_to(float seconds) {
    auto c = core();
    if (!c || c->finished) return;
    c->position = std::clamp(static_cast<double>(seconds), 0.0, c->duration);
    if (c->position + epsilon >= c->duration) finish(c);
    else apply_at(*c, c->position);
}

Sequence& Sequence::insert(float at_seconds, Tween tween) {
    auto seq = core();
    auto child = tween.core();
    // A tween can belong to one sequence, once, and a sequence cannot contain itself directly;
    // such calls change nothing.
    if (!seq || !child || child == seq || child->in_sequence || child->finished) return *this;
    child->in_sequence = true;
    const double start = std::max(0.0, static_cast<double>(at_seconds));
    seq->children.push_back({start, child, nullptr, false});
    // Overlaps are allowed, and the latest end counts: a 2 second tween at 0.5 in a 1 second
    // sequence makes it 2.5. The child's duration is read now, so a nested sequence should be
    // filled before it is inserted.
    seq->duration = std::max(seq->duration, start + child->duration);
    return *this;
}

Sequence& Sequence::append(Tween tween) {
    auto seq = core();
    return seq ? insert(static_cast<float>(seq->duration), std::move(tween)) : *this;
}

Sequence& Sequence::append_interval(float seconds) {
    // A gap is just a longer timeline: whatever is appended next starts after it. Negative
    // intervals count as zero.
    if (auto seq = core()) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> callback) {
    // Placed at the current end without lengthening the sequence, so the next appended tween
    // starts at the same time.
    if (auto seq = core()) seq->children.push_back({seq->duration, nullptr, std::move(callback), false});
    return *this;
}

// --- runner ---------------------------------------------------------------------------------------

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

// Nothing is applied here: the first update or go_to does that. A negative duration becomes 0,
// which finishes at the first update.
std::shared_ptr<TweenCore> TweenRunner::add(const Lifetime* target, double duration, std::function<void(float)> apply,
                                            Ease ease, std::function<void()> start) {
    auto core = std::make_shared<TweenCore>();
    core->id = _next_id++;
    core->runner = this;
    core->target = target;
    core->alive = target ? target->life_token() : nullptr;
    core->duration = std::max(0.0, duration);
    core->ease = ease;
    core->apply = std::move(apply);
    core->start = std::move(start);
    _tweens.push_back(core);
    return core;
}

void TweenRunner::update() {
    // Quiet tweens also count the time the loop waited between frames (game time does, the frame's
    // delta does not): they are what moves while the loop waits.
    const double game_time = clock().game_time();
    // The first call has no earlier game time to subtract, so it falls back to the frame's delta.
    const double quiet_delta = _game_time_seen ? game_time - _last_game_time : clock().frame_delta();
    _last_game_time = game_time;
    _game_time_seen = true;
    update(clock().frame_delta(), quiet_delta);
}

void TweenRunner::update(double delta_seconds) { update(delta_seconds, delta_seconds); }

void TweenRunner::update(double delta_seconds, double quiet_delta_seconds) {
    ++_updating;
    // The count is taken before the loop, so tweens added by callbacks wait for the next update.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive, and the index stays valid if a callback grows the list.
        std::shared_ptr<TweenCore> core = _tweens[i];
        advance_core(core, core->quiet ? quiet_delta_seconds : delta_seconds);
    }
    --_updating;
    // The counter allows an update started inside another; just the outermost one removes entries.
    if (_updating == 0) compact();
}

int TweenRunner::kill(const Lifetime& target, bool complete) {
    // Collected first because completions may add tweens and so reallocate the list. Children of
    // sequences are left out, as their sequence decides about them.
    std::vector<std::shared_ptr<TweenCore>> matching;
    for (auto& t : _tweens)
        if (t->target == &target && !t->finished && !t->in_sequence) matching.push_back(t);
    for (auto& t : matching) {
        if (complete) finish(t);
        else mark_killed(*t);
    }
    if (_updating == 0) compact();
    return static_cast<int>(matching.size());
}

int TweenRunner::count(const Lifetime& target) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&](const auto& t) {
        return t->target == &target && !t->finished && !t->in_sequence && t->target_alive();
    }));
}

// A sequence counts as one, however many children it holds.
size_t TweenRunner::active_count() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return !t->finished && !t->in_sequence && t->target_alive();
    }));
}

size_t TweenRunner::loud_count() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return !t->finished && !t->in_sequence && t->target_alive() && !t->quiet;
    }));
}

void TweenRunner::clear() {
    for (auto& t : _tweens) mark_killed(*t);
    // When called from inside an update the entries stay, marked as killed, and compact removes
    // them afterwards.
    if (_updating == 0) _tweens.clear();
}

// Dropping a child from this list does not end it: its sequence holds another reference.
void TweenRunner::compact() {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const auto& t) { return t->finished || t->in_sequence; }),
                  _tweens.end());
}

// --- factories ------------------------------------------------------------------------------------

namespace tween {

Tween move(SceneObject& object, Vector3 world_target, float duration) {
    Transform* t = &object.transform();
    auto start = std::make_shared<Vector3>();
    // The target is a world position and set_position converts it at each step, so the end stays
    // put even if the parent moves meanwhile.
    return Tween(runner_of(object).add(
        &object, duration, [t, start, world_target](float p) { t->set_position(lerp_to(*start, world_target, p)); },
        Ease::out_quad, [t, start] { *start = t->position(); }));
}

Tween local_move(SceneObject& object, Vector3 local_target, float duration) {
    Transform* t = &object.transform();
    auto start = std::make_shared<Vector3>();
    return Tween(runner_of(object).add(
        &object, duration,
        [t, start, local_target](float p) { t->set_local_position(lerp_to(*start, local_target, p)); },
        Ease::out_quad, [t, start] { *start = t->local_position(); }));
}

Tween local_move_x(SceneObject& object, float local_x, float duration) {
    Transform* t = &object.transform();
    auto start = std::make_shared<float>();
    return Tween(runner_of(object).add(
        &object, duration,
        [t, start, local_x](float p) {
            // Reads the current position at each step and changes x alone, so y and z can be moved
            // by something else at the same time.
            Vector3 v = t->local_position();
            v.x = p == 1.0f ? local_x : *start + (local_x - *start) * p;
            t->set_local_position(v);
        },
        Ease::out_quad, [t, start] { *start = t->local_position().x; }));
}

Tween rotate(SceneObject& object, Vector3 euler_target, float duration, RotateMode mode) {
    return rotate_with(object, euler_target, duration, mode, false);
}

Tween local_rotate(SceneObject& object, Vector3 euler_target, float duration, RotateMode mode) {
    return rotate_with(object, euler_target, duration, mode, true);
}

Tween punch_scale(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &object.transform();
    auto start = std::make_shared<Vector3>();
    OffsetPath path = punch_path(punch, duration, vibrato, elasticity);
    return Tween(runner_of(object).add(
        &object, duration,
        [t, start, path = std::move(path)](float p) { t->set_local_scale(p >= 1.0f ? *start : *start + path.at(p)); },
        Ease::out_quad, [t, start] { *start = t->local_scale(); }));
}

// Works on any vector through get and set: get is called once, at the first apply, and set
// receives that value plus the path's offset.
Tween shake(const Lifetime& target, Scene& scene, float duration, Vector3 strength, int vibrato, float randomness,
            bool fade_out, std::function<Vector3()> get, std::function<void(Vector3)> set) {
    auto start = std::make_shared<Vector3>();
    OffsetPath path = shake_path(scene.tweens().shake_random(), strength, duration, vibrato, randomness, fade_out);
    return Tween(scene.tweens().add(
        &target, duration,
        [start, path = std::move(path), set = std::move(set)](float p) {
            set(p >= 1.0f ? *start : *start + path.at(p));
        },
        Ease::out_quad, [start, get = std::move(get)] { *start = get(); }));
}

Tween shake_position(SceneObject& object, float duration, Vector3 strength, int vibrato, float randomness, bool fade_out) {
    Transform* t = &object.transform();
    return shake(
        object, object.scene(), duration, strength, vibrato, randomness, fade_out, [t] { return t->local_position(); },
        [t](Vector3 v) { t->set_local_position(v); });
}

Tween color(ColorHolder& holder, Color target, float duration) {
    ColorHolder* h = &holder;
    auto start = std::make_shared<Color>();
    return Tween(holder.scene().tweens().add(
        &holder, duration,
        [h, start, target](float p) { h->set_color(p == 1.0f ? target : Color::lerp_unclamped(*start, target, p)); },
        Ease::out_quad, [h, start] { *start = h->color(); }));
}

Tween fade(ColorHolder& holder, float alpha, float duration) {
    ColorHolder* h = &holder;
    auto start = std::make_shared<float>();
    return Tween(holder.scene().tweens().add(
        &holder, duration,
        [h, start, alpha](float p) {
            // The colour is read afresh at each step, so changes to red, green and blue made
            // meanwhile are kept.
            Color c = h->color();
            c.a = p == 1.0f ? alpha : *start + (alpha - *start) * p;
            h->set_color(c);
        },
        Ease::out_quad, [h, start] { *start = h->color().a; }));
}

Tween custom(const Lifetime& target, Scene& scene, float duration, std::function<void(float)> apply,
             std::function<void()> start) {
    return Tween(scene.tweens().add(&target, duration, std::move(apply), Ease::out_quad, std::move(start)));
}

Sequence sequence(Scene& scene, const Lifetime* target) {
    // The duration starts at 0 and grows as children are added, so fill the sequence before the
    // next update, which would finish an empty one. The linear ease lets its timeline run at
    // normal speed.
    auto core = scene.tweens().add(target, 0.0, nullptr, Ease::linear);
    core->is_sequence = true;
    return Sequence(core);
}

int kill(const Component& target, bool complete) { return target.scene().tweens().kill(target, complete); }
int kill(const SceneObject& target, bool complete) { return target.scene().tweens().kill(target, complete); }
int count(const Component& target) { return target.scene().tweens().count(target); }
int count(const SceneObject& target) { return target.scene().tweens().count(target); }

}  // namespace tween
}  // namespace engine
