#include "hosts/desktop/DesktopGame.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Screenshot.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DriverPreload.h"
#include "scenes/GameRuntime.h"

namespace cubefly {

namespace {

// How long the loop sleeps between checks while the app is in the background.
constexpr double kBackgroundWaitSeconds = 0.25;
// A frame whose game time is this close below the asked time counts as it
// (sixty steps of a float 1/60 add up to a hair under one second).
constexpr double kTimeTolerance = 1e-4;
constexpr const char* kClosedLog = "Window closed, the game ends";
// The frames a start ahead runs at most (the boot's scene requests the next).
constexpr int kAheadFrames = 4;

// Ctrl+C in a terminal, or a TERM from the system: end like a closed window.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

// Window events to the engine.
class DesktopGame::Bridge final : public WindowListener {
public:
    Bridge(Engine& engine, DesktopWindow& window, GlesRenderer& renderer, bool followBackground)
        : engine_(engine),
          window_(window),
          renderer_(renderer),
          followBackground_(followBackground) {}

    void OnPointerDown(const glm::vec2& position) override { engine_.Input().QueueDown(position); }
    void OnPointerMove(const glm::vec2& position) override { engine_.Input().QueueMove(position); }
    void OnPointerUp(const glm::vec2& position) override { engine_.Input().QueueUp(position); }
    void OnResize(int width, int height) override { engine_.SetScreenSize(width, height); }
    void OnBackground(bool background) override {
        if (followBackground_) {
            engine_.SetApplicationPaused(background);
        }
    }
    // The window's content was lost (exposed): while the game is not stepping
    // (in the background) the last state is shown again at once, else the
    // next frame is drawn even if it shows what was shown.
    void OnRefresh() override {
        renderer_.Invalidate();
        if (engine_.IsApplicationPaused() && !engine_.IsInFrame()) {
            renderer_.Render(engine_);
            window_.SwapBuffers();
        }
    }

private:
    Engine& engine_;
    DesktopWindow& window_;
    GlesRenderer& renderer_;
    bool followBackground_;
};

DesktopGame::DesktopGame(const DesktopOptions& options) : options_(options) {}

DesktopGame::~DesktopGame() {
    if (window_) {
        window_->SetListener(nullptr);
    }
    if (runtime_) {
        GetEngine().SetRenderer(nullptr);
    }
    bridge_.reset();
    renderer_.reset();
    window_.reset();
    runtime_.reset();
}

std::unique_ptr<DesktopGame> DesktopGame::Open(const DesktopOptions& options, int& status,
                                               bool startAhead) {
    status = kFailed;
    // While the game's files are read and the window system starts.
    std::jthread driver = DriverPreload::Start();
    auto game = std::unique_ptr<DesktopGame>(new DesktopGame(options));
    GameRuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.screenSize = {options.windowWidth, options.windowHeight};
    // A screenshot is the same frame on every machine.
    runtimeOptions.services.waitForBackgroundWork = options.TakesScreenshot();
    // Opening the audio device waits for the first frame to be on screen.
    runtimeOptions.services.deferAudio = true;
    game->runtime_ = std::make_unique<GameRuntime>(std::move(runtimeOptions));
    const DataDirectory& data = game->runtime_->GetPlatform().Data();
    if (!data.IsUsable()) {
        Log::Error("The data folder " + data.Root().string() + " cannot be created or written");
        status = DesktopOptionsParser::kUsageExitCode;
        return nullptr;
    }
    if (!game->runtime_->IsReady()) {
        Log::Error("The game cannot start: its scene settings could not be read");
        return nullptr;
    }

    // Nothing of the scenes' frames needs the window: they run while it opens
    // (most of the start is the display's and the driver's), and the thread
    // is joined before anything else of the game is touched, on every path
    // out of here.
    std::jthread ahead;
    if (startAhead) {
        ahead = std::jthread([ready = game.get()] { ready->StartAhead(); });
    }

    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.title = options.windowTitle;
    if (options.windowPosition) {
        settings.position =
            glm::ivec2(options.windowPosition->first, options.windowPosition->second);
    }
    std::string error;
    game->window_ = DesktopWindow::Open(settings, error);
    if (!game->window_) {
        Log::Error(error);
        return nullptr;
    }
    game->renderer_ = std::make_unique<GlesRenderer>();
    if (ahead.joinable()) {
        ahead.join();
    }
    Log::Info("Window context: " + GlesRenderer::DescribeContext());
    if (!game->renderer_->IsReady()) {
        Log::Error("The renderer could not be set up on this context");
        return nullptr;
    }

    Engine& engine = game->GetEngine();
    game->bridge_ = std::make_unique<Bridge>(engine, *game->window_, *game->renderer_,
                                             !options.TakesScreenshot());
    game->window_->SetListener(game->bridge_.get());
    const glm::ivec2 size = game->window_->GetFramebufferSize();
    engine.SetScreenSize(size.x, size.y);
    engine.SetRenderer(game->renderer_.get());
    status = 0;
    return game;
}

Engine& DesktopGame::GetEngine() {
    return runtime_->GetEngine();
}

void DesktopGame::Start() {
    if (!started_) {
        started_ = true;
        runtime_->Start();
    }
}

void DesktopGame::StartAhead() {
    Start();
    Engine& engine = GetEngine();
    FrameClock clock;
    const auto now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    for (int i = 0; i < kAheadFrames && engine.IsSceneLoadPending(); ++i) {
        engine.Step(clock.Tick(now()));
    }
}

void DesktopGame::Frame(float deltaTime) {
    window_->PollEvents();
    GetEngine().Step(deltaTime);
    Present();
}

void DesktopGame::SetRealTimeDrawing(bool on) {
    renderer_->SetSkipUnchanged(on);
    renderer_->SetPartialRedraw(on && window_->KeepBackBuffer());
}

void DesktopGame::Present() {
    const RenderStats& frame = renderer_->LastFrame();
    if (!frame.drawn) {
        return;  // the screen shows it already
    }
    window_->SwapBuffers(frame.drawnBox);
    ++presentedFrames_;
    if (!presented_) {
        presented_ = true;
        MarkStart("first-frame");
        // On a thread of its own: the frames after the first (the block's
        // first among them) do not wait for the device either.
        runtime_->GetServices().OpenDeferredAudio(true);
    }
    if (!blockPresented_ && frame.cubes > 0) {
        blockPresented_ = true;
        MarkStart("first-block");
    }
}

void DesktopGame::MarkStart(const char* what) {
    const char* file = std::getenv(kStartMarksVariable);
    if (file == nullptr || *file == '\0') {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s %.6f %ld\n", what,
                     static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9,
                     presentedFrames_);
        std::fclose(out);
    } else {
        Log::Error(std::string("Start times not written to ") + file);
    }
}

int DesktopGame::Run() {
    Start();
    return options_.TakesScreenshot() ? RunScreenshot() : RunRealTime();
}

int DesktopGame::RunScreenshot() {
    Engine& engine = GetEngine();
    window_->SetSwapInterval(0);
    while (!window_->ShouldClose()) {
        window_->PollEvents();
        engine.Step(kFixedFrameSeconds);
        if (engine.Time() + kTimeTolerance >= options_.screenshotAt) {
            const glm::ivec2 size = engine.GetScreenSize();
            const PixelImage image = Screenshot::ReadFramebuffer(size.x, size.y);
            const std::string error = ImageCodec::WritePng(options_.screenshot, image);
            if (!error.empty()) {
                Log::Error("Screenshot not written: " + error);
                return kFailed;
            }
            Log::Info("Screenshot of game time " + std::to_string(engine.Time()) + " s (" +
                      std::to_string(renderer_->LastFrame().DrawCalls()) +
                      " draw calls) written to " + options_.screenshot.string());
            return 0;
        }
        Present();
    }
    Log::Error("Window closed before the screenshot was taken");
    return kFailed;
}

int DesktopGame::RunRealTime() {
    Engine& engine = GetEngine();
    Device& device = runtime_->GetPlatform().GetDevice();
    FrameClock clock;
    FramePacer pacer;
    // What the screen shows already is not drawn again: an idle screen costs
    // the game's step alone.
    SetRealTimeDrawing(true);
    stopRequested = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!window_->ShouldClose() && stopRequested == 0) {
        if (engine.IsApplicationPaused()) {
            // Sent there before anything was shown (another window took the
            // focus at once): the window shows the game as it stands, not
            // an empty frame, until it comes back.
            if (!presented_) {
                renderer_->Render(engine);
                Present();
            }
            // Like a phone app in the background: no frames, the game waits.
            window_->WaitEvents(kBackgroundWaitSeconds);
            clock.Reset();
            pacer.Reset();
            continue;
        }
        window_->PollEvents();
        const int interval = device.GetVSyncInterval();
        window_->SetSwapInterval(interval);
        pacer.SetRate(window_->GetRefreshRate(), interval);
        engine.Step(clock.Tick(window_->GetTime()));
        const double swapStart = window_->GetTime();
        Present();
        // The programs the frames have not used yet are made in the time the
        // frame leaves before the next, one a frame, after the first is shown.
        if (presented_ && !warm_) {
            warm_ = !renderer_->WarmNext();
        }
        const double sleep = pacer.SleepAfter(swapStart, window_->GetTime());
        if (sleep > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    SetRealTimeDrawing(false);
    // Closing is the app's last trip to the background, as on a phone: what
    // is kept on going there (the cache file) is written before the end.
    if (!engine.IsApplicationPaused()) {
        engine.SetApplicationPaused(true);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    Log::Info(kClosedLog);
    return 0;
}

int DesktopGame::Main(const DesktopOptions& options) {
    int status = 0;
    const std::unique_ptr<DesktopGame> game = Open(options, status, !options.TakesScreenshot());
    return game ? game->Run() : status;
}

}  // namespace cubefly
