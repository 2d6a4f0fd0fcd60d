/*
 * Runs the handlers registered for a message type, in subscription order, on the thread that calls
 * deliver(). Other threads only append closures to the queue, and dispatch() later runs them
 * through the same deliver(). The mutex guards that queue alone; the handler table has no lock of
 * its own.
 */
#include "engine/messenger.hpp"

#include "engine/redraw.hpp"

namespace engine {

void Messenger::deliver(std::type_index type, const void* message) {
    auto found = _handlers.find(type);
    if (found == _handlers.end()) return;
    // Whoever hears it may change what is shown.
    if (!found->second.empty()) redraw::request();
    // Index loop with a held copy: a handler may subscribe more handlers while we deliver.
    bool any_dead = false;
    for (size_t i = 0; i < found->second.size(); ++i) {
        if (!found->second[i].alive()) {
            any_dead = true;
            continue;
        }
        std::shared_ptr<Handler> handler = found->second[i].handler;
        (*handler)(message);
    }
    if (any_dead) {
        auto& list = _handlers[type];
        std::erase_if(list, [](const Subscription& s) { return !s.alive(); });
    }
}

size_t Messenger::dispatch() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_queue_mutex);
        // Swapping the queue out lets the deliveries run without the lock, so other threads can
        // publish meanwhile; what they add waits for the next call.
        batch.swap(_queue);
    }
    for (auto& delivery : batch) delivery();
    return batch.size();
}

void Messenger::wake_main_thread() { redraw::wake(); }

size_t Messenger::queued() const {
    std::lock_guard lock(_queue_mutex);
    return _queue.size();
}

void Messenger::reset() {
    _handlers.clear();
    std::lock_guard lock(_queue_mutex);
    _queue.clear();
}

Messenger& Messenger::default_instance() {
    static Messenger instance;
    return instance;
}

}  // namespace engine
