// The shipped game against yardsticks, in one run and side by side:
//   - launch to the first presented frame, and to the first frame showing
//     the block, of `cubefly` (a fresh install) against the bare program
//     (cubefly_bare_window: a GLFW window that clears and presents);
//   - frame time (step, render, present, finished by the renderer) of the
//     largest level while a finger turns the block (drawn as the real-time
//     loop draws) and of the end panel at 540 × 960, against a program
//     that draws only the cubes of that level with the same camera;
//   - the CPU the game takes idle on its start panel over 5 s, beside the
//     bare program's clearing and presenting at 60 Hz;
//   - the first ray cast after the block turned;
//   - the frame in which a level is won (its record written);
//   - heap allocations per steady frame (playing, idle start and end panels),
//     counted by this program's own operator new;
//   - peak memory of the game playing the largest level minus the bare
//     program's, and beside it the bare program drawing one triangle (what
//     drawing anything costs the driver).
// Every figure is a median over repetitions, with its spread. Run it under a
// display, from the build's bin folder or with the paths below:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/rel/bin/cubefly_side_by_side
// Options: --rounds N (launches of each program, default 9), --only NAME
// (start, frames, idle, ray, win, alloc, memory). LP_NUM_THREADS is 2 (what
// a 2-core machine has) unless the environment sets it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CubeInstances.h"
#include "engine/render/CubePass.h"
#include "engine/render/Gl.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/LevelText.h"
#include "game/UserData.h"
#include "hosts/desktop/DesktopGame.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RandomGenerator.h"
#include "platform/Resources.h"
#include "platform/desktop/DesktopWindow.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "tests/support/CountingAllocator.h"

extern char** environ;

