/*
 * Runs the game inside a browser page. Main mounts the stored files, and its callback reads the
 * page's options, has Open build the page, the runtime and the renderer in that order, starts the
 * game and registers the frame loop. From then on the browser calls in by two ways: FrameThunk for
 * a frame, and Bridge for pointer, visibility and context events. Both work on the one WebGame
 * held by TheGame. The renderer is the part that can come and go, with the WebGL context, while
 * the runtime and its engine stay.
 */
#include "hosts/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/GlesRenderer.h"
#include "hosts/web/WebHaptics.h"
#include "hosts/web/WebSounds.h"
#include "platform/Log.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#include "scenes/GameRuntime.h"

extern "C" {
void cubefly_audio_set_background(int background);  // platform/web/WebAudio.js
void cubefly_console_log(int error, const char* text);
void cubefly_page_failed(const char* text);
void cubefly_page_mark(const char* name);
}

namespace cubefly {

namespace {

constexpr const char* kSoundFolder = "assets/sounds";
// Where a cancelled touch comes up: on nothing, so that it taps nothing.
constexpr glm::vec2 kNowhere{-100000.0f, -100000.0f};

// The log to the browser's console: info lines as information, errors as
// warnings (they are expected failures the game gets over; the console's
// errors are kept for faults of the page itself).
class ConsoleLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        // The view need not end in a zero byte, so the text is copied into a string whose c_str
        // the page can read.
        const std::string line = "[" + std::string(LogLevelName(level)) + "] " + std::string(text);
        cubefly_console_log(level == LogLevel::Error ? 1 : 0, line.c_str());
    }
};

// The log is given this object's address, so it has to be a static that outlasts Main.
ConsoleLogSink& Console() {
    static ConsoleLogSink sink;
    return sink;
}

// The one game of the page; it lives until the page goes.
std::unique_ptr<WebGame>& TheGame() {
    static std::unique_ptr<WebGame> game;
    return game;
}

}  // namespace

// Pointer events are queued in the engine's input, while visibility and context changes act on the
// game at once. It holds a plain reference, so the destructor takes it off the page before
// anything is torn down.
class WebGame::Bridge final : public WebPageListener {
public:
    explicit Bridge(WebGame& game) : game_(game) {}

    void OnPointerDown(const glm::vec2& position) override {
        game_.GetEngine().Input().QueueDown(position);
    }
    void OnPointerMove(const glm::vec2& position) override {
        game_.GetEngine().Input().QueueMove(position);
    }
    void OnPointerUp(const glm::vec2& position) override {
        game_.GetEngine().Input().QueueUp(position);
    }
    void OnPointerCancel() override { game_.GetEngine().Input().QueueUp(kNowhere); }
    void OnBackground(bool background) override { game_.SetBackground(background); }
    void OnContextLost() override { game_.LoseContext(); }
    void OnContextRestored() override { game_.RestoreContext(); }

private:
    WebGame& game_;
};

void WebGame::Main() {
    Log::SetStderrEnabled(false);
    Log::AddSink(&Console());
    // The game is built in the callback because its files have to be in place before the runtime
    // opens the data folder.
    WebStorage::Mount(kDataFolder, [](const std::string&) {
        // A storage that could not be read was logged; the game runs on empty files.
        const WebOptionsResult parsed = WebOptionsParser::Parse(WebOptionsParser::PageQuery());
        if (!parsed.error.empty()) {
            Log::Error("Page option ignored: " + parsed.error);
        }
        std::string error;
        // Stored before the loop starts: the loop keeps a raw pointer to the game, so the owner
        // must not let go of it while frames run.
        TheGame() = Open(parsed.options, error);
        if (!TheGame()) {
            Log::Error(error);
            cubefly_page_failed(error.c_str());
            return;
        }
        TheGame()->runtime_->Start();
        // A rate of 0 means the browser's animation frames, and false lets this call return
        // instead of simulating an endless loop. The loop starts at one frame per refresh, which
        // is what pacing_ = 1 records.
        emscripten_set_main_loop_arg(&WebGame::FrameThunk, TheGame().get(), 0, false);
    });
}

