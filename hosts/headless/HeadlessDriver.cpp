/*
 * Runs the game without a window from a timed script and writes what happens as JSON lines.
 * RunHeadless reads options and script, builds a GameRuntime with silent audio, traced haptics and
 * game-time HTTP, then lets Driver step fixed frames up to each command's time and carry it out.
 * Each frame ends in Observe, which reports scene changes and panels shown or hidden. Records from
 * the log, sounds, ads, analytics and Driver all meet in Trace::Emit, which stamps them with the
 * time. Trace is built before the runtime and destroyed after it, so log lines from setup and
 * teardown are kept.
 */
#include "hosts/headless/HeadlessDriver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RunTrace.h"
#include "engine/render/OffscreenPicture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "hosts/common/HostOptions.h"
#include "hosts/headless/HeadlessHttp.h"
#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/HeadlessScript.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "screens/ColorPanel.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"

namespace cubefly {

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kUsage = HostOptions::kUsageExitCode;

// Writes the trace: one JSON object a line, "t" with three decimals first.
// It takes log lines from before the engine exists (at game time 0) and after
// it has gone (at the last game time).
class Trace final : public LogSink, public RunTrace {
public:
    explicit Trace(std::FILE* out) : out_(out) {}

    // The engine whose time stamps the lines; null: the time stays where it is.
    void FollowTime(Engine* engine) {
        // Time() is read before engine_ changes, so on null the last engine's time is kept: an
        // engine at 12.5 leaves later lines stamped 12.500. Detaching has to come before the
        // engine is destroyed, as Time() calls into it.
        time_ = Time();
        engine_ = engine;
    }

    void Sound(std::string_view name, float volume) override {
        Emit(ordered_json{{"kind", "sound"}, {"name", std::string(name)}, {"volume", volume}});
    }

    void AdCall(std::string_view format, std::string_view operation,
                std::string_view answer) override {
        ordered_json record{
            {"kind", "ad"}, {"format", std::string(format)}, {"operation", std::string(operation)}};
        if (answer.empty()) {
            record["asked"] = true;
        } else {
            record["answer"] = std::string(answer);
        }
        Emit(record);
    }

    void Write(LogLevel level, std::string_view text) override {
        ordered_json record;
        record["kind"] = "log";
        record["level"] = LogLevelName(level);
        record["text"] = std::string(text);
        Emit(record);
    }

    // Puts the time in front by writing its own opening brace and skipping the one in body: at 1.5
    // s, {"kind":"sound"} becomes {"t":1.500,"kind":"sound"}. The record has to be an object with
    // at least one key; an empty one would leave a comma before the closing brace.
    void Emit(const ordered_json& record) {
        const std::string body = record.dump();
        std::fprintf(out_, "{\"t\":%s,%s\n", fmt::format("{:.3f}", Time()).c_str(),
                     body.c_str() + 1);
    }

private:
    double Time() const { return engine_ != nullptr ? engine_->Time() : time_; }

    std::FILE* out_;
    Engine* engine_ = nullptr;
    double time_ = 0.0;
};

// The phone's vibration motor, as the trace tells of it.
class TracedHaptics final : public Haptics {
public:
    explicit TracedHaptics(Trace& trace) : trace_(trace) {}

