// cubefly-tour: plays the game in its window the way a player would, through
// every screen and popup, and writes a picture of each into a folder (the
// README's screenshots are made with it). Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/cubefly-tour docs/screenshots
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Screenshot.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "hosts/desktop/DesktopGame.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "screens/EndPanel.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Tour {
public:
    // Counts what went wrong in `problems`, so that the tour can say so at its end.
    Tour(std::filesystem::path out, std::filesystem::path data, int& problems)
        : out_(std::move(out)), problems_(problems) {
        DesktopOptions options;
        options.dataDir = std::move(data);
        options.seed = 11;
        int status = 0;
        game_ = DesktopGame::Open(options, status);
    }
    bool IsOpen() const { return game_ != nullptr; }
    void Start() { game_->Start(); }

    Engine& GetEngine() { return game_->GetEngine(); }
    GameManager* Game() { return GameManager::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game_->GetRuntime().Step(kDt);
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
        return condition();
    }
    void Shot(const std::string& name) {
        Step();  // the frame just drawn is the one read back
        const glm::ivec2 size = GetEngine().GetScreenSize();
        const auto image = Screenshot::ReadFramebuffer(size.x, size.y);
        const std::string error = ImageCodec::WritePng(out_ / (name + ".png"), image);
        std::printf("%s %s\n", error.empty() ? "wrote" : "FAILED",
                    (out_ / (name + ".png")).c_str());
        problems_ += error.empty() ? 0 : 1;
    }
    void Press(const std::string& name) { Report(Player().Press(name)); }
    void TapCube(const CubeObject& cube) { Report(Player().TapCube(cube)); }

private:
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
    std::unique_ptr<DesktopGame> game_;
};

int Run(const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    const auto data = std::filesystem::temp_directory_path() / "cubefly-tour";
    std::filesystem::remove_all(data);
    int problems = 0;

    // A first run: the tutorial with its hand, then its end panel.
    {
        Tour tour(out, data, problems);
        if (!tour.IsOpen()) {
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
        tour.Seconds(0.4f);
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
        Tour tour(out, data, problems);
        if (!tour.IsOpen()) {
            return 1;
        }
        tour.Start();
        tour.Until([&] { return tour.Game() != nullptr; });
        tour.Seconds(1.0f);
        tour.Shot("start-panel");
        tour.Press("StartButton");
        tour.Until([&] { return tour.Game()->IsGamePlaying(); });
        tour.Seconds(0.5f);
        tour.Shot("play-panel");
        tour.Press("ThemeButton");
        tour.Seconds(0.3f);
        tour.Shot("theme-picker");
        tour.Press("CloseThemesButton");
        tour.Press("SettingButton");
        tour.Seconds(0.6f);
        tour.Shot("settings-popup");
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
        // Lose the level: tap the cubes that bump until the errors run out.
        for (int taps = 0; taps < 200 && tour.Game()->GetGameState() == GameState::Playing;
             ++taps) {
            tour.Until([&] { return !tour.Game()->IsTouchDisabled(); });
            for (CubeObject* cube : tour.Game()->GetAllCubes()) {
                if (!cube->IsCompleted()) {
                    tour.TapCube(*cube);
                    break;
                }
            }
        }
        tour.Until([&] { return EndPanelOf(*tour.Game()).GetNode().IsActiveSelf(); });
        tour.Seconds(1.5f);
        tour.Shot("end-panel-lose");
    }
    std::filesystem::remove_all(data);
    if (problems > 0) {
        std::fprintf(stderr, "cubefly-tour: %d step(s) failed; see FAILED above\n", problems);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace cubefly

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cubefly-tour OUTPUT_FOLDER\n");
        return 2;
    }
    return cubefly::Run(argv[1]);
}
