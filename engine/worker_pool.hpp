#pragma once
// A pool of worker threads taking tasks in order. The engine's pool (workers()) has one worker, so
// file writes never overlap and never run on the main thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int threads = 1);
    ~WorkerPool();  // finishes queued tasks, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void run(std::function<void()> task);
    // Blocks until every task queued so far has finished (quit, tests).
    void wait_idle();
    // The same, for at most that long; false when tasks are still queued or running then.
    bool wait_idle_for(std::chrono::milliseconds limit);

private:
    void work();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    int _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

WorkerPool& workers();
// Four threads for reading and decoding content off the main thread (level packs, sound clips);
// never for writing files.
WorkerPool& loading_workers();

}  // namespace engine
