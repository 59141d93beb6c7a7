/*
 * Keeps started coroutines in a list and drives each from one suspension to the next. Start takes
 * the coroutine over and steps it at once; Step copies the wait left in the promise into the
 * record, and Resume checks that wait against game time and frame number to decide what to step
 * again. During a pass ended records are only marked, and Compact erases them after it, so the
 * pass's indexes stay valid.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"

namespace cubefly {

// Destroys coroutines directly instead of through Finish, which would write to the owner
// component's count.
RoutineScheduler::~RoutineScheduler() {
    // The engine ends every owner (and so every routine) before this runs; what
    // is left belongs to no live component.
    for (const auto& record : records_) {
        if (!record->finished) {
            record->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, double now,
                                      uint64_t frame) {
    assert(routine.IsValid());
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->owner = owner.GetObjectId();
    record->ownerComponent = &owner;
    record->handle = routine.Release();
    // The record is on the heap, so this reference holds even when the first step starts more
    // routines and the vector grows.
    Record& started = *record;
    records_.push_back(std::move(record));
    // Counted before the step, because a routine that ends in its first step is taken off the
    // count by Finish.
    ++owner.routineCount_;
    Step(started, now, frame);
    return RoutineHandle{started.id};
}

void RoutineScheduler::Step(Record& record, double now, uint64_t frame) {
    record.running = true;
    // Cleared so that a suspension that sets no wait is seen as None below and treated as a wait
    // for the next frame.
    record.handle.promise().wait = RoutineWait::None;
    record.handle.resume();
    record.running = false;
    if (record.stopRequested || record.handle.done()) {
        Finish(record);
        return;
    }
    const auto& promise = record.handle.promise();
    record.wait = promise.wait == RoutineWait::None ? RoutineWait::NextFrame : promise.wait;
    record.waitSeconds = promise.waitSeconds;
    record.waitStart = now;
    record.waitFrame = frame;
}

void RoutineScheduler::Finish(Record& record) {
    if (record.finished) {
        return;
    }
    record.finished = true;
    record.handle.destroy();
    record.handle = {};
    // The owner's memory outlives its routines: a dying component ends them all
    // before the engine releases it.
    --record.ownerComponent->routineCount_;
}

void RoutineScheduler::End(Record& record) {
    if (record.finished) {
        return;
    }
    if (record.running) {
        // A coroutine may be destroyed only while suspended, and this one is still executing,
        // perhaps stopping itself.
        record.stopRequested = true;  // finished when its step returns
    } else {
        Finish(record);
    }
}

RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) const {
    for (const auto& record : records_) {
        if (record->id == id) {
            return record->finished ? nullptr : record.get();
        }
    }
    return nullptr;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    if (handle.IsEmpty()) {
        return;
    }
    Record* record = Find(handle.Id());
    if (record != nullptr && record->owner == owner.GetObjectId()) {
        End(*record);
    }
    if (!inPass_) {
        Compact();
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    const ObjectId id = owner.GetObjectId();
    for (const auto& record : records_) {
        if (!record->finished && record->owner == id) {
            End(*record);
        }
    }
    if (!inPass_) {
        Compact();
    }
}

void RoutineScheduler::StopEverything() {
    // Finished records stay listed until the next Compact; Find, Count and Resume pass over them.
    for (const auto& record : records_) {
        End(*record);
    }
}

bool RoutineScheduler::IsReady(const Record& record, double now, uint64_t frame) const {
    // A routine stepped in frame 7 is not ready before frame 8, however short its wait.
    if (frame <= record.waitFrame) {
        return false;
    }
    if (record.wait == RoutineWait::Seconds && record.waitSeconds > 0.0f) {
        // For a 0.5 s wait begun at 2.0, a time of 2.499995 is enough: 0.499995 + 0.00001 reaches
        // 0.5.
        return now - record.waitStart + kTimeEpsilon >= static_cast<double>(record.waitSeconds);
    }
    return true;
}

void RoutineScheduler::Resume(double now, uint64_t frame) {
    inPass_ = true;
    // Routines started during the pass are appended; they already ran their
    // first step in this frame and are not resumed until the next one.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& record = *records_[i];
        // A routine stepped earlier in this pass may have stopped this one, leaving it finished
        // but still in the list.
        if (!record.finished && IsReady(record, now, frame)) {
            Step(record, now, frame);
        }
    }
    inPass_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const auto& record) { return record->finished; }),
                   records_.end());
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return !handle.IsEmpty() && Find(handle.Id()) != nullptr;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [](const auto& record) { return !record->finished; }));
}

}  // namespace cubefly
