// A callback without arguments that knows who it is: one method of one
// object. Two callbacks made from the same object and the same method are the
// same callback, however often they are made, so a component can remove the
// callback it registered by making it again. Bound to a node or component, it
// does nothing once that object is gone.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/Object.h"
#include "engine/Weak.h"

namespace cubefly {

class InitDoneCallback {
public:
    InitDoneCallback() = default;

    template <class T>
    static InitDoneCallback Method(T* object, void (T::*method)()) {
        static_assert(sizeof(method) <= kMethodBytes, "member pointer larger than expected");
        InitDoneCallback callback;
        if (object == nullptr || method == nullptr) {
            return callback;
        }
        callback.object_ = object;
        callback.type_ = std::type_index(typeid(T));
        std::memcpy(callback.method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            Weak<T> alive(object);
            callback.call_ = [alive, method] {
                if (T* target = alive.Get()) {
                    (target->*method)();
                }
            };
        } else {
            callback.call_ = [object, method] { (object->*method)(); };
        }
        return callback;
    }

    bool IsEmpty() const { return !call_; }
    explicit operator bool() const { return !IsEmpty(); }
    void operator()() const {
        if (call_) {
            call_();
        }
    }

    friend bool operator==(const InitDoneCallback& a, const InitDoneCallback& b) {
        return a.object_ == b.object_ && a.type_ == b.type_ && a.method_ == b.method_;
    }

private:
    struct Probe {
        virtual ~Probe() = default;
    };
    static constexpr size_t kMethodBytes = sizeof(void(Probe::*)()) * 2;

    const void* object_ = nullptr;
    std::type_index type_ = std::type_index(typeid(void));
    std::array<unsigned char, kMethodBytes> method_{};
    std::function<void()> call_;
};

}  // namespace cubefly
