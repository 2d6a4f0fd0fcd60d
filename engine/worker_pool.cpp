/*
 * Runs queued tasks on a fixed set of threads, which take them first in, first out. A worker picks
 * its task under the mutex, runs it unlocked, then signals the waiters. The queue, the running
 * count and the stop flag are all guarded by that mutex.
 */
#include "engine/worker_pool.hpp"

#include <exception>

#include "engine/log.hpp"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) thread.join();
}

void WorkerPool::run(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void WorkerPool::wait_idle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _tasks.empty() && _running == 0; });
}

bool WorkerPool::wait_idle_for(std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, limit, [this] { return _tasks.empty() && _running == 0; });
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            // An empty queue here means stopping; tasks still queued at that point are run first.
            if (_tasks.empty()) return;
            task = std::move(_tasks.front());
            _tasks.pop_front();
            // Raised under the same lock as the removal, so a waiter never sees an empty queue and
            // a zero count while a task is in hand.
            ++_running;
        }
        try {
            task();
        } catch (const std::exception& e) {
            log::error(std::string("WorkerPool, task failed, ex: ") + e.what());
        } catch (...) {
            log::error("WorkerPool, task failed");
        }
        {
            std::lock_guard lock(_mutex);
            --_running;
        }
        _idle.notify_all();
    }
}

WorkerPool& workers() {
    static WorkerPool pool(1);
    return pool;
}

WorkerPool& loading_workers() {
    static WorkerPool pool(4);
    return pool;
}

}  // namespace engine
