#pragma once
// Weak references to scene objects and components. Every SceneObject and Component carries a life
// token; a Handle reads as empty once its referent is destroyed, so code holding a reference across
// frames (a timed event, the demonstration hand, a tween) can tell that the object is gone.
#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : _alive(std::make_shared<bool>(true)) {}
    // A copy (template instantiation) is a new life, not a second view of the old one.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { *_alive = false; }

    bool is_alive() const { return *_alive; }
    const std::shared_ptr<bool>& life_token() const { return _alive; }

protected:
    // Called when the engine destroys the referent (the memory may be freed later).
    void end_life() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* referent) : _referent(referent), _alive(referent ? referent->life_token() : nullptr) {}  // NOLINT
    Handle(T& referent) : Handle(&referent) {}                                                          // NOLINT

    // The referent, or nullptr when there never was one or it has been destroyed.
    T* get() const { return _alive && *_alive ? _referent : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // True when the handle referred to something that is now destroyed.
    bool is_gone() const { return _alive && !*_alive; }
    void reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }

private:
    T* _referent = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace engine
