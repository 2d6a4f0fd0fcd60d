#pragma once
// Routines: C++20 coroutines that the engine resumes frame after frame.
//
//   engine::Routine<> blink(Frame& f) {
//       f.show();
//       co_await engine::wait_seconds(0.3);     // game seconds
//       f.hide();
//       co_await engine::next_frame();          // exactly one frame
//       co_await engine::wait_until([&] { return f.done(); });
//   }
//   component.start_routine(blink(frame));      // runs at once up to the first suspension
//
// A Routine<T> may also produce values: `co_yield v` stores v as its latest value and suspends
// for one frame. Another routine can run it to its end with `co_await` (below), or anyone can step
// it by hand with step() and read value() (a stepwise sequence, as the board's mutators are).
//
// Waits available inside a routine:
//   co_await next_frame();                 resumed at the next step (the next frame)
//   co_await wait_seconds(s);              game seconds on the engine clock
//   co_await wait_real_seconds(s);         real (monotonic) seconds
//   co_await wait_until(pred);             pred checked at once, then at every step
//   co_await wait_end_of_frame();          resumed after this frame's drawing
//   auto last = co_await child_routine;    runs the child at once and then with the parent; the
//                                          parent goes on in the step the child ends; `last` is the
//                                          child's last produced value (std::optional<U>)
//
// Routines are lazy: nothing runs until the first step(). Component::start_routine gives the routine
// to the scene, which steps it at once, then once per frame (stage 4) until it ends, its owner is
// destroyed, or it is stopped. A routine started during a frame is not stepped again in that frame's
// routine stage. An exception escaping a routine ends it and is logged as an error.
//
// Write a routine as a member function or a free function taking what it needs as parameters,
// never as a lambda with captures: the captures live in the lambda object, which is gone before
// the routine resumes. Parameters are copied into the coroutine (pass pointers for shared state).
//
// g++ 12 destroys some temporaries of a co_await expression twice: never build an owning temporary
// inside it (`co_await wait_until([p = shared_ptr]{...})` frees p early). Name the wait first
// (`auto until_done = wait_until(...); co_await until_done;`) or capture plain pointers.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

struct Nothing {};

template <typename T = Nothing>
class Routine;

struct WaitFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    double seconds;
    bool real;
};
struct WaitUntil {
    std::function<bool()> condition;
};
inline WaitFrame next_frame() { return {}; }
inline WaitEndOfFrame wait_end_of_frame() { return {}; }
inline WaitSeconds wait_seconds(double seconds) { return {seconds, false}; }
inline WaitSeconds wait_real_seconds(double seconds) { return {seconds, true}; }
inline WaitUntil wait_until(std::function<bool()> condition) { return {std::move(condition)}; }

// The untyped part of a routine's state (its coroutine promise).
class RoutineState {
public:
    enum class Wait { none, frame, game_seconds, real_seconds, until, end_of_frame };

    // Resumes the routine if its wait is over; false once it has ended.
    bool step();
    bool done() const { return _done; }
    // The wait of the innermost running routine (a nested child's, if any).
    Wait innermost_wait() const;
    // Real seconds until that wait may be over: 0 for a frame wait, the time left of a timed wait
    // (game time runs with real time), infinity for a condition (it is checked at every step).
    double seconds_until_due() const;

protected:
    friend struct RoutineAwaiters;
    template <typename U>
    friend class Routine;
    bool wait_over() const;
    void set_wait_seconds(double seconds, bool real);

    std::coroutine_handle<> _self;
    Wait _wait = Wait::none;
    double _wait_until = 0.0;
    std::function<bool()> _condition;
    RoutineState* _child = nullptr;
    bool _done = false;
    std::exception_ptr _error;
};

namespace detail {
struct Suspend {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
}  // namespace detail

template <typename T>
class Routine {
public:
    struct promise_type : RoutineState {
        std::optional<T> _last;

        Routine get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            _self = h;
            return Routine(h);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { _done = true; }
        void unhandled_exception() {
            _error = std::current_exception();
            _done = true;
        }
        std::suspend_always yield_value(T value) {
            _last = std::move(value);
            _wait = Wait::frame;
            return {};
        }
        detail::Suspend await_transform(WaitFrame) {
            _wait = Wait::frame;
            return {false};
        }
        detail::Suspend await_transform(WaitEndOfFrame) {
            _wait = Wait::end_of_frame;
            return {false};
        }
        detail::Suspend await_transform(WaitSeconds w) {
            set_wait_seconds(w.seconds, w.real);
            return {false};
        }
        detail::Suspend await_transform(WaitUntil w) {
            if (!w.condition || w.condition()) return {true};
            _wait = Wait::until;
            _condition = std::move(w.condition);
            return {false};
        }
        template <typename U>
        auto await_transform(Routine<U>& child) {
            return ChildAwaiter<U, Routine<U>&>{this, child};
        }
        template <typename U>
        auto await_transform(Routine<U>&& child) {
            return ChildAwaiter<U, Routine<U>>{this, std::move(child)};
        }
    };

    template <typename U, typename Holder>
    struct ChildAwaiter {
        RoutineState* parent;
        Holder child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) {
            if (!child.step()) return false;  // ended at once: go on without suspending
            parent->_child = &child.state();
            return true;
        }
        std::optional<U> await_resume() { return child.value(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    // One step by hand: resumes the routine if its wait is over; false once it has ended.
    bool step() { return _handle ? _handle.promise().step() : false; }
    bool done() const { return !_handle || _handle.promise().done(); }
    // The latest value produced with co_yield (empty before the first, or for Routine<Nothing>).
    const std::optional<T>& value() const { return _handle.promise()._last; }
    RoutineState& state() const { return _handle.promise(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    void reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    std::coroutine_handle<promise_type> _handle;
};

// A routine of any value type, as the scene keeps the started ones.
class AnyRoutine {
public:
    virtual ~AnyRoutine() = default;
    virtual RoutineState& state() = 0;
};
template <typename T>
class RoutineBox final : public AnyRoutine {
public:
    explicit RoutineBox(Routine<T> routine) : _routine(std::move(routine)) {}
    RoutineState& state() override { return _routine.state(); }

private:
    Routine<T> _routine;
};

// Identifies a routine started through a component; stays valid (and reads as not running) after
// the routine has ended.
struct RoutineHandle {
    uint64_t _id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
