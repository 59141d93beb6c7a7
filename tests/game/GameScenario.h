// Runs the whole game headless on a fixed clock, as it ships (both scenes,
// every manager), with levels of the test's own where a case needs them, and
// drives it with pointer events at screen points, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "scenes/GameRuntime.h"
#include "scenes/ScriptedPlayer.h"
#include "tests/support/TestSupport.h"

namespace cubefly::test {

class GameScenario : public ::testing::Test {
public:
    // A level text that stands for "no such resource".
    static inline const std::string kMissingLevel = "<missing>";

protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Levels that replace the shipped ones (by number); with none, the shipped
    // set is used. A replaced set has `total` levels, the others copied from
    // the shipped set.
    void UseLevels(std::map<int, std::string> levels, int total = 0);
    // Keeps the full-screen ads (off by default here, so that they do not stand
    // over the screens these tests play through; the banner stays).
    void KeepFullScreenAds() { fullScreenAds_ = true; }
    // Stores a preference before the run starts.
    void Prefer(const std::string& key, int value) { prefs_[key] = value; }
    // Draws every frame of the run with this renderer, from the first one on
    // (not owned; it must outlive the run or be detached).
    void RenderWith(Renderer& renderer) { renderer_ = &renderer; }

    // Starts the run and steps until the scene "Game" has started.
    void Boot(float dt = kDt);
    // Reload of the scene: steps until a GameManager other than `before` (by
    // default the current one) has started, which is in the frame that loads it.
    void StepUntilNewGame(GameManager* before = nullptr);
    // Presses a button that reloads the scene, and waits for the new game.
    void PressAndReload(const std::string& buttonName);

    GameManager& Game();
    Engine& GetEngine() { return runtime_->GetEngine(); }
    GameRuntime& Runtime() { return *runtime_; }

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds; fails the test after `limit` seconds.
    void StepUntil(const std::function<bool()>& condition, float limit = 30.0f);
    void StepUntilPlaying() {
        StepUntil([this] { return Game().IsGamePlaying(); });
    }
    // A returning player (the tutorial done) plays level 2 of the given text.
    void PlayLevel(const std::string& text);
    // Steps until the play time (counted by the game) has reached `seconds`.
    void StepUntilPlayTime(float seconds);

    // The scripted player's actions, each stepping the frames it takes; an
    // action that would land on anything but its target fails the test.
    // Presses the active button whose node has this name (depth-first from the
    // scenes' roots), at the centre of its rectangle on screen.
    void Press(const std::string& buttonName);
    void Press(const Node& buttonNode);
    // Press and release at a screen point in one frame.
    void Tap(const glm::vec2& screenPoint);
    // Press, `steps` moves spread over as many frames, release.
    void Drag(const glm::vec2& from, const glm::vec2& to, int steps = 5);
    // Where the centre of a cube is seen now, in screen pixels.
    glm::vec2 ScreenPointOf(const CubeObject& cube) const;
    // A tap where the cube's centre is seen; the cube must be in front there.
    void TapCube(const CubeObject& cube);
    CubeObject& Cube(size_t index) { return *Game().GetAllCubes().at(index); }
    // Waits for touch to come back (a bump ends), then taps.
    void TapCubeWhenTouchable(const CubeObject& cube);

    int Pref(const std::string& key, int fallback = 0);
    float dt_ = kDt;
    TempDir dir_;
    LogCapture log_;

private:
    ScriptedPlayer Player();

    std::map<int, std::string> levels_;
    int total_ = 0;
    std::map<std::string, int> prefs_;
    bool fullScreenAds_ = false;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<GameRuntime> runtime_;
};

}  // namespace cubefly::test
