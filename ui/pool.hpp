/*
 * Recycles scene objects through a first-in, first-out queue. The constructor fills it with
 * inactive copies, GetNext takes from the front and Return appends to the back. The queue knows
 * only the waiting items, so the caller must keep track of those handed out and return them before
 * Dispose. Handles are used throughout, so an entry whose object was destroyed elsewhere can be
 * recognised.
 */
#pragma once
// A pool of copies of a template element: taken items are placed under the parent and activated;
// returned ones wait, inactive, under the pool's own root. An empty pool makes a new copy rather
// than failing.
#include <deque>
#include <typeinfo>

#include "engine/handle.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "ui/pooled_scroll_support.hpp"

template <typename T>
class Pool {
public:
    Pool(T& template_item, engine::SceneObject& parent, int capacity)
        : _template(&template_item), _parentObject(&parent) {
        engine::SceneObject& root =
            parent.scene().create_object(pooled_scroll::pool_root_name(typeid(T)), &parent);
        _poolRoot = engine::Handle<engine::SceneObject>(&root);
        for (int i = 0; i < capacity; ++i) {
            T& item = copy_under(root);
            item.object().set_active(false);
            _itemsQueue.emplace_back(&item);
        }
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    T& GetNext() {
        while (!_itemsQueue.empty()) {
            engine::Handle<T> next = _itemsQueue.front();
            _itemsQueue.pop_front();
            // A waiting item may have been destroyed along with its scene; its entry is dropped
            // and the next one tried.
            if (!next || next->object().is_destroy_pending()) continue;
            next->object().set_parent(_parentObject.get());
            next->object().set_active(true);
            return *next;
        }
        T& made = copy_under(*_parentObject);
        made.object().set_active(true);
        return made;
    }

    void Return(T& item) {
        engine::SceneObject& object = item.object();
        // An item going away with its scene has nowhere to wait.
        if (object.is_destroy_pending() || !_poolRoot || _poolRoot->is_destroy_pending()) return;
        object.set_active(false);
        // Only position and rotation are reset. The component's data stays, so the next taker must
        // write its own.
        object.transform().set_position({0, 0, 0});
        object.transform().set_local_euler_angles({0, 0, 0});
        object.set_parent(_poolRoot.get());
        _itemsQueue.emplace_back(&item);
    }

    // Destroys the waiting items and the root, not items still handed out. Afterwards Return does
    // nothing, because the root handle is empty.
    void Dispose() {
        for (const engine::Handle<T>& item : _itemsQueue)
            if (item) item->object().destroy();
        if (_poolRoot) _poolRoot->destroy();
        _itemsQueue.clear();
        _template.reset();
        _parentObject.reset();
        _poolRoot.reset();
    }

    // Entries whose objects have since been destroyed still count until GetNext discards them.
    size_t Count() const { return _itemsQueue.size(); }
    engine::SceneObject* pool_root() const { return _poolRoot.get(); }

private:
    T& copy_under(engine::SceneObject& parent) {
        engine::SceneObject& copy = parent.scene().instantiate(_template->object(), &parent);
        return *copy.get_component<T>();
    }

    engine::Handle<T> _template;
    engine::Handle<engine::SceneObject> _parentObject;
    engine::Handle<engine::SceneObject> _poolRoot;
    std::deque<engine::Handle<T>> _itemsQueue;
};