namespace cubefly {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 180;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Spread {
    double min = 0.0;
    double median = 0.0;
    double max = 0.0;
    size_t count = 0;
};

Spread Summarize(std::vector<double> values) {
    Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    const size_t n = values.size();
    spread.median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    spread.count = n;
    return spread;
}

std::string Show(const Spread& spread, double scale, const char* unit) {
    char text[160];
    std::snprintf(text, sizeof(text), "%.2f %s (min %.2f, max %.2f, n %zu)", spread.median * scale,
                  unit, spread.min * scale, spread.max * scale, spread.count);
    return text;
}

struct Report {
    std::vector<std::string> ratios;
    std::vector<std::string> figures;
};

void Line(std::vector<std::string>& lines, const std::string& name, const std::string& value,
          const std::string& target) {
    lines.push_back(name + ": " + value + (target.empty() ? "" : "   [target " + target + "]"));
}

fs::path BinDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// A data folder on the disk the game uses (not a memory file system, where
// a flush costs nothing), empty, or with a returning player's record.
fs::path FreshDataDir(const std::string& name) {
    const fs::path dir = BinDir() / "side-by-side-data" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteRecord(const fs::path& dir, int highestCompleted) {
    std::map<std::string, int, std::less<>> values = {
        {UserData::TutorialCompletedKey, 1},
        {UserData::HighestCompletedLevelKey, highestCompleted},
    };
    std::ofstream(dir / Platform::kPreferencesFile) << Preferences::Serialize(values);
}

// --- Child processes --------------------------------------------------------------

struct Child {
    pid_t pid = -1;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    if (posix_spawn(&child.pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) !=
        0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits for the child; its peak memory in bytes (0 when it failed).
long Reap(const Child& child, int* status = nullptr) {
    int st = 0;
    rusage usage{};
    if (wait4(child.pid, &st, 0, &usage) != child.pid) {
        return 0;
    }
    if (status != nullptr) {
        *status = st;
    }
    return usage.ru_maxrss * 1024L;
}

std::optional<double> ReadMark(const fs::path& file, const std::string& what) {
    // A line is a name and the seconds, and from the game the frame's number.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        double seconds = 0.0;
        if (fields >> name >> seconds && name == what) {
            return seconds;
        }
    }
    return std::nullopt;
}

std::optional<double> WaitForMark(const fs::path& file, const std::string& what, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
        if (const auto mark = ReadMark(file, what)) {
            return mark;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// CPU seconds (user + system, all threads) the process has used so far.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0.0;
    double stime = 0.0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) {
            utime = std::stod(field);
        } else if (i == 15) {
            stime = std::stod(field);
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void MeasureStart(int rounds, Report& report) {
    const fs::path bin = BinDir();
    std::vector<double> bare;
    std::vector<double> first;
    std::vector<double> block;
    for (int round = 0; round < rounds; ++round) {
        const fs::path marks = bin / "side-by-side-data" / "marks";
        fs::create_directories(marks.parent_path());
        fs::remove(marks);
        double launched = Now();
        const Child yard = Spawn({(bin / "cubefly_bare_window").string()},
                                 {"CUBEFLY_START_MARKS=" + marks.string()});
        Reap(yard);
        if (const auto mark = ReadMark(marks, "first-frame")) {
            bare.push_back(*mark - launched);
        }
        fs::remove(marks);
        const fs::path data = FreshDataDir("start");
        launched = Now();
        const Child game = Spawn({(bin / "cubefly").string(), "--data-dir", data.string()},
                                 {"CUBEFLY_START_MARKS=" + marks.string()});
        const auto shown = WaitForMark(marks, "first-block", 30.0);
        kill(game.pid, SIGTERM);
        Reap(game);
        if (const auto mark = ReadMark(marks, "first-frame")) {
            first.push_back(*mark - launched);
        }
        if (shown) {
            block.push_back(*shown - launched);
        }
    }
    const Spread bareS = Summarize(bare);
    const Spread firstS = Summarize(first);
    const Spread blockS = Summarize(block);
    char ratio[200];
    std::snprintf(ratio, sizeof(ratio), "%.2f x (first frame %.2f x)", blockS.median / bareS.median,
                  firstS.median / bareS.median);
    Line(report.ratios, "start: game's first frame with the block / bare program's first frame",
         ratio, "<= 1.15 x");
    Line(report.figures, "start, bare program to first frame", Show(bareS, 1e3, "ms"), "");
    Line(report.figures, "start, cubefly to first frame", Show(firstS, 1e3, "ms"), "");
    Line(report.figures, "start, cubefly to first frame with the block", Show(blockS, 1e3, "ms"),
         "");
}

void MeasureIdle(Report& report) {
    const fs::path data = FreshDataDir("idle");
    WriteRecord(data, 1);
    const fs::path marks = BinDir() / "side-by-side-data" / "idle-marks";
    fs::remove(marks);
    const Child game = Spawn({(BinDir() / "cubefly").string(), "--data-dir", data.string()},
                             {"CUBEFLY_START_MARKS=" + marks.string()});
    WaitForMark(marks, "first-frame", 30.0);
    // The boot hands over to the start panel within 3 s, and the PLAY
    // button's pulse beats for 4.2 s after the panel shows: idle is after.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    const double cpu0 = CpuSeconds(game.pid);
    const double t0 = Now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cores = (CpuSeconds(game.pid) - cpu0) / (Now() - t0);
    kill(game.pid, SIGTERM);
    Reap(game);
    char text[80];
    std::snprintf(text, sizeof(text), "%.3f cores", cores);
    Line(report.figures, "idle start panel, CPU over 5 s", text, "<= 0.1 core");
    // The least a screen that changes every frame costs here: the bare
    // program clearing and presenting at 60 Hz.
    const Child floor = Spawn({(BinDir() / "cubefly_bare_window").string(), "7", "60"}, {});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double floorCpu0 = CpuSeconds(floor.pid);
    const double floorT0 = Now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double floorCores = (CpuSeconds(floor.pid) - floorCpu0) / (Now() - floorT0);
    Reap(floor);
    std::snprintf(text, sizeof(text), "%.3f cores", floorCores);
    Line(report.figures, "bare program clearing and presenting at 60 Hz, CPU over 5 s", text, "");
}

void MeasureMemory(Report& report) {
    const Child yard = Spawn({(BinDir() / "cubefly_bare_window").string(), "3"}, {});
    const long bare = Reap(yard);
    const Child drawing =
        Spawn({(BinDir() / "cubefly_bare_window").string(), "--triangle", "3"}, {});
    const long triangle = Reap(drawing);
    const Child game = Spawn({(BinDir() / "cubefly_side_by_side").string(), "--child-play"}, {});
    int status = 0;
    const long played = Reap(game, &status);
    const auto mib = [](long bytes) { return static_cast<double>(bytes) / 1048576.0; };
    char text[200];
    std::snprintf(text, sizeof(text), "%.1f MiB (game %.1f MiB, bare %.1f MiB%s)",
                  mib(played - bare), mib(played), mib(bare),
                  WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : ", the game child FAILED");
    Line(report.figures, "peak RSS, game playing the largest level minus bare program", text,
         "<= 25 MB");
    // How much of that any drawing costs the driver, and what the game adds to it.
    std::snprintf(text, sizeof(text), "%.1f MiB over the bare program's; the game %.1f MiB over it",
                  mib(triangle - bare), mib(played - triangle));
    Line(report.figures, "peak RSS, bare program drawing one triangle", text, "");
}

// --- The game in this process -------------------------------------------------------

int LargestLevel(int& cubes) {
    const Resources resources(BinDir());
    int number = 1;
    cubes = 0;
    const auto total = LevelText::LoadTotal(resources);
    for (int level = 1; total && level <= total.Value(); ++level) {
        const auto data = LevelText::Load(resources, level);
        if (data && static_cast<int>(data.Value().cubes.size()) > cubes) {
            cubes = static_cast<int>(data.Value().cubes.size());
            number = level;
        }
    }
    return number;
}

class Game {
public:
    explicit Game(const fs::path& data) {
        DesktopOptions options;
        options.dataDir = data;
        options.seed = 5;
        int status = 0;
        game_ = DesktopGame::Open(options, status);
        if (game_) {
            game_->Start();
        }
    }
    bool IsOpen() const { return game_ != nullptr; }
    DesktopGame& Host() { return *game_; }
    Engine& GetEngine() { return game_->GetEngine(); }
    GameManager* Manager() { return GameManager::Instance(); }

    // One frame as the window host runs it, finished by the renderer.
    double Frame() {
        const double start = Now();
        game_->Frame(kDt);
        GlesRenderer::Finish();
        return Now() - start;
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Frame();
        }
    }
    bool Until(const std::function<bool()>& condition, float limit = 30.0f) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }
    void TapAt(const glm::vec2& point) {
        GetEngine().Input().QueueDown(point);
        GetEngine().Input().QueueUp(point);
    }
    bool Press(const std::string& name) {
        Node* node = Button::FindActive(GetEngine(), name);
        if (node == nullptr) {
            return false;
        }
        TapAt(RectLayout::ScreenArea(*node)->Center());
        Frame();
        return true;
    }
    void TapCube(const CubeObject& cube) {
        TapAt(glm::vec2(Manager()->camera3d->WorldToScreenPoint(cube.GetNode().GetPosition())));
    }
    // One frame as Frame runs it; returns the time of the engine's step alone
    // (the update and the renderer's commands, not the rasterising or the
    // present), with the whole frame's in `whole`.
    double SteppedFrame(double& whole) {
        const double start = Now();
        game_->GetWindow().PollEvents();
        const double stepStart = Now();
        game_->GetEngine().Step(kDt);
        const double step = Now() - stepStart;
        game_->GetWindow().SwapBuffers();
        GlesRenderer::Finish();
        whole = Now() - start;
        return step;
    }
    std::vector<double> Frames(int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            times.push_back(Frame());
        }
        return times;
    }
    // Allocations per frame over `count` frames.
    double AllocationsPerFrame(int count) {
        test::AllocationCount::Start();
        for (int i = 0; i < count; ++i) {
            game_->Frame(kDt);
        }
        return static_cast<double>(test::AllocationCount::Stop()) / count;
    }

private:
    std::unique_ptr<DesktopGame> game_;
};

struct InProcess {
    std::vector<double> endPanel;
    std::vector<double> largest;
    std::vector<double> cubesOnly;
    std::vector<double> clearOnly;
    std::optional<double> winningFrame;
    double winningStep = 0.0;
    Spread stepsBeforeWin;  // ordinary frames of the same level, before the last tap
    double allocPlaying = -1.0;
    double allocStart = -1.0;
    double allocEnd = -1.0;
    RenderStats endStats;
    RenderStats largestStats;
    int largestUndrawn = 0;  // frames of the turning block that showed nothing new
    int level = 0;
    int cubes = 0;
};

// The tutorial, won: the frame that wrote the record, then the end panel.
bool PlayTutorial(InProcess& out) {
    const fs::path data = FreshDataDir("tutorial");
    Game game(data);
    if (!game.IsOpen()) {
        return false;
    }
    if (!game.Until([&] { return game.Manager() != nullptr && game.Manager()->IsGamePlaying(); })) {
        return false;
    }
    for (int step = 0; step < 4; ++step) {
        game.Until([&] { return game.Manager()->tutorialHand->IsActiveSelf(); });
        if (step == 3) {
            // Ordinary frames of the level, for comparison.
            std::vector<double> steps;
            for (int i = 0; i < 30; ++i) {
                double whole = 0.0;
                steps.push_back(game.SteppedFrame(whole));
            }
            out.stepsBeforeWin = Summarize(steps);
        }
        game.TapCube(*game.Manager()->GetTargetCube());
        if (step < 3) {
            game.Frame();
        }
    }
    // The level is won in a frame after the last tap: the one in which the
    // game leaves play (and the player's record changes).
    for (int i = 0; i < 600 && !out.winningFrame; ++i) {
        const bool playing = game.Manager()->GetGameState() == GameState::Playing;
        double whole = 0.0;
        const double step = game.SteppedFrame(whole);
        if (playing && game.Manager()->GetGameState() != GameState::Playing) {
            out.winningFrame = whole;
            out.winningStep = step;
        }
    }
    game.Until([&] { return EndPanelOf(*game.Manager()).GetNode().IsActiveSelf(); });
    game.Seconds(2.5f);
    out.endPanel = game.Frames(kMeasuredFrames);
    out.endStats = game.Host().GetRenderer().LastFrame();
    out.allocEnd = game.AllocationsPerFrame(120);
    return true;
}

// The largest level: its frames, then only its cubes drawn through the same
// camera in the same window.
bool PlayLargest(InProcess& out) {
    const fs::path data = FreshDataDir("largest");
    out.level = LargestLevel(out.cubes);
    WriteRecord(data, out.level - 1);
    Game game(data);
    if (!game.IsOpen()) {
        return false;
    }
    game.Until([&] { return Button::FindActive(game.GetEngine(), "StartButton") != nullptr; });
    game.Seconds(1.0f);
    out.allocStart = game.AllocationsPerFrame(120);
    game.Press("StartButton");
    if (!game.Until([&] { return game.Manager()->IsGamePlaying(); })) {
        return false;
    }
    game.Seconds(2.0f);
    out.allocPlaying = game.AllocationsPerFrame(120);

    // The game's frames as the real-time loop draws them while a finger turns
    // the block, the cubes alone and a bare clear, in runs of kRun frames
    // each in turn, so that a machine whose speed drifts slows all three
    // alike. A run of the game's begins with a whole frame (the yardsticks
    // drew into the window's buffer meanwhile); the others draw what moved.
    CubeInstances instances;
    CubePass pass;
    const glm::ivec2 size = game.GetEngine().GetScreenSize();
    game.Host().SetRealTimeDrawing(true);
    glm::vec2 finger(size.x * 0.5f, size.y * 0.5f);
    game.GetEngine().Input().QueueDown(finger);
    constexpr int kRun = 10;
    for (int i = 0; i < kMeasuredFrames; i += kRun) {
        game.Host().GetRenderer().Invalidate();
        for (int j = 0; j < kRun; ++j) {
            finger.x += (i / kRun) % 2 == 0 ? 4.0f : -4.0f;
            game.GetEngine().Input().QueueMove(finger);
            const double frame = game.Frame();
            const RenderStats& stats = game.Host().GetRenderer().LastFrame();
            if (j == 0) {
                continue;
            }
            if (!stats.drawn) {
                ++out.largestUndrawn;  // the block did not move that frame
                continue;
            }
            out.largest.push_back(frame);
            out.largestStats = stats;
        }
        instances.Build(game.GetEngine());
        const Camera* camera = instances.FindCamera(game.GetEngine());
        if (camera == nullptr) {
            break;
        }
        for (int j = 0; j < kRun; ++j) {
            const double start = Now();
            glViewport(0, 0, size.x, size.y);
            glClearColor(0.8f, 0.85f, 0.91f, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            pass.Draw(instances.Batches(), camera->GetViewMatrix(), camera->GetProjectionMatrix());
            game.Host().GetWindow().SwapBuffers();
            GlesRenderer::Finish();
            out.cubesOnly.push_back(Now() - start);
        }
        // The floor of any frame here: clearing and presenting the window.
        for (int j = 0; j < kRun; ++j) {
            const double start = Now();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            game.Host().GetWindow().SwapBuffers();
            GlesRenderer::Finish();
            out.clearOnly.push_back(Now() - start);
        }
    }
    game.GetEngine().Input().QueueUp(finger);
    game.Frame();
    game.Host().SetRealTimeDrawing(false);
    return true;
}

// The peak memory so far (VmHWM) in MiB, written to stderr with a label when
// CUBEFLY_MEMORY_STEPS is set, to see where the peak grows.
void MemoryStep(const char* label) {
    if (std::getenv("CUBEFLY_MEMORY_STEPS") == nullptr) {
        return;
    }
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0 || line.rfind("VmRSS:", 0) == 0) {
            std::fprintf(stderr, "%-12s %s\n", label, line.c_str());
        }
    }
}

// A child process: the game playing the largest level for a few seconds
// (its peak memory is the figure).
int ChildPlay() {
    InProcess out;
    const fs::path data = FreshDataDir("memory");
    out.level = LargestLevel(out.cubes);
    WriteRecord(data, out.level - 1);
    MemoryStep("start");
    Game game(data);
    if (!game.IsOpen()) {
        return 1;
    }
    MemoryStep("open");
    game.Frame();
    MemoryStep("frame 1");
    game.Until([&] { return Button::FindActive(game.GetEngine(), "StartButton") != nullptr; });
    game.Seconds(0.5f);
    MemoryStep("start panel");
    game.Press("StartButton");
    if (!game.Until([&] { return game.Manager()->IsGamePlaying(); })) {
        return 1;
    }
    game.Seconds(3.0f);
    MemoryStep("playing");
    return 0;
}

void MeasureInProcess(bool frames, bool win, bool alloc, Report& report) {
    InProcess out;
    const bool tutorial = PlayTutorial(out);
    const bool largest = PlayLargest(out);
    if (!tutorial || !largest) {
        Line(report.figures, "in-process game", "FAILED to play (see the log)", "");
    }
    if (frames) {
        const Spread level = Summarize(out.largest);
        const Spread cubes = Summarize(out.cubesOnly);
        const Spread end = Summarize(out.endPanel);
        char ratio[120];
        std::snprintf(ratio, sizeof(ratio), "%.2f x", level.median / cubes.median);
        Line(report.ratios, "frame: largest level / only its cubes drawn", ratio, "<= 1.1 x");
        std::snprintf(ratio, sizeof(ratio), "%.2f x", end.median / cubes.median);
        Line(report.ratios, "frame: end panel / the largest level's cubes only", ratio, "");
        Line(report.figures,
             "frame, largest level (" + std::to_string(out.level) + ", " +
                 std::to_string(out.cubes) + " cubes)",
             Show(level, 1e3, "ms"), "<= 4 ms median");
        Line(report.figures, "frame, end panel", Show(end, 1e3, "ms"), "<= 4 ms median");
        Line(report.figures, "frame, only the cubes of the largest level", Show(cubes, 1e3, "ms"),
             "");
        Line(report.figures, "frame, clear and present only",
             Show(Summarize(out.clearOnly), 1e3, "ms"), "");
        const auto describe = [](const RenderStats& stats) {
            char text[200];
            std::snprintf(text, sizeof(text),
                          "UI overdraw %.2f screens (%zu quads), %d UI draw calls, %zu cubes, "
                          "%.2f of the screen drawn",
                          stats.uiPixels / (540.0 * 960.0), stats.uiQuads, stats.uiDrawCalls,
                          stats.cubes, stats.drawnPixels / (540.0 * 960.0));
            return std::string(text);
        };
        Line(report.figures, "largest level's frame",
             describe(out.largestStats) + ", " + std::to_string(out.largestUndrawn) +
                 " frames of the turning block not drawn",
             "");
        Line(report.figures, "end panel's frame", describe(out.endStats), "");
    }
    if (win) {
        char text[240];
        std::snprintf(text, sizeof(text),
                      "step %.2f ms (ordinary steps of the level: median %.2f ms); the whole "
                      "frame with rasterising and present %.2f ms",
                      out.winningStep * 1e3, out.stepsBeforeWin.median * 1e3,
                      out.winningFrame.value_or(-1.0) * 1e3);
        Line(report.figures, "winning frame (the record written)",
             out.winningFrame ? text : "not found", "<= 2 ms");
    }
    if (alloc) {
        char text[160];
        std::snprintf(text, sizeof(text), "playing %.2f, idle start panel %.2f, end panel %.2f",
                      out.allocPlaying, out.allocStart, out.allocEnd);
        Line(report.figures, "allocations per steady frame", text, "0");
    }
}

// --- Rays ------------------------------------------------------------------------------

void MeasureRay(Report& report) {
    Engine engine;
    Node* root = engine.CreateNode("cubeRoot");
    root->SetLocalPosition({0, 0, 20});
    Node* parent = root->CreateChild("cubeParent");
    parent->SetLocalPosition(glm::vec3(-3.0f));
    const glm::vec3 arrows[] = {{0, 90, 0}, {0, 270, 0}, {270, 0, 0},
                                {90, 0, 0}, {0, 0, 0},   {0, 180, 0}};
    RandomGenerator random(7);
    std::vector<Node*> cubes;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            for (int z = 0; z < 7; ++z) {
                Node* cube = parent->CreateChild("cube");
                cube->SetLocalPosition(glm::vec3(x, y, z));
                cube->SetLocalEulerAngles(arrows[random.Range(0, 6)]);
                cube->AddComponent<BoxCollider>();
                cubes.push_back(cube);
            }
        }
    }
    std::vector<double> first;
    std::vector<double> warm;
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        // A drag turns the block; the renderer has drawn it (world matrices
        // up to date), then the tap casts.
        root->Rotate({0.3f, -0.2f, 0.0f}, Space::World);
        for (Node* cube : cubes) {
            (void)cube->GetLocalToWorldMatrix();
        }
        Node* from = cubes[static_cast<size_t>(i) % cubes.size()];
        const glm::vec3 origin = from->GetPosition();
        const glm::vec3 direction = from->GetForward();
        auto start = std::chrono::steady_clock::now();
        hits += engine.Physics().Raycast(origin, direction, 100.0f).has_value();
        first.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        hits += engine.Physics().Raycast(origin, direction, 100.0f).has_value();
        warm.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Line(report.figures, "first ray after a turn (343 colliders)",
         Show(Summarize(first), 1e6, "us"), "<= 5 us");
    Line(report.figures, "a ray with nothing turned", Show(Summarize(warm), 1e6, "us"), "");
    if (hits < 0) {
        std::puts("");
    }
}

}  // namespace
}  // namespace cubefly