    // Answers true though there is no motor, so that code which asks first still gets to Vibrate
    // and into the trace.
    bool HasVibrator() const override { return true; }
    void Vibrate(int milliseconds) override {
        trace_.Emit(ordered_json{{"kind", "vibrate"}, {"ms", milliseconds}});
    }

private:
    Trace& trace_;
};

// The trace and HTTP follow the engine's time while this lives; for the
// runtime's teardown after it, the time stays at the last frame's.
class FollowGameTime {
public:
    FollowGameTime(Engine& engine, Trace& trace, HeadlessHttpClient& http)
        : engine_(engine), trace_(trace), http_(http) {
        trace_.FollowTime(&engine_);
        http_.SetGameClock([&engine] { return engine.Time(); });
    }
    ~FollowGameTime() {
        trace_.FollowTime(nullptr);
        // The time is copied into the clock, so the clock still answers once the engine is gone.
        http_.SetGameClock([last = engine_.Time()] { return last; });
    }
    FollowGameTime(const FollowGameTime&) = delete;
    FollowGameTime& operator=(const FollowGameTime&) = delete;

private:
    Engine& engine_;
    Trace& trace_;
    HeadlessHttpClient& http_;
};

// The words a player reads on a node (icons left out).
std::vector<std::string> LabelsUnder(const Node& node) {
    std::vector<Text*> texts;
    node.GetComponentsInChildren<Text>(texts);
    const auto icons = Font::Load(Font::kIconPath);
    std::vector<std::string> labels;
    for (const Text* text : texts) {
        // Icons are told by their font, compared with the one loaded from kIconPath, not by their
        // characters.
        if (text->IsEnabled() && !text->GetText().empty() && text->GetFont() != icons) {
            labels.push_back(text->GetText());
        }
    }
    return labels;
}

// The panels and popups whose showing and hiding the trace reports.
std::vector<Node*> WatchedNodes(Engine& engine) {
    // Collected afresh on each call, so no node pointer is kept across frames or a scene change.
    // Without a GameManager only the children of UIManager are listed.
    std::vector<Node*> nodes;
    if (GameManager* game = GameManager::Instance()) {
        PlayPanel& play = PlayPanelOf(*game);
        for (Component* panel : std::initializer_list<Component*>{
                 &StartPanelOf(*game), &play, &EndPanelOf(*game), play.colorPanel}) {
            if (panel != nullptr) {
                nodes.push_back(&panel->GetNode());
            }
        }
    }
    if (Node* manager = engine.GetPersistentScene().FindRoot("UIManager")) {
        for (size_t i = 0; i < manager->GetChildCount(); ++i) {
            nodes.push_back(manager->GetChild(i));
        }
    }
    return nodes;
}

// Carries out script commands on the runtime. Stepping goes through Frame, also for the frames
// that ScriptedPlayer asks for through its callback, so changes in the middle of an input are
// traced too. The callback holds this, so a Driver must stay where it was built; runtime_ must
// stay declared before player_, whose initialiser already uses it.
class Driver {
public:
    Driver(GameRuntime& runtime, Trace& trace, float dt)
        : runtime_(runtime), trace_(trace), dt_(dt), player_(GetEngine(), [this] { Frame(); }) {}

    Engine& GetEngine() { return runtime_.GetEngine(); }

    void Frame() {
        runtime_.Step(dt_);
        Observe();
    }

    // Carries out one command; returns an error text for a command that cannot run.
    std::string Run(const ScriptCommand& command) {
        // The numbers and the name are read without a check: the script parser has already refused
        // a tap without two numbers or a drag without four or five.
        switch (command.kind) {
            case ScriptCommand::Kind::Tap:
                player_.Tap({command.numbers[0], command.numbers[1]});
                return {};
            case ScriptCommand::Kind::Drag:
                player_.Drag({command.numbers[0], command.numbers[1]},
                             {command.numbers[2], command.numbers[3]},
                             command.numbers.size() > 4 ? DragSteps(command.numbers[4]) : 10);
                return {};
            case ScriptCommand::Kind::TapCube: {
                // Only a whole number from 0 names a cube.
                const float index = command.numbers[0];
                // Written as a negated test so that NaN fails too. 2.5 is refused because its
                // floor is 2, and the bound of 1e6 keeps the cast to size_t in range.
                if (!(index >= 0.0f && index < 1e6f && index == std::floor(index))) {
                    return fmt::format("there is no cube {}", index);
                }
                return player_.TapCube(static_cast<size_t>(index));
            }
            case ScriptCommand::Kind::Press:
                return player_.Press(command.name);
            case ScriptCommand::Kind::Background:
            case ScriptCommand::Kind::Foreground:
                GetEngine().SetApplicationPaused(command.kind == ScriptCommand::Kind::Background);
                return {};
            case ScriptCommand::Kind::State:
                EmitState();
                return {};
            case ScriptCommand::Kind::Screenshot:
                return TakeScreenshot(command.name);
            // RunHeadless leaves its loop on Quit before it calls Run, so this case only completes
            // the switch.
            case ScriptCommand::Kind::Quit:
                return {};
        }
        return {};
    }

    // Joins the attempt, the stored preferences and the visible nodes with their labels in one
    // record. Without a GameManager the attempt key is left out rather than written as null.
    // Unlike Observe it tells all watched nodes visible now, changed or not, and leaves shown_
    // alone.
    void EmitState() {
        ordered_json record;
        record["kind"] = "state";
        if (GameManager* game = GameManager::Instance()) {
            ordered_json attempt;
            attempt["gameState"] = static_cast<int>(game->GetGameState());
            attempt["endState"] = static_cast<int>(game->GetEndGameState());
            attempt["level"] = game->GetCurrentLevel();
            attempt["randomMode"] = game->IsRandomMode();
            attempt["hardMode"] = game->IsHardMode();
            attempt["errorsLeft"] = game->GetInvalidMoveLimit();
            attempt["remainTime"] = std::round(game->GetRemainTime() * 1000.0f) / 1000.0f;
            attempt["score"] = game->GetScore();
            attempt["moves"] = game->GetMoveCount();
            attempt["cubesLeft"] = game->GetCubesLeft();
            attempt["touchDisabled"] = game->IsTouchDisabled();
            record["attempt"] = attempt;
        }
        // Starts as an empty object because a default JSON value would be written as null when no
        // preference is stored.
        ordered_json prefs = ordered_json::object();
        for (const auto& [key, value] : runtime_.GetPlatform().Prefs().Values()) {
            prefs[key] = value;
        }
        record["prefs"] = prefs;
        ordered_json shown = ordered_json::array();
        for (Node* node : WatchedNodes(GetEngine())) {
            if (node->IsActiveInHierarchy()) {
                shown.push_back({{"node", node->GetName()}, {"labels", LabelsUnder(*node)}});
            }
        }
        record["shown"] = shown;
        trace_.Emit(record);
    }

