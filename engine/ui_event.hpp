#pragma once
// Listener lists of the interface widgets (a button's click, a slider's value change...).
// Listeners run in the order they were added; adding or removing listeners from inside a listener
// takes effect from the next invoke, so a handler may safely rebind its own button.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    ListenerId add_listener(Listener listener) {
        const ListenerId id = ++_next_id;
        _listeners = copy_with([&](auto& list) { list.push_back({id, std::move(listener)}); });
        return id;
    }
    // A listener taking one more integer, fixed when it is bound (a tab's pack number, a day index).
    template <typename F>
    ListenerId add_listener_bound(int bound, F&& listener) {
        return add_listener([bound, fn = std::forward<F>(listener)](Args...) { fn(bound); });
    }
    void remove_listener(ListenerId id) {
        _listeners = copy_with([&](auto& list) {
            std::erase_if(list, [id](const Entry& e) { return e.id == id; });
        });
    }
    void remove_all_listeners() { _listeners = std::make_shared<const List>(); }
    size_t listener_count() const { return _listeners->size(); }

    void invoke(Args... args) const {
        const auto snapshot = _listeners;  // listeners may rebind this event while we run
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    using List = std::vector<Entry>;
    template <typename Edit>
    std::shared_ptr<const List> copy_with(Edit edit) const {
        auto list = std::make_shared<List>(*_listeners);
        edit(*list);
        return list;
    }

    std::shared_ptr<const List> _listeners = std::make_shared<const List>();
    ListenerId _next_id = 0;
};

// A value that tells its listeners when it changes. Setting the value it already holds notifies
// nobody, and set_without_notify changes it silently, so code can restore a control's state
// without running its handlers.
template <typename T>
class NotifyingValue {
public:
    explicit NotifyingValue(T initial = T{}) : _value(std::move(initial)) {}
    const T& get() const { return _value; }
    // True when the value changed (and the listeners ran).
    bool set(const T& value) {
        if (value == _value) return false;
        _value = value;
        changed.invoke(_value);
        return true;
    }
    void set_without_notify(const T& value) { _value = value; }

    UiEvent<T> changed;

private:
    T _value;
};

}  // namespace engine
