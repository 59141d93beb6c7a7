// cubefly-tour: plays the shipped game the way a player would, through every
// screen and popup, and writes a picture of each into a folder (the README's
// screenshots are made with it). The game runs as the headless host runs it,
// on a fixed frame time, and each picture is the frame drawn by the window's
// renderer off-screen, as the headless script's `screenshot` draws it: no
// display is needed.
//   build/rel/bin/cubefly-tour docs/screenshots
//   build/rel/bin/cubefly-tour --screen 768x1024 docs/screenshots/3x4
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "crosspromotion/CrossPromotionIcon.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/render/OffscreenPicture.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/HintManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct TourOptions {
    std::filesystem::path out;
    glm::ivec2 screen{540, 960};
};

class Tour {
public:
    // Counts what went wrong in `problems`, so that the tour can say so at its end.
    Tour(const TourOptions& options, const std::filesystem::path& data, int& problems)
        : out_(options.out), problems_(problems) {
        // The pictures show the screens: no interstitial or app-open ad over
        // them (the rewarded video and the banner stay).
        const std::filesystem::path settings = data.parent_path() / "cubefly-tour-settings.json";
        nlohmann::json ads = {{"enableInterstitial", false}, {"enableAppOpenAd", false}};
        std::FILE* file = std::fopen(settings.c_str(), "w");
        if (file != nullptr) {
            const std::string text = nlohmann::json({{"ads", MergedAds(ads)}}).dump();
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        GameRuntimeOptions runtime;
        runtime.dataDir = data;
        runtime.settingsFile = settings;
        runtime.seed = 11;
        runtime.screenSize = options.screen;
        runtime.logToFile = false;
        runtime.services.audio.output = AudioSettings::Output::Silent;
        runtime_ = std::make_unique<GameRuntime>(std::move(runtime));
    }
    bool IsReady() const { return runtime_->IsReady(); }
    void Start() { runtime_->Start(); }

    Engine& GetEngine() { return runtime_->GetEngine(); }
    GameManager* Game() { return GameManager::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime_->Step(kDt);
        }
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    bool Until(const std::function<bool()>& condition, float limit = 30.0f) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        if (!condition()) {
            std::printf("FAILED waiting %.0f s for the game\n", limit);
            ++problems_;
            return false;
        }
        return true;
    }
    void Shot(const std::string& name) {
        const std::filesystem::path file = out_ / (name + ".png");
        const std::string error = pictures_.Write(GetEngine(), file);
        std::printf("%s %s%s%s\n", error.empty() ? "wrote" : "FAILED", file.c_str(),
                    error.empty() ? "" : ": ", error.c_str());
        problems_ += error.empty() ? 0 : 1;
    }
    // The cross-promotion icon's picture is decoded off the frame thread:
    // frames with a pause each, until it has faded in (or a few seconds).
    void WaitForIcon() {
        for (int frame = 0; frame < 300; ++frame) {
            Node* node = Game() != nullptr
                             ? StartPanelOf(*Game()).GetNode().FindChild("CrossPromotionIcon")
                             : nullptr;
            auto* icon = node != nullptr ? node->GetComponent<CrossPromotionIcon>() : nullptr;
            if (icon != nullptr && icon->GetCanvasGroup()->GetAlpha() >= 1.0f) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Step();
        }
        std::printf("FAILED waiting for the cross-promotion icon\n");
        ++problems_;
    }
    void Press(const std::string& name) { Report(Player().Press(name)); }
    void TapCube(const CubeObject& cube) { Report(Player().TapCube(cube)); }

private:
    // The shipped ad settings with these keys replaced: the settings file
    // replaces whole top-level keys.
    static nlohmann::json MergedAds(const nlohmann::json& changes) {
        nlohmann::json ads = nlohmann::json::object();
        if (auto shipped = Resources::FindDefaultRoot()) {
            std::FILE* file = std::fopen((*shipped / "assets/scene.json").c_str(), "r");
            if (file != nullptr) {
                std::string text;
                char buffer[4096];
                for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
                    text.append(buffer, n);
                }
                std::fclose(file);
                ads = nlohmann::json::parse(text, nullptr, false).value("ads", ads);
            }
        }
        ads.merge_patch(changes);
        return ads;
    }
    ScriptedPlayer Player() {
        return ScriptedPlayer(GetEngine(), [this] { Step(); });
    }
    // A step that could not be played is told, and the tour goes on.
    void Report(const std::string& problem) {
        if (!problem.empty()) {
            std::printf("FAILED %s\n", problem.c_str());
            ++problems_;
        }
    }

    std::filesystem::path out_;
    int& problems_;
    std::unique_ptr<GameRuntime> runtime_;
    OffscreenPicture pictures_;
};

