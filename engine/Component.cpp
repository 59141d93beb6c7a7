/*
 * Passes a component's requests on to its node's engine, which keeps the clock, the destroy queue
 * and the routine scheduler. Enabling, routines and destruction tolerate a null node_, but
 * GetEngine, DeltaTime and Time need an attached one.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace cubefly {

Engine& Component::GetEngine() const {
    return node_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the engine is told, since OnEnabledChanged reads it to choose between OnEnable
    // and OnDisable.
    enabled_ = enabled;
    if (!destroyed_ && node_ != nullptr) {
        node_->GetEngine().OnEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ != nullptr && node_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || node_ == nullptr || !node_->IsActiveInHierarchy()) {
        Log::Error("Routine not started: node " + (node_ != nullptr ? node_->GetName() : "?") +
                   " is inactive or destroyed");
        return {};
    }
    Engine& engine = node_->GetEngine();
    return engine.Routines().Start(*this, std::move(routine), engine.Time(), engine.FrameCount());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (node_ != nullptr) {
        node_->GetEngine().Routines().Stop(*this, handle);
    }
}

void Component::StopAllRoutines() {
    if (node_ != nullptr) {
        node_->GetEngine().Routines().StopAll(*this);
    }
}

void Component::Destroy() {
    if (!destroyed_ && node_ != nullptr) {
        // destroyed_ stays false until the queue is worked off, so a second call queues a second
        // entry, which then has no effect.
        node_->GetEngine().QueueDestroy(*this);
    }
}

float Component::DeltaTime() const {
    return node_->GetEngine().DeltaTime();
}

double Component::Time() const {
    return node_->GetEngine().Time();
}

}  // namespace cubefly
