// Base of a persistent manager: the first instance of a run becomes Instance
// and survives scene loads; any later copy destroys its whole node at once,
// before its OnAwake, so reloading the first scene leaves the managers as they
// were.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Weak.h"

namespace cubefly {

template <class T>
class DontDestroyMonoSingleon : public Component {
public:
    // The first instance of the run; nullptr before it exists (and once the
    // engine that held it has shut down).
    static T* Instance() { return instance_.Get(); }

protected:
    // Runs once when this component becomes the instance. Overrides call the base first.
    virtual void OnAwake() {}

    void Awake() final {
        if (instance_.Get() != nullptr) {
            GetNode().DestroyImmediate();  // `this` is dead from here on
            return;
        }
        instance_ = static_cast<T*>(this);
        OnAwake();
        if (!IsDestroyed()) {
            GetEngine().MarkSurviveLoads(GetNode());
        }
    }

private:
    static inline Weak<T> instance_;
};

}  // namespace cubefly
