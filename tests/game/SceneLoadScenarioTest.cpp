// What a player sees of the loads of the scene "Game": a panel built shown
// that its manager hides is never drawn, and a press in the frame after a load
// reaches the screen as the manager set it up.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/GlobalData.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;
using ::testing::IsEmpty;

constexpr const char* kPanels[] = {"StartPanel", "PlayPanel", "EndPanel"};

// Records, for every drawn frame, which panels and popups are shown (active
// in the hierarchy), each node by its identity: a reload makes new panels.
class PanelFrames final : public Renderer {
public:
    void Render(Engine& engine) override {
        Frame frame{engine.FrameCount(), {}};
        if (Node* canvas = engine.GetActiveScene().FindRoot("Canvas")) {
            const ObjectId id = canvas->GetObjectId();
            canvases_.insert({id.index, id.generation});
            for (const char* name : kPanels) {
                if (Node* panel = canvas->FindChild(name)) {
                    Add(frame, *panel);
                    if (Node* colors = panel->FindChild("ColorPanel")) {
                        Add(frame, *colors);
                    }
                }
            }
        }
        if (Node* popups = engine.GetPersistentScene().FindRoot("UIManager")) {
            for (size_t i = 0; i < popups->GetChildCount(); ++i) {
                Add(frame, *popups->GetChild(i));
            }
        }
        frames_.push_back(std::move(frame));
    }

    // Panels drawn for one frame only: shown in a frame, not shown in the frame
    // drawn before it (not there yet, or hidden), and hidden in the next one.
    std::vector<std::string> Flashes() const {
        std::vector<std::string> flashes;
        for (size_t i = 0; i + 1 < frames_.size(); ++i) {
            for (const Seen& seen : frames_[i].nodes) {
                const Seen* before = i > 0 ? Find(frames_[i - 1], seen.id) : nullptr;
                const Seen* after = Find(frames_[i + 1], seen.id);
                if (seen.shown && (before == nullptr || !before->shown) && after != nullptr &&
                    !after->shown) {
                    flashes.push_back(seen.name + " in frame " + std::to_string(frames_[i].number));
                }
            }
        }
        return flashes;
    }
    // Names of the nodes that some drawn frame showed.
    std::set<std::string> EverShown() const {
        std::set<std::string> names;
        for (const Frame& frame : frames_) {
            for (const Seen& seen : frame.nodes) {
                if (seen.shown) {
                    names.insert(seen.name);
                }
            }
        }
        return names;
    }
    // How many builds of the scene "Game" have been drawn.
    size_t GamesDrawn() const { return canvases_.size(); }

private:
    struct Seen {
        std::string name;
        ObjectId id;
        bool shown;
    };
    struct Frame {
        uint64_t number;
        std::vector<Seen> nodes;
    };

    static void Add(Frame& frame, const Node& node) {
        frame.nodes.push_back({node.GetName(), node.GetObjectId(), node.IsActiveInHierarchy()});
    }
    static const Seen* Find(const Frame& frame, ObjectId id) {
        for (const Seen& seen : frame.nodes) {
            if (seen.id == id) {
                return &seen;
            }
        }
        return nullptr;
    }

    std::vector<Frame> frames_;
    std::set<std::pair<uint32_t, uint32_t>> canvases_;
};

class SceneLoads : public GameScenario {
protected:
    void SetUp() override {
        Prefer("is_tutorial_completed", 1);
        RenderWith(frames);
    }
    void TearDown() override { GetEngine().SetRenderer(nullptr); }
    void LoseByErrors() {
        StepUntilPlaying();
        for (int i = 0; i < 5; ++i) {
            TapCubeWhenTouchable(Cube(0));
        }
        StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    }

    PanelFrames frames;
};

TEST_F(SceneLoads, NoPanelIsDrawnForOneFrameOnBootNextHomeAndReplay) {
    Prefer("highest_completed_level", 1);
    UseLevels({{2, test::kSingle}, {3, test::kSingle}}, 4);
    Boot();             // the start panel
    StepSeconds(0.5f);  // a player reads before pressing
    Press("StartButton");
    StepUntilPlaying();
    TapCube(Cube(0));
    StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    PressAndReload("NextButton");  // straight into level 3
    StepUntilPlaying();
    Press("ThemeButton");
    StepSeconds(0.5f);
    Press("CloseThemesButton");
    PressAndReload("HomeButton");  // the play panel's: back to the start panel
    ASSERT_TRUE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    StepSeconds(0.5f);
    Press("StartButton");
    StepUntilPlaying();
    Press("ReplayButton");
    StepSeconds(0.6f);
    PressAndReload("YesButton");
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 3);

    EXPECT_THAT(frames.Flashes(), IsEmpty());
    // Every kind of panel was drawn somewhere on the way, so the check above saw them.
    EXPECT_THAT(frames.EverShown(), ::testing::IsSupersetOf({"StartPanel", "PlayPanel", "EndPanel",
                                                             "ColorPanel", "ConfirmPopup"}));
    EXPECT_EQ(frames.GamesDrawn(), 4u);
}

// A lost random level: the end panel's REPLAY plays the same level again. A
// second press one frame after the first lands where the button was, on the
// replayed level as its manager set it up: the scene loads once.
TEST_F(SceneLoads, ReplayPressedInTwoConsecutiveFramesReloadsOnce) {
    Prefer("highest_completed_level", 31);
    UseLevels({{30, test::kFacingPair}, {31, test::kFacingPair}}, 31);
    Boot();
    StepSeconds(0.5f);
    Press("RandomButton");
    const int played = Game().GetCurrentLevel();
    LoseByErrors();
    StepSeconds(1.0f);
    Node* replay = Button::FindActive(GetEngine(), "NextButton");
    ASSERT_NE(replay, nullptr);
    const auto area = RectLayout::ScreenArea(*replay);
    ASSERT_TRUE(area.has_value());
    const size_t gamesBefore = frames.GamesDrawn();

    Tap(area->Center());
    Tap(area->Center());
    StepUntilPlaying();
    EXPECT_EQ(frames.GamesDrawn(), gamesBefore + 1);
    EXPECT_TRUE(Game().IsRandomMode());
    EXPECT_EQ(Game().GetCurrentLevel(), played);
    EXPECT_EQ(GlobalData::Instance()->GetRandomLevelIndex(), 0);  // two draws, wrapped
}

}  // namespace
}  // namespace cubefly