std::unique_ptr<WebGame> WebGame::Open(const WebOptions& options, std::string& error) {
    const std::filesystem::path resources = kResourceFolder;
    // Missing sounds are logged and not fatal; the game then starts without them.
    if (std::string sounds = WriteSynthesisedSounds(resources / kSoundFolder); !sounds.empty()) {
        Log::Error("The sound effects could not be made: " + sounds);
    }
    // On the heap from the start, because Bridge keeps a reference that must stay good after the
    // pointer is returned. Each early return below destroys a half-built game, which is why the
    // destructor checks its parts.
    auto game = std::unique_ptr<WebGame>(new WebGame());
    // Comes first: the runtime needs the framebuffer's size, and the renderer needs the page's
    // WebGL context.
    game->page_ = WebPage::Open(kCanvas, error);
    if (!game->page_) {
        return nullptr;
    }
    const glm::ivec2 size = game->page_->GetFramebufferSize();

    GameRuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = kDataFolder;
    runtimeOptions.resourceRoot = resources;
    runtimeOptions.seed = options.seed;
    runtimeOptions.screenSize = size;
    runtimeOptions.services.haptics = std::make_unique<WebHaptics>();
    game->runtime_ = std::make_unique<GameRuntime>(std::move(runtimeOptions));
    if (!game->runtime_->GetPlatform().Data().IsUsable()) {
        error = "The game's data folder could not be made in the browser";
        return nullptr;
    }
    if (!game->runtime_->IsReady()) {
        error = "The game cannot start: its scene settings could not be read";
        return nullptr;
    }
    Log::Info(std::string(kStartedLog) + GlesRenderer::DescribeContext());
    game->renderer_ = std::make_unique<GlesRenderer>();
    if (!game->renderer_->IsReady()) {
        error = "The renderer could not be set up on this browser's WebGL";
        return nullptr;
    }
    // What the canvas shows already is not drawn again: an idle screen costs
    // the game's step alone (the browser keeps showing a canvas not drawn to).
    game->skipUnchanged_ = !options.drawEveryFrame;
    game->renderer_->SetSkipUnchanged(game->skipUnchanged_);
    Engine& engine = game->GetEngine();
    engine.SetScreenSize(size.x, size.y);
    engine.SetRenderer(game->renderer_.get());
    game->bridge_ = std::make_unique<Bridge>(*game);
    game->page_->SetListener(game->bridge_.get());
    // A page that is already hidden goes through the same pause as one hidden later.
    if (game->page_->IsHidden()) {
        game->SetBackground(true);
    }
    return game;
}

// Callbacks are cut off first, then the engine lets go of the renderer before it is freed. The
// renderer goes while the page still exists. GetEngine needs runtime_, which is null when Open
// failed early.
WebGame::~WebGame() {
    if (page_) {
        page_->SetListener(nullptr);
    }
    if (runtime_) {
        GetEngine().SetRenderer(nullptr);
    }
    renderer_.reset();
    runtime_.reset();
    bridge_.reset();
    page_.reset();
}

Engine& WebGame::GetEngine() {
    return runtime_->GetEngine();
}

void WebGame::FrameThunk(void* game) {
    static_cast<WebGame*>(game)->Frame();
}

void WebGame::Frame() {
    Engine& engine = GetEngine();
    if (engine.IsApplicationPaused()) {
        return;
    }
    // Fitted before the step, so that the step already works with the new size.
    if (page_->Fit()) {
        const glm::ivec2 size = page_->GetFramebufferSize();
        engine.SetScreenSize(size.x, size.y);
    }
    Device& device = runtime_->GetPlatform().GetDevice();
    page_->SetKeepAwake(device.GetScreenSleepTimeout() == Device::kNeverSleep);
    engine.Step(clock_.Tick(WebPage::Now()));
    // Steps made without a renderer show nothing, so they do not count as the first frame.
    if (!firstFrameMarked_ && renderer_) {
        firstFrameMarked_ = true;
        cubefly_page_mark(kFirstFrameMark);
    }
    // After the step, so that an interval the game has just changed holds from the next frame.
    ApplyPacing();
}

// Calls the browser only on a change. An interval of 2 runs the loop on every second refresh.
void WebGame::ApplyPacing() {
    const int interval = runtime_->GetPlatform().GetDevice().GetVSyncInterval();
    if (interval != pacing_) {
        pacing_ = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
}

void WebGame::SetBackground(bool background) {
    Engine& engine = GetEngine();
    // A repeated report changes nothing, so the pause and the sync are not run twice.
    if (background == engine.IsApplicationPaused()) {
        return;
    }
    if (background) {
        Log::Info(kHiddenLog);
        // Hearing the pause, the game saves what it keeps (the cache file).
        engine.SetApplicationPaused(true);
        cubefly_audio_set_background(1);
        emscripten_pause_main_loop();
        // Has to follow the pause, during which the game writes the files that this sync stores.
        WebStorage::SyncNow();
        return;
    }
    Log::Info(kShownLog);
    // Without the reset, the first step after the return would be handed the whole time the page
    // was hidden.
    clock_.Reset();
    if (renderer_) {
        renderer_->Invalidate();  // drawn afresh, whatever the browser kept
    }
    cubefly_audio_set_background(0);
    engine.SetApplicationPaused(false);
    emscripten_resume_main_loop();
}

void WebGame::LoseContext() {
    Log::Info(kContextLostLog);
    // The engine drops its pointer before the renderer is freed. Until RestoreContext succeeds,
    // frames still step the game but have no renderer.
    GetEngine().SetRenderer(nullptr);
    // Its GL objects went with the context; deleting them now does nothing.
    renderer_.reset();
}

void WebGame::RestoreContext() {
    // Built and checked before it is installed; on failure renderer_ stays null and the game goes
    // on undrawn. The skip setting belongs to the renderer object, so it is set again on the new
    // one.
    auto renderer = std::make_unique<GlesRenderer>();
    if (!renderer->IsReady()) {
        Log::Error("The renderer could not be set up again on the restored context");
        return;
    }
    renderer->SetSkipUnchanged(skipUnchanged_);
    renderer_ = std::move(renderer);
    GetEngine().SetRenderer(renderer_.get());
    Log::Info(kContextRestoredLog);
}

}  // namespace cubefly
