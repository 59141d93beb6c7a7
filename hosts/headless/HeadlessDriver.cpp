#include "hosts/headless/HeadlessDriver.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessScript.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "platform/Log.h"
#include "engine/RunTrace.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "screens/ColorPanel.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"

namespace cubefly {

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kUsage = 2;
constexpr const char* kUsageText =
    "usage: cubefly --headless [--data-dir DIR] [--settings FILE] [--seed N] [--fps N]\n"
    "                          [--screen WxH] [--until SECONDS] [--trace FILE] [SCRIPT]\n";

struct HeadlessOptions {
    fs::path dataDir;
    fs::path settings;
    std::optional<uint64_t> seed;
    int fps = 60;
    int width = 1080;
    int height = 1920;
    std::optional<double> until;
    fs::path trace;
    fs::path script;
};

template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && ptr == text.data() + text.size();
}

std::optional<HeadlessOptions> ParseOptions(int argc, char** argv, std::string& error) {
    HeadlessOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            continue;
        }
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--data-dir" || arg == "--settings" || arg == "--trace") {
            const auto v = value();
            if (!v) {
                return std::nullopt;
            }
            (arg == "--data-dir" ? options.dataDir : arg == "--settings" ? options.settings
                                                                          : options.trace) = *v;
        } else if (arg == "--seed") {
            const auto v = value();
            uint64_t seed = 0;
            if (!v || !ParseWhole(*v, seed)) {
                error = error.empty() ? "--seed needs a whole number" : error;
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--fps") {
            const auto v = value();
            if (!v || !ParseWhole(*v, options.fps) || options.fps < 1 || options.fps > 1000) {
                error = error.empty() ? "--fps needs a whole number from 1 to 1000" : error;
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            const auto v = value();
            const size_t x = v ? v->find('x') : std::string::npos;
            if (!v || x == std::string::npos || !ParseWhole(v->substr(0, x), options.width) ||
                !ParseWhole(v->substr(x + 1), options.height) || options.width < 1 ||
                options.height < 1) {
                error = error.empty() ? "--screen needs WIDTHxHEIGHT, e.g. 1080x1920" : error;
                return std::nullopt;
            }
        } else if (arg == "--until") {
            const auto v = value();
            double until = 0.0;
            if (!v || !ParseWhole(*v, until) || until < 0.0) {
                error = error.empty() ? "--until needs seconds" : error;
                return std::nullopt;
            }
            options.until = until;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            error = "more than one script: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

// Writes the trace: one JSON object a line, "t" with three decimals first.
class Trace final : public LogSink, public RunTrace {
public:
    Trace(std::FILE* out, Engine& engine) : out_(out), engine_(engine) {}

    void Sound(std::string_view name, float volume) override {
        Emit(ordered_json{{"kind", "sound"}, {"name", std::string(name)}, {"volume", volume}});
    }

    void AdCall(std::string_view format, std::string_view operation,
                std::string_view answer) override {
        ordered_json record{{"kind", "ad"},
                            {"format", std::string(format)},
                            {"operation", std::string(operation)}};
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

    void Emit(const ordered_json& record) {
        const std::string body = record.dump();
        std::fprintf(out_, "{\"t\":%s,%s\n", fmt::format("{:.3f}", engine_.Time()).c_str(),
                     body.c_str() + 1);
    }

private:
    std::FILE* out_;
    Engine& engine_;
};

// The words a player reads on a node (icons left out).
std::vector<std::string> LabelsUnder(const Node& node) {
    std::vector<Text*> texts;
    node.GetComponentsInChildren<Text>(texts);
    const auto icons = Font::Load(Font::kIconPath);
    std::vector<std::string> labels;
    for (const Text* text : texts) {
        if (text->IsEnabled() && !text->GetText().empty() && text->GetFont() != icons) {
            labels.push_back(text->GetText());
        }
    }
    return labels;
}

// The panels and popups whose showing and hiding the trace reports.
std::vector<Node*> WatchedNodes(Engine& engine) {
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

class Driver {
public:
    Driver(GameRuntime& runtime, Trace& trace, float dt) : runtime_(runtime), trace_(trace), dt_(dt) {}

    Engine& GetEngine() { return runtime_.GetEngine(); }

    void Frame() {
        runtime_.Step(dt_);
        Observe();
    }

    // Carries out one command; returns an error text for a command that cannot run.
    std::string Run(const ScriptCommand& command) {
        PointerInput& input = GetEngine().Input();
        switch (command.kind) {
            case ScriptCommand::Kind::Tap: {
                const glm::vec2 point(command.numbers[0], command.numbers[1]);
                input.QueueDown(point);
                input.QueueUp(point);
                Frame();
                return {};
            }
            case ScriptCommand::Kind::Drag: {
                const glm::vec2 from(command.numbers[0], command.numbers[1]);
                const glm::vec2 to(command.numbers[2], command.numbers[3]);
                const int steps = command.numbers.size() > 4
                                      ? std::max(1, static_cast<int>(command.numbers[4]))
                                      : 10;
                input.QueueDown(from);
                Frame();
                for (int i = 1; i <= steps; ++i) {
                    input.QueueMove(from + (to - from) * (static_cast<float>(i) / steps));
                    Frame();
                }
                input.QueueUp(to);
                Frame();
                return {};
            }
            case ScriptCommand::Kind::TapCube: {
                GameManager* game = GameManager::Instance();
                const auto index = static_cast<size_t>(command.numbers[0]);
                if (game == nullptr || game->camera3d == nullptr ||
                    index >= game->GetAllCubes().size() || command.numbers[0] < 0) {
                    return "there is no cube " + std::to_string(static_cast<int>(command.numbers[0]));
                }
                const glm::vec3 centre = game->GetAllCubes()[index]->GetNode().GetPosition();
                const glm::vec2 point(game->camera3d->WorldToScreenPoint(centre));
                input.QueueDown(point);
                input.QueueUp(point);
                Frame();
                return {};
            }
            case ScriptCommand::Kind::Press: {
                Node* button = Button::FindActive(GetEngine(), command.name);
                const auto area = button != nullptr ? RectLayout::ScreenArea(*button) : std::nullopt;
                if (!area) {
                    return "no active button " + command.name;
                }
                input.QueueDown(area->Center());
                input.QueueUp(area->Center());
                Frame();
                return {};
            }
            case ScriptCommand::Kind::Background:
            case ScriptCommand::Kind::Foreground:
                GetEngine().SetApplicationPaused(command.kind == ScriptCommand::Kind::Background);
                return {};
            case ScriptCommand::Kind::State:
                EmitState();
                return {};
            case ScriptCommand::Kind::Quit:
                return {};
        }
        return {};
    }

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

private:
    void Observe() {
        const std::string scene = GetEngine().GetActiveScene().GetName();
        if (scene != scene_) {
            scene_ = scene;
            trace_.Emit(ordered_json{{"kind", "scene"}, {"name", scene}});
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

    GameRuntime& runtime_;
    Trace& trace_;
    float dt_;
    std::string scene_;
    std::map<std::string, bool> shown_;
};

}  // namespace

int RunHeadless(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "cubefly: %s\n%s", error.c_str(), kUsageText);
        return kUsage;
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
            std::fprintf(stderr, "cubefly: %s: %s\n", options->script.c_str(), script.error.c_str());
            return kUsage;
        }
    }
    // A fresh data folder unless one is named; it goes with the run.
    fs::path dataDir = options->dataDir;
    fs::path scratch;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "cubefly-headless-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cubefly: cannot make a data folder\n");
            return 1;
        }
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
        Log::SetStderrEnabled(false);
        GameRuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = dataDir;
        runtimeOptions.settingsFile = options->settings;
        runtimeOptions.seed = options->seed.value_or(1);
        runtimeOptions.screenSize = {options->width, options->height};
        runtimeOptions.logToFile = false;
        runtimeOptions.services.audio.output = AudioSettings::Output::Silent;
        GameRuntime runtime(std::move(runtimeOptions));
        Trace trace(out, runtime.GetEngine());
        ScopedLogSink sink(trace);
        runtime.Context().SetTrace(&trace);
        runtime.GetAnalytics().SetListener([&trace](const AnalyticsEvent& event) {
            ordered_json params = ordered_json::array();
            for (const auto& parameter : event.parameters) {
                ordered_json entry{{"name", parameter.name}, {"kind", parameter.KindName()}};
                std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
                params.push_back(entry);
            }
            trace.Emit(ordered_json{{"kind", "analytics"}, {"event", event.name}, {"params", params}});
        });
        if (!runtime.IsReady()) {
            status = 1;
        } else {
            runtime.Start();
            Driver driver(runtime, trace, 1.0f / static_cast<float>(options->fps));
            const double until = options->until.value_or(std::numeric_limits<double>::infinity());
            const double halfFrame = 0.5 / options->fps;
            for (const ScriptCommand& command : script.commands) {
                if (command.time > until) {
                    break;
                }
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
            if (status == 0 && options->until) {
                while (driver.GetEngine().Time() + halfFrame < until) {
                    driver.Frame();
                }
            }
        }
        runtime.Context().SetTrace(nullptr);
        runtime.GetAnalytics().SetListener({});
    }
    if (out != stdout) {
        std::fclose(out);
    }
    if (!scratch.empty()) {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    return status;
}

}  // namespace cubefly
