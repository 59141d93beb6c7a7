// The whole game as it ships, headless on a fixed clock, on a screen of a
// given size, with the player's record and levels of the test's own: a run
// to walk the screens through, pressing buttons by name and tapping cubes as
// a player would.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "game/GameManager.h"
#include "scenes/GameRuntime.h"
#include "tests/support/TestSupport.h"

namespace cubefly::test {

struct RunSetup {
    glm::ivec2 screen{1080, 1920};
    std::map<std::string, int> prefs;
    std::map<int, std::string> levels;  // by number; the others are copied from the shipped set
    int total = 0;                      // levels in all; 0: the highest number given
    nlohmann::json settings = nlohmann::json::object();  // keys replacing the shipped ones
};

class ScreensRun {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // Starts the run and steps until the scene "Game" has started.
    explicit ScreensRun(const RunSetup& setup);
    ~ScreensRun();

    bool IsReady() const { return runtime_ != nullptr && runtime_->IsReady(); }
    Engine& GetEngine() { return runtime_->GetEngine(); }
    GameRuntime& Runtime() { return *runtime_; }
    GameManager& Game();

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds; false after `limit` seconds.
    bool StepUntil(const std::function<bool()>& condition, float limit = 30.0f);
    // Presses the active button of that name at its centre, as the scripted
    // player does; false (with a test failure) when there is none or
    // something else would take the press.
    bool Press(const std::string& name);
    // Taps, once touch is back, the first cube still in the block that the
    // camera sees in front; false when there is none.
    bool TapFrontCube();
    // Uses the attempt's free hint and taps the cube it shows, so that the
    // next hint takes a video; false when either cannot be done.
    bool UseTheFreeHint();
    bool IsPopupShown(const std::string& name);
    // Steps, in real time as well (its picture is decoded off the frame
    // thread), until the start panel's cross-promotion icon has faded in;
    // false when it does not within a few seconds.
    bool WaitForCrossPromotionIcon();

private:
    TempDir dir_;
    std::unique_ptr<GameRuntime> runtime_;
};

}  // namespace cubefly::test
