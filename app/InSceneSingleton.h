// Base of a manager that lives and dies with its scene (GameManager): the
// newest instance becomes Instance when it wakes; destroying any instance
// clears Instance, so after a scene load it follows the new scene.
#pragma once

#include "engine/Component.h"

namespace cubefly {

template <class T>
class InSceneSingleton : public Component {
public:
    // The current instance, or nullptr before the first and after a destruction.
    static T* Instance() { return instance_; }

protected:
    // Runs once when this component becomes the instance. Overrides call the base first.
    virtual void OnAwake() {}
    // Runs when this component is destroyed, before Instance is cleared.
    virtual void OnBeforeDestroy() {}

    void Awake() final {
        instance_ = static_cast<T*>(this);
        OnAwake();
    }

    void OnDestroy() final {
        OnBeforeDestroy();
        // Unconditional, even if a newer instance has replaced this one.
        instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace cubefly
