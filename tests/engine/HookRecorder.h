// A component that records the lifecycle hooks it receives into a shared log,
// as "name.Hook", so tests can compare against an expected order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace cubefly::test {

using HookLog = std::vector<std::string>;

// The public callbacks let a test act from inside a hook, and an unset one is skipped. Where a
// hook is recorded, that happens before its callback runs, so whatever the callback logs or
// triggers comes after the hook's own entry.
class HookRecorder : public Component {
public:
    HookRecorder(HookLog& log, std::string name) : log_(log), name_(std::move(name)) {}

    std::function<void()> onAwake;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
    int updates = 0;

protected:
    void Awake() override {
        Record("Awake");
        if (onAwake) {
            onAwake();
        }
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart) {
            onStart();
        }
    }
    void Update() override {
        // Counted instead of logged, so that expected logs do not grow with each frame. The count
        // already includes the current call when the callback runs.
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override {
        Record("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

private:
    void Record(const char* hook) { log_.push_back(name_ + "." + hook); }

    // Held by reference, so the log must outlive the recorder.
    HookLog& log_;
    std::string name_;
};

}  // namespace cubefly::test