int Run(const TourOptions& options) {
    std::filesystem::create_directories(options.out);
    const auto data = std::filesystem::temp_directory_path() / "cubefly-tour" / "data";
    std::filesystem::remove_all(data.parent_path());
    std::filesystem::create_directories(data);
    Log::SetStderrEnabled(false);
    int problems = 0;

    // A first run: the tutorial with its hand, then its end panel.
    {
        Tour tour(options, data, problems);
        if (!tour.IsReady()) {
            return 1;
        }
        tour.Start();
        tour.Until([&] { return tour.Game() != nullptr && tour.Game()->IsGamePlaying(); });
        tour.Seconds(0.5f);
        tour.Shot("tutorial");
        for (int step = 0; step < 4; ++step) {
            tour.Until([&] { return tour.Game()->tutorialHand->IsActiveSelf(); });
            tour.TapCube(*tour.Game()->GetTargetCube());
        }
        tour.Seconds(0.6f);
        tour.Shot("level-completed");
        tour.Until([&] { return EndPanelOf(*tour.Game()).GetNode().IsActiveSelf(); });
        tour.Seconds(2.0f);
        tour.Shot("end-panel-win");
        tour.Press("NextButton");
        tour.Seconds(0.3f);
        tour.Shot("next-level");
    }
    // A returning player: the start panel, a level, the picker, the popups.
    {
        Tour tour(options, data, problems);
        tour.Start();
        tour.Until([&] { return tour.Game() != nullptr; });
        tour.Seconds(1.0f);
        tour.WaitForIcon();
        tour.Shot("start-panel");
        tour.Press("LevelsButton");
        tour.Seconds(0.4f);
        tour.Shot("level-map");
        tour.Press("LevelMapCloseButton");
        tour.Seconds(0.3f);
        tour.Press("StartButton");
        tour.Until([&] { return tour.Game()->IsGamePlaying(); });
        tour.Seconds(0.5f);
        tour.Shot("play-panel");
        tour.Press("HintButton");
        tour.Seconds(HintManager::PulsePeriod * 0.25f);  // the cube at its largest
        tour.Shot("hint");
        tour.Press("ThemeButton");
        tour.Seconds(0.3f);
        tour.Press("ColorButton");  // the first theme: the block recoloured in view
        tour.Seconds(0.3f);
        tour.Shot("theme-picker");
        tour.Press("CloseThemesButton");
        tour.Press("SettingButton");
        tour.Seconds(0.6f);
        tour.Shot("settings-popup");
        tour.Press("BatterySavingSwitch");
        tour.Seconds(0.6f);
        tour.Shot("battery-notice");
        tour.Press("OkButton");
        tour.Seconds(0.6f);
        tour.Press("BatterySavingSwitch");
        tour.Seconds(0.3f);
        tour.Press("SettingCloseButton");
        tour.Seconds(0.6f);
        tour.Press("RateButton");
        tour.Seconds(0.6f);
        tour.Shot("rate-popup");
        tour.Press("RateCloseButton");
        tour.Seconds(0.6f);
        tour.Press("ReplayButton");
        tour.Seconds(0.6f);
        tour.Shot("replay-confirm");
        tour.Press("NoButton");
        tour.Seconds(0.6f);
        tour.Press("AddErrorsButton");
        tour.Seconds(0.6f);
        tour.Shot("video-reward-popup");
        tour.Press("WatchButton");
        tour.Seconds(1.0f);
        tour.Shot("rewarded-ad");
        tour.Seconds(5.0f);
        tour.Press("Close");
        tour.Seconds(1.0f);
        tour.Press("DarkBgButton");
        tour.Seconds(0.5f);
        tour.Shot("play-panel-dark");
        tour.Press("DarkBgButton");
        tour.Seconds(0.5f);
        // The free hint's cube flown: the next hint is offered for a video.
        if (CubeObject* hinted = HintManager::Instance()->GetHintCube()) {
            tour.TapCube(*hinted);
        }
        tour.Seconds(1.0f);
        tour.Press("HintButton");
        tour.Seconds(0.6f);
        tour.Shot("hint-video-popup");
        tour.Press("HintVideoCloseButton");
        tour.Seconds(0.6f);
        tour.Press("HomeButton");
        tour.Until([&] { return tour.Game() != nullptr && !tour.Game()->IsGamePlaying(); });
        tour.Seconds(1.0f);
    }
    // Hard mode: the countdown's last ten seconds, then the time runs out: a
    // real GAME OVER.
    {
        Tour tour(options, data, problems);
        tour.Start();
        tour.Until([&] { return tour.Game() != nullptr; });
        tour.Seconds(1.0f);
        tour.WaitForIcon();
        tour.Press("HardModeSwitch");
        tour.Seconds(0.5f);
        tour.Shot("start-panel-hard-mode");
        tour.Press("StartButton");
        // The countdown runs from the end of the block's intro; a short level
        // is in its last ten seconds from the start.
        tour.Until([&] {
            return tour.Game()->IsGamePlaying() &&
                   PlayPanelOf(*tour.Game()).GetNode().IsActiveSelf();
        });
        tour.Until([&] { return tour.Game()->GetRemainTime() <= 4.0f; });
        tour.Shot("hard-mode-warning");
        tour.Until([&] { return EndPanelOf(*tour.Game()).GetNode().IsActiveSelf(); }, 30.0f);
        tour.Seconds(1.5f);
        tour.Shot("end-panel-lose");
        tour.Press("HomeButton");
        tour.Seconds(0.5f);
        tour.Press("HardModeSwitch");
        tour.Seconds(0.5f);
    }
    std::filesystem::remove_all(data.parent_path());
    if (problems > 0) {
        std::fprintf(stderr, "cubefly-tour: %d step(s) failed; see FAILED above\n", problems);
        return 1;
    }
    return 0;
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto whole = [](std::string_view part, int& value) {
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && ptr == part.data() + part.size() && value > 0 &&
               value <= 8192;
    };
    return whole(std::string_view(text).substr(0, x), size.x) &&
           whole(std::string_view(text).substr(x + 1), size.y);
}

}  // namespace
}  // namespace cubefly

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: cubefly-tour [--screen WIDTHxHEIGHT] OUTPUT_FOLDER\n";
    cubefly::TourOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screen" && i + 1 < argc) {
            if (!cubefly::ParseSize(argv[++i], options.screen)) {
                std::fprintf(stderr, "cubefly-tour: --screen wants WIDTHxHEIGHT, e.g. 540x960\n%s",
                             kUsage);
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && options.out.empty()) {
            options.out = arg;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (options.out.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    return cubefly::Run(options);
}
