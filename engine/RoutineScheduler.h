// Runs the frame-driven routines of one engine: starts them (first step at
// once), resumes them in the frame step when their wait is over, and ends them
// when they are stopped or their owner goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace cubefly {

class Component;

class RoutineScheduler {
public:
    // Game-time slack for waits, so that the rounding of float frame times
    // (50 frames of 1/50 s add up to a hair under 1 s) never costs a frame.
    static constexpr double kTimeEpsilon = 1e-5;

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. The handle names the routine even when it ended in
    // that step (it then no longer counts as running).
    RoutineHandle Start(Component& owner, Routine routine, double now, uint64_t frame);
    // Ends the routine if it belongs to owner; a routine that is running its step
    // finishes that step and is never resumed.
    void Stop(const Component& owner, RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();

    // The routine phase of a frame.
    void Resume(double now, uint64_t frame);

    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

private:
    struct Record {
        uint64_t id = 0;
        ObjectId owner;
        Component* ownerComponent = nullptr;
        Routine::Handle handle;
        RoutineWait wait = RoutineWait::None;
        double waitStart = 0.0;
        float waitSeconds = 0.0f;
        uint64_t waitFrame = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void Step(Record& record, double now, uint64_t frame);
    void Finish(Record& record);
    void End(Record& record);
    bool IsReady(const Record& record, double now, uint64_t frame) const;
    Record* Find(uint64_t id) const;
    void Compact();

    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace cubefly
