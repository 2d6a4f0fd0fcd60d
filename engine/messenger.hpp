#pragma once
// Typed publish/subscribe. On the main thread a publish reaches the subscribers at once, in
// subscription order; a publish from any other thread is queued (with a copy of the message) and
// delivered on the main thread at the next dispatch() (step 2 of the frame).
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/main_thread.hpp"

namespace engine {

class Messenger {
public:
    // For the life of the program (or until reset).
    template <typename M>
    void subscribe(std::function<void(const M&)> handler) {
        add<M>(std::move(handler), {}, false);
    }
    // For as long as the life token reads true (a scene object's or component's life_token()):
    // a handler whose owner is destroyed is dropped, never called.
    template <typename M>
    void subscribe(const std::shared_ptr<bool>& life_token, std::function<void(const M&)> handler) {
        add<M>(std::move(handler), life_token, true);
    }

    template <typename M>
    void publish(const M& message) {
        if (main_thread::is_current()) {
            deliver(std::type_index(typeid(M)), &message);
            return;
        }
        auto copy = std::make_shared<M>(message);
        {
            std::lock_guard lock(_queue_mutex);
            _queue.push_back([this, copy] { deliver(std::type_index(typeid(M)), copy.get()); });
        }
        wake_main_thread();
    }

    // Delivers the messages queued from other threads, in publishing order; returns how many.
    size_t dispatch();
    size_t queued() const;
    // Drops every subscription and queued message (scene teardown, tests).
    void reset();

    static Messenger& default_instance();

private:
    using Handler = std::function<void(const void*)>;
    struct Subscription {
        std::shared_ptr<Handler> handler;
        std::weak_ptr<bool> life;
        bool guarded = false;
        bool alive() const {
            if (!guarded) return true;
            const auto token = life.lock();
            return token && *token;
        }
    };

    template <typename M>
    void add(std::function<void(const M&)> handler, std::weak_ptr<bool> life, bool guarded) {
        auto wrapped = std::make_shared<Handler>(
            [h = std::move(handler)](const void* message) { h(*static_cast<const M*>(message)); });
        _handlers[std::type_index(typeid(M))].push_back({std::move(wrapped), std::move(life), guarded});
    }
    void deliver(std::type_index type, const void* message);
    static void wake_main_thread();

    std::unordered_map<std::type_index, std::vector<Subscription>> _handlers;
    mutable std::mutex _queue_mutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
