/*
 * Runs the game in a desktop window: Run builds the runtime, opens the window, creates the
 * renderer, joins them and hands control to one of two loops. RunRealTime steps the engine by
 * measured time and sleeps while the application is paused; RunScreenshot steps it by a fixed time
 * until the asked moment and writes the picture. EngineWindowBridge carries window events into the
 * engine and redraws a paused game. A setup step that fails logs the reason and returns a nonzero
 * status before either loop starts.
 */
#include "app/main/DesktopGame.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Gl.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Screenshot.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "scenes/GameRuntime.h"

namespace cubefly {

namespace {

// How long the loop sleeps between checks while the app is in the background.
constexpr double kBackgroundWaitSeconds = 0.25;
// A frame whose game time is this close below the asked time counts as it
// (sixty steps of a float 1/60 add up to a hair under one second).
constexpr double kTimeTolerance = 1e-4;

// Window events to the engine.
class EngineWindowBridge final : public WindowListener {
public:
    EngineWindowBridge(Engine& engine, DesktopWindow& window, bool followBackground)
        : engine_(engine), window_(window), followBackground_(followBackground) {}

    void OnPointerDown(const glm::vec2& position) override { engine_.Input().QueueDown(position); }
    void OnPointerMove(const glm::vec2& position) override { engine_.Input().QueueMove(position); }
    void OnPointerUp(const glm::vec2& position) override { engine_.Input().QueueUp(position); }
    void OnResize(int width, int height) override { engine_.SetScreenSize(width, height); }
    void OnBackground(bool background) override {
        // Screenshot runs pass false here: their loop has no branch for a paused engine, so going
        // to the background must not pause the game.
        if (followBackground_) {
            engine_.SetApplicationPaused(background);
        }
    }
    // Exposed while the game is not stepping (in the background): show the
    // last state again.
    void OnRefresh() override {
        // Drawing needs a paused engine outside a frame, so a refresh event cannot start a second
        // render inside a running step. The renderer is null until SetRenderer is called.
        if (engine_.IsApplicationPaused() && !engine_.IsInFrame() && renderer_ != nullptr) {
            renderer_->Render(engine_);
            window_.SwapBuffers();
        }
    }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

private:
    Engine& engine_;
    DesktopWindow& window_;
    Renderer* renderer_ = nullptr;
    bool followBackground_;
};

int RunScreenshot(const DesktopOptions& options, Engine& engine, DesktopWindow& window,
                  GlesRenderer& renderer) {
    // Game time does not follow real time here, so there is no reason to wait for the display
    // between frames.
    window.SetSwapInterval(0);
    while (!window.ShouldClose()) {
        window.PollEvents();
        engine.Step(DesktopGame::kFixedFrameSeconds);
        // Checked after the step: with 0.5 s asked, the thirtieth step of 1/60 s meets it, and
        // with 0 the first step does, so there is a rendered frame to read.
        if (engine.Time() + kTimeTolerance >= options.screenshotAt) {
            const glm::ivec2 size = engine.GetScreenSize();
            // Must come before SwapBuffers, since the content of the back buffer is undefined
            // after a swap.
            const RgbaImage image = Screenshot::ReadFramebuffer(size.x, size.y);
            const std::string error = ImageCodec::WritePng(options.screenshot, image);
            if (!error.empty()) {
                Log::Error("Screenshot not written: " + error);
                return 1;
            }
            Log::Info("Screenshot of game time " + std::to_string(engine.Time()) + " s (" +
                      std::to_string(renderer.LastFrame().DrawCalls()) +
                      " draw calls) written to " + options.screenshot.string());
            return 0;
        }
        window.SwapBuffers();
    }
    // Reached only when the window closes first; no image has been written, so the run counts as
    // failed.
    Log::Error("Window closed before the screenshot was taken");
    return 1;
}

void RunRealTime(Engine& engine, DesktopWindow& window) {
    Device& device = Platform::Current().GetDevice();
    FrameClock clock;
    while (!window.ShouldClose()) {
        if (engine.IsApplicationPaused()) {
            // Like a phone app in the background: no frames, the game waits.
            window.WaitEvents(kBackgroundWaitSeconds);
            // Restarting the clock on each pass keeps the time spent waiting out of the first step
            // after the return.
            clock.Reset();
            continue;
        }
        window.PollEvents();
        // Asked for on each frame, so a changed VSync setting takes effect while the game runs.
        window.SetSwapInterval(device.GetVSyncInterval());
        engine.Step(clock.Tick(window.GetTime()));
        window.SwapBuffers();
    }
}

}  // namespace

int DesktopGame::Run(const DesktopOptions& options) {
    GameRuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.screenSize = {options.windowWidth, options.windowHeight};
    // Made first and so destroyed last: the scenes go while the window, the
    // context and every service are gone only after them.
    GameRuntime runtime(std::move(runtimeOptions));
    if (!runtime.GetPlatform().Data().IsUsable()) {
        Log::Error("The data folder " + runtime.GetPlatform().Data().Root().string() +
                   " cannot be created or written");
        return DesktopOptionsParser::kUsageExitCode;
    }
    if (!runtime.IsReady()) {
        Log::Error("The game cannot start: its scene settings could not be read");
        return 1;
    }

    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    std::string error;
    const std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(settings, error);
    if (!window) {
        Log::Error(error);
        return 1;
    }
    Log::Info("Window context: " + gl::DescribeContext());
    // Needs the GL context that comes with the open window, so it cannot be made any earlier.
    GlesRenderer renderer;
    if (!renderer.IsReady()) {
        Log::Error("The renderer could not be set up on this context");
        return 1;
    }

    Engine& engine = runtime.GetEngine();
    const bool screenshot = options.TakesScreenshot();
    EngineWindowBridge bridge(engine, *window, !screenshot);
    bridge.SetRenderer(&renderer);
    window->SetListener(&bridge);
    // On a high-density display the framebuffer can have more pixels than the window size asked
    // for, so the engine gets the real size before the scenes start.
    const glm::ivec2 size = window->GetFramebufferSize();
    engine.SetScreenSize(size.x, size.y);
    engine.SetRenderer(&renderer);
    runtime.Start();

    int status = 0;
    if (screenshot) {
        status = RunScreenshot(options, engine, *window, renderer);
    } else {
        RunRealTime(engine, *window);
    }
    // The window and the engine outlive the bridge and the renderer, which are declared later and
    // so destroyed first. Both pointers are cleared here so that neither is left dangling during
    // the teardown.
    window->SetListener(nullptr);
    engine.SetRenderer(nullptr);
    return status;
}

}  // namespace cubefly
