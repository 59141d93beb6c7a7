// The desktop host: starts the game (its services, engine and scenes), opens
// the window, and runs the frame loop on real time until the window closes.
// With a screenshot asked for, it runs on a fixed frame time instead, writes
// the frame shown at the asked game time as a PNG and ends. Tests drive it a
// frame at a time, with real window events.
#pragma once

#include <memory>
#include <string>

#include "hosts/desktop/DesktopOptions.h"

namespace cubefly {

class DesktopWindow;
class Engine;
class GameRuntime;
class GlesRenderer;

class DesktopGame {
public:
    // The frame time of screenshot runs, so that a screenshot is repeatable.
    static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
    // Exit statuses besides 0.
    static constexpr int kFailed = 1;

    // The game in its window, not started yet; null when it cannot be had,
    // with the exit status in `status` (kFailed, or the usage status for an
    // unusable data folder) and the reason in the log.
    // With startAhead, the game is started as well, and the frames that only
    // load scenes (the boot's and the first scene's) run on a thread of their
    // own while the window and its context open, undrawn: the first frame
    // drawn shows the first scene.
    static std::unique_ptr<DesktopGame> Open(const DesktopOptions& options, int& status,
                                             bool startAhead = false);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Requests the first scene (once: a game started ahead is not started again).
    void Start();
    // One frame: the window's events, a step of the engine (which renders),
    // and the frame shown.
    void Frame(float deltaTime);
    // What the real-time loop asks of the renderer, for a caller that steps
    // the frames itself: a frame that shows nothing new is not drawn, and
    // where the back buffer keeps its pixels a frame in which only the block
    // moved draws only the block's box again. Off: every frame drawn whole.
    void SetRealTimeDrawing(bool on);
    // Where the times of the start go when the environment names a file in
    // this variable: a line "first-frame SECONDS" when the first frame is on
    // screen and "first-block SECONDS" when the first frame with the block
    // is, in seconds of the system's monotonic clock (CLOCK_MONOTONIC), so
    // that a benchmark can take them from the moment it launched the game.
    static constexpr const char* kStartMarksVariable = "CUBEFLY_START_MARKS";
    // Starts and runs until the window closes (or, for a screenshot, until it
    // is written); returns the exit status.
    int Run();

    GameRuntime& GetRuntime() { return *runtime_; }
    Engine& GetEngine();
    DesktopWindow& GetWindow() { return *window_; }
    GlesRenderer& GetRenderer() { return *renderer_; }

    // Runs a whole game for the command line: Open, then Run.
    static int Main(const DesktopOptions& options);

private:
    class Bridge;

    explicit DesktopGame(const DesktopOptions& options);
    int RunRealTime();
    int RunScreenshot();
    // Shows the frame drawn, when one was; what the start waited for (the
    // audio device) follows the first.
    void Present();
    void MarkStart(const char* what);
    // Start, then the frames that carry out the scene loads requested
    // (a few at most), without a renderer.
    void StartAhead();

    DesktopOptions options_;
    // In this order, so that they go in reverse: the scenes while the window,
    // the context and every service are still there.
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<Bridge> bridge_;
    bool started_ = false;
    bool warm_ = false;  // every program of the renderer made
    bool presented_ = false;
    long presentedFrames_ = 0;  // counted for the start marks
    bool blockPresented_ = false;
};

}  // namespace cubefly
