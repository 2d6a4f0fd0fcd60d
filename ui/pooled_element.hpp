#pragma once
// The component of a pooled list's element template: it shows one record, and writing the record
// refreshes what it shows.
#include "engine/component.hpp"
#include "engine/ui_rect_transform.hpp"

template <typename T>
class PooledElement : public engine::Component {
public:
    PooledElement() = default;
    PooledElement(const PooledElement& o) : engine::Component(o) {}

    // The element's layout rectangle, looked up once.
    engine::RectTransform& rect() const {
        if (!_rect) _rect = engine::Handle<engine::RectTransform>(&engine::rect_of(object()));
        return *_rect;
    }

    virtual const T& Data() const = 0;
    virtual void Data(const T& value) = 0;

private:
    mutable engine::Handle<engine::RectTransform> _rect;
};
