/*
 * Holds the main thread's id and a queue of work behind one mutex. Posting adds to the queue and
 * wakes the loop, which later takes the whole batch and runs it.
 */
#include "engine/main_thread.hpp"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/redraw.hpp"

namespace engine::main_thread {
namespace {
struct State {
    std::mutex mutex;
    std::thread::id main_id = std::this_thread::get_id();
    std::vector<std::function<void()>> queue;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void mark_current() {
    std::lock_guard lock(state().mutex);
    state().main_id = std::this_thread::get_id();
}

bool is_current() {
    std::lock_guard lock(state().mutex);
    return state().main_id == std::this_thread::get_id();
}

void post(std::function<void()> work) {
    {
        std::lock_guard lock(state().mutex);
        state().queue.push_back(std::move(work));
    }
    // Called after the lock is released, so a woken thread need not wait for it.
    redraw::wake();
}

size_t run_posted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state().mutex);
        // Taking the batch lets work run unlocked; otherwise work that posts more would deadlock
        // on the mutex.
        batch.swap(state().queue);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t pending() {
    std::lock_guard lock(state().mutex);
    return state().queue.size();
}

}  // namespace engine::main_thread
