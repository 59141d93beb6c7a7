// Weak<T>: a handle to a node or component that may die before the handle.
// Get() returns the object while it lives and nullptr afterwards; every
// "if it still exists" of the game is a check of such a handle.
#pragma once

#include <type_traits>

#include "engine/Object.h"

namespace cubefly {

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : id_(object != nullptr ? object->GetObjectId() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(other.Get()) {}  // NOLINT

    // (T may be incomplete where a Weak<T> is declared; it is complete here.)
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Weak<T> needs T derived from Object");
        return static_cast<T*>(ObjectRegistry::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle never named anything (as opposed to naming the dead).
    bool IsEmpty() const { return id_.IsNull(); }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

    friend bool operator==(const Weak& a, const Weak& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace cubefly