    // The frame as it is now, drawn as the window would draw it at the run's
    // screen size, on a surface of its own; the game is not stepped for it.
    std::string TakeScreenshot(const std::string& file) {
        const std::string error = pictures_.Write(GetEngine(), file);
        if (!error.empty()) {
            return error;
        }
        const glm::ivec2 size = GetEngine().GetScreenSize();
        trace_.Emit(ordered_json{
            {"kind", "screenshot"}, {"file", file}, {"width", size.x}, {"height", size.y}});
        return {};
    }

private:
    // Compares each watched node with the state last kept in shown_ and reports only differences.
    // A node hidden at first sight is noted silently; if it shows at frame 40, one record with its
    // labels follows, and none at 41 while it stays. Labels that change on a visible node are not
    // reported here.
    void Observe() {
        const std::string scene = GetEngine().GetActiveScene().GetName();
        if (scene != scene_) {
            scene_ = scene;
            trace_.Emit(ordered_json{{"kind", "scene"}, {"name", scene}});
            // Forgotten so that the new scene's nodes count as first seen: those visible in the
            // next frame are reported, even if they were already visible in the old scene.
            shown_.clear();
            return;  // a new scene settles in its first frame
        }
        for (Node* node : WatchedNodes(GetEngine())) {
            const bool active = node->IsActiveInHierarchy();
            const auto it = shown_.find(node->GetName());
            if (it != shown_.end() && it->second == active) {
                continue;
            }
            const bool first = it == shown_.end();
            shown_[node->GetName()] = active;
            if (first && !active) {
                continue;  // hidden from the start: nothing to tell
            }
            ordered_json record{{"kind", "ui"}, {"node", node->GetName()}, {"shown", active}};
            if (active) {
                record["labels"] = LabelsUnder(*node);
            }
            trace_.Emit(record);
        }
    }

    // A drag's moves as written; fewer than one (or no number) is one.
    static int DragSteps(float steps) {
        // The fraction is dropped, so 4.7 gives 4 moves; the cap at 1e6 keeps the cast to int in
        // range.
        return steps >= 1.0f ? static_cast<int>(std::min(steps, 1e6f)) : 1;
    }

    GameRuntime& runtime_;
    Trace& trace_;
    float dt_;
    ScriptedPlayer player_;
    std::string scene_;
    std::map<std::string, bool> shown_;
    OffscreenPicture pictures_;
};

}  // namespace