int main(int argc, char** argv) {
    using namespace cubefly;
    setenv("LP_NUM_THREADS", "2", 0);
    Log::SetStderrEnabled(false);
    int rounds = 9;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--child-play") {
            return ChildPlay();
        }
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: cubefly_side_by_side [--rounds N] [--only NAME]\n");
            return 2;
        }
    }
    const auto wants = [&](const char* name) { return only.empty() || only == name; };
    Report report;
    // First, while this process is small: a child's peak memory counts the
    // process it was started from.
    if (wants("memory")) {
        MeasureMemory(report);
    }
    if (wants("start")) {
        MeasureStart(rounds, report);
    }
    if (wants("frames") || wants("win") || wants("alloc")) {
        MeasureInProcess(wants("frames"), wants("win"), wants("alloc"), report);
    }
    if (wants("ray")) {
        MeasureRay(report);
    }
    if (wants("idle")) {
        MeasureIdle(report);
    }
    std::printf("LP_NUM_THREADS=%s, 540 x 960\n\nRatios\n", std::getenv("LP_NUM_THREADS"));
    for (const auto& line : report.ratios) {
        std::printf("  %s\n", line.c_str());
    }
    std::printf("\nFigures (median, min, max)\n");
    for (const auto& line : report.figures) {
        std::printf("  %s\n", line.c_str());
    }
    std::filesystem::remove_all(BinDir() / "side-by-side-data");
    return 0;
}