// Options and script are checked before a data folder is made or the trace file opened, so a
// mistake in either leaves nothing behind on disk.
int RunHeadless(int argc, char** argv) {
    const HeadlessOptionsResult parsed = ParseHeadlessOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "cubefly: %s\n%sTry 'cubefly --headless --help' for the options.\n",
                     parsed.error.c_str(), HeadlessSynopsis("cubefly").c_str());
        return kUsage;
    }
    const std::optional<HeadlessOptions>& options = parsed.options;
    if (options->help) {
        std::fputs(HeadlessUsage(argc > 0 ? argv[0] : "cubefly").c_str(), stdout);
        return 0;
    }
    ScriptResult script;
    if (!options->script.empty()) {
        std::ifstream in(options->script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cubefly: cannot read the script %s\n", options->script.c_str());
            return kUsage;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = ParseHeadlessScript(text.str());
        if (!script.error.empty()) {
            std::fprintf(stderr, "cubefly: %s: %s\n", options->script.c_str(),
                         script.error.c_str());
            return kUsage;
        }
    }
    // A fresh data folder unless one is named; it goes with the run.
    fs::path dataDir = options->dataDir;
    fs::path scratch;
    if (dataDir.empty()) {
        // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards
        // holds the folder's name.
        std::string pattern = (fs::temp_directory_path() / "cubefly-headless-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cubefly: cannot make a data folder\n");
            return 1;
        }
        // scratch is set only for a folder made here, and only scratch is removed at the end, so a
        // folder named with --data-dir is kept.
        scratch = dataDir = pattern;
    }
    std::FILE* out = stdout;
    if (!options->trace.empty()) {
        out = std::fopen(options->trace.c_str(), "w");
        if (out == nullptr) {
            std::fprintf(stderr, "cubefly: cannot write the trace %s\n", options->trace.c_str());
            return kUsage;
        }
    }
    int status = 0;
    {
        // The block is there for its end: the runtime, the log sink and the trace are destroyed at
        // its close, in that order, before the trace file is closed and the scratch folder
        // removed.
        Log::SetStderrEnabled(false);
        // Attached first: what goes wrong while the game is set up is in the trace too.
        Trace trace(out);
        ScopedLogSink sink(trace);
        GameRuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = dataDir;
        runtimeOptions.settingsFile = options->settings;
        runtimeOptions.seed = options->seed.value_or(1);
        runtimeOptions.screenSize = {options->width, options->height};
        runtimeOptions.logToFile = false;
        runtimeOptions.services.audio.output = AudioSettings::Output::Silent;
        runtimeOptions.services.waitForBackgroundWork = true;  // the same trace on every machine
        runtimeOptions.services.haptics = std::make_unique<TracedHaptics>(trace);
        auto http = MakeHeadlessHttpClient(runtimeOptions.services.http, options->httpLatency);
        // Taken before the move: the runtime's services own the client from then on.
        HeadlessHttpClient& httpClient = *http;
        runtimeOptions.services.httpClient = std::move(http);
        GameRuntime runtime(std::move(runtimeOptions));
        // Declared after runtime, so it is destroyed first and can still read the engine's time
        // for the last stamp.
        const FollowGameTime gameTime(runtime.GetEngine(), trace, httpClient);
        runtime.Context().SetTrace(&trace);
        // An address the game opens is told, never handed to the machine's handler.
        runtime.GetPlatform().GetDevice().SetUrlOpener([&trace](std::string_view url) {
            trace.Emit(ordered_json{{"kind", "open"}, {"url", std::string(url)}});
            return true;
        });
        runtime.GetAnalytics().SetListener([&trace](const AnalyticsEvent& event) {
            ordered_json params = ordered_json::array();
            for (const auto& parameter : event.parameters) {
                ordered_json entry{{"name", parameter.name}, {"kind", parameter.KindName()}};
                std::visit([&entry](const auto& value) { entry["value"] = value; },
                           parameter.value);
                params.push_back(entry);
            }
            trace.Emit(
                ordered_json{{"kind", "analytics"}, {"event", event.name}, {"params", params}});
        });
        if (!runtime.IsReady()) {
            std::fprintf(stderr, "cubefly: the game cannot start: %s\n",
                         Log::Clean(runtime.SettingsError()).c_str());
            status = 1;
        } else {
            runtime.Start();
            Driver driver(runtime, trace, 1.0f / static_cast<float>(options->fps));
            const double until = options->until.value_or(std::numeric_limits<double>::infinity());
            // Half a frame of tolerance makes a command run at the frame nearest its time. At 60
            // frames a second a command at 0.02 runs after one frame: 0 + 0.0083 is below 0.02,
            // but 0.0167 + 0.0083 is not. It also keeps rounding in the summed frame time from
            // adding a frame.
            const double halfFrame = 0.5 / options->fps;
            for (const ScriptCommand& command : script.commands) {
                if (command.time > until) {
                    break;
                }
                // If earlier input has already carried the game past this time, no frame is
                // stepped and the command runs at once.
                while (driver.GetEngine().Time() + halfFrame < command.time) {
                    driver.Frame();
                }
                if (command.kind == ScriptCommand::Kind::Quit) {
                    break;
                }
                const std::string problem = driver.Run(command);
                if (!problem.empty()) {
                    std::fprintf(stderr, "cubefly: %s: line %d: %s\n", options->script.c_str(),
                                 command.line, problem.c_str());
                    status = kUsage;
                    break;
                }
            }
            // Skipped after a failed command, so that run ends where it failed. A command later
            // than the limit is not played, but the game still runs up to the limit.
            if (status == 0 && options->until) {
                while (driver.GetEngine().Time() + halfFrame < until) {
                    driver.Frame();
                }
            }
        }
        // These hooks come off before the runtime is torn down, so sounds, ads, analytics and
        // opened addresses are no longer traced, while log lines still arrive through sink.
        runtime.Context().SetTrace(nullptr);
        runtime.GetAnalytics().SetListener({});
        runtime.GetPlatform().GetDevice().SetUrlOpener([](std::string_view) { return false; });
    }
    if (out != stdout) {
        std::fclose(out);
    }
    if (!scratch.empty()) {
        // Taking an error_code keeps remove_all from throwing, so a failed clean-up does not
        // change the exit status.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    return status;
}

}  // namespace cubefly
