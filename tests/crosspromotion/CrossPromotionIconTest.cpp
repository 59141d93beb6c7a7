/*
 * Tests the icon together with a real manager, a loopback server and fades timed in game time.
 * Serve sets the catalogue first, StartManager then makes the engine and the manager, and AddIcon
 * comes last because it builds its nodes in that engine. The tests differ mainly in whether the
 * catalogue arrives before or after the icon is enabled, and in what happens to the icon during a
 * load or a rotation. Counts of server requests, callbacks and routines show that work was not
 * started twice or left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "crosspromotion/CrossPromotionIcon.h"
#include "crosspromotion/CrossPromotionManager.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/UIRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/SpriteStore.h"
#include "scenes/CrossPromotionScene.h"
#include "tests/crosspromotion/CrossPromotionFixture.h"

namespace cubefly::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kConfigPath = "/cross-promotion/android/config.json";

// The icon on a start panel of its own, as the game scene places it, with the
// store addresses it opens recorded. Its fades and rotations are timed in game
// time, so pictures are decoded at the frame that asks for them.
class CrossPromotionIconTest : public CrossPromotionFixture {
protected:
    CrossPromotionIconTest() : CrossPromotionFixture(true) {
        // Records links in `opened_` and reports success, so a tap leaves the test program alone.
        context_.GetDevice().SetUrlOpener([this](std::string_view url) {
            opened_.emplace_back(url);
            return true;
        });
        server_.Route("/a.png", Reply(200, PngBytes(16, 16, 0xFF0000FF)));
        server_.Route("/b.png", Reply(200, PngBytes(16, 16, 0x00FF00FF)));
        // The delay of 600 ms is real time. It keeps a load under way long enough for a test to
        // switch the icon off and on during it.
        server_.Route("/slow.png", Reply(200, PngBytes(16, 16), 600ms));
    }

    // Calling it again replaces the catalogue; a manager that has already loaded keeps what it
    // got, so a test calls StartManager afterwards.
    void Serve(const std::vector<std::vector<std::string>>& games,
               std::chrono::milliseconds delay = 0ms) {
        server_.Route(kConfigPath, Reply(200, Catalogue(games), delay));
    }

    std::string Url(const char* path) const { return server_.Url(path); }

    void StartManager() { NewRun(server_.Url(kConfigPath)); }

    // The icon is added by the function the game scene uses, under a canvas and a panel whose
    // anchors stretch them over the whole screen. The call enables the icon. `icon_` belongs to
    // the current engine, so after another StartManager it must be set anew by AddIcon.
    CrossPromotionIcon& AddIcon() {
        Node* canvasNode = engine_->CreateNode("Canvas");
        UIRect& rect = canvasNode->AddRect();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        canvasNode->AddComponent<Canvas>();
        Node* panel = canvasNode->CreateChild("StartPanel");
        UIRect& panelRect = panel->AddRect();
        panelRect.anchorMin = {0.0f, 0.0f};
        panelRect.anchorMax = {1.0f, 1.0f};
        AddCrossPromotionIcon(*panel);
        icon_ = panel->FindChild("CrossPromotionIcon")->GetComponent<CrossPromotionIcon>();
        return *icon_;
    }

    float Alpha() const { return icon_->GetCanvasGroup()->GetAlpha(); }
    // Needs full opacity, so it is false while a fade is still running.
    bool Shown() const { return !icon_->IsHidden() && Alpha() >= 1.0f; }
    std::string ShownSprite() const { return icon_->GetNode().GetComponent<Image>()->GetSprite(); }

    // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its own
    // checks.
    void TapIcon() {
        const auto area = RectLayout::ScreenArea(icon_->GetNode());
        ASSERT_TRUE(area.has_value());
        engine_->Input().QueueDown(area->Center());
        engine_->Input().QueueUp(area->Center());
        engine_->Step(dt_);
    }

    std::vector<std::string> opened_;
    CrossPromotionIcon* icon_ = nullptr;
};

TEST_F(CrossPromotionIconTest, CatalogueReadyBeforeEnablingStartsThePickAtOnce) {
    Serve({{"A", "com.example.a", Url("/a.png")}});
    StartManager();
    ASSERT_TRUE(StepUntil([&] { return manager_->IsInitDone(); }));
    CrossPromotionIcon& icon = AddIcon();
    // Enabled: the pick and the load are under way in the same call.
    EXPECT_TRUE(icon.IsLoading());
    EXPECT_TRUE(icon.HasRotationDelay());
    // With the catalogue already there, the icon has no reason to register a callback.
    EXPECT_EQ(manager_->InitDoneCallbackCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    EXPECT_EQ(icon.GetGame()->bundleId, "com.example.a");
    EXPECT_NE(engine_->Context().Sprites().Find(ShownSprite()), nullptr);
}

TEST_F(CrossPromotionIconTest, IconDisabledBeforeTheCatalogueArrivesIsNeverCalled) {
    // The delay keeps the catalogue away while the icon is enabled and disabled again.
    Serve({{"A", "com.example.a", Url("/a.png")}}, 300ms);
    StartManager();
    CrossPromotionIcon& icon = AddIcon();
    engine_->Step(dt_);
    EXPECT_EQ(manager_->InitDoneCallbackCount(), 1u);
    icon.GetNode().SetActive(false);
    // Disabling has to take the callback back, or the manager would call an inactive icon once the
    // catalogue arrives.
    EXPECT_EQ(manager_->InitDoneCallbackCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return manager_->IsInitDone(); }));
    // Gives a pick or a load started by mistake time to show before the checks.
    StepSeconds(1.0f);
    EXPECT_FALSE(icon.IsLoading());
    EXPECT_FALSE(icon.GetGame().has_value());
    EXPECT_EQ(server_.RequestCount(), 1);  // no icon was asked for
}

TEST_F(CrossPromotionIconTest, TapOpensTheStorePageOfTheShownAppOnly) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> games;
        // Whether the icon appears at all. A shown icon with no expected link is the case where
        // the tap is refused, and that must log one error.
        bool shown;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"no catalogue entry", {{"Self", kOwnPackage, Url("/a.png")}}, false, {}},
        {"an icon that fails to load", {{"A", "com.example.a", Url("/missing.png")}}, false, {}},
        {"a shown icon",
         {{"A", "com.example.a", Url("/a.png")}},
         true,
         {"market://details?id=com.example.a"}},
        // The catalogue is outside input: query text after the id stays out of the link.
        {"a store id with query text",
         {{"A", "com.example.a&referrer=utm_source%3Dcatalogue", Url("/a.png")}},
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened_.clear();
        Serve(c.games);
        StartManager();
        AddIcon();
        // Waits for the load to end, not for Shown, because two of the cases never show an icon.
        ASSERT_TRUE(StepUntil([&] { return manager_->IsInitDone() && !icon_->IsLoading(); }));
        // Leaves time for the fade, so that the opacity has reached its final value.
        StepSeconds(0.5f);
        EXPECT_EQ(Alpha(), c.shown ? 1.0f : 0.0f);
        // Drops messages from loading, such as those about the missing picture, so that the count
        // below is of the tap's errors alone.
        log_.Clear();
        TapIcon();
        EXPECT_EQ(opened_, c.opened);
        EXPECT_EQ(log_.Errors().size(), c.shown && c.opened.empty() ? 1u : 0u)
            << ::testing::PrintToString(log_.Errors());
    }
}

TEST_F(CrossPromotionIconTest, SingleOtherAppFadesOutAndInEveryThirtySeconds) {
    Serve({{"Self", kOwnPackage, Url("/b.png")}, {"A", "com.example.a", Url("/a.png")}});
    StartManager();
    CrossPromotionIcon& icon = AddIcon();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    // Taken once the icon is fully visible, but the rotation delay already runs while the picture
    // loads and fades in. The change can therefore come a little before 30 s from here.
    const double shownAt = engine_->Time();
    const int requests = server_.RequestCount();
    for (int rotation = 1; rotation <= 2; ++rotation) {
        SCOPED_TRACE(rotation);
        float lowest = 1.0f;
        // The steady part ends half a second early to allow for that lead. The first rotation is
        // watched from 29.5 s to 31 s after `shownAt`, the second from 59.5 s to 61 s.
        while (engine_->Time() < shownAt + 30.0 * rotation - 0.5) {
            engine_->Step(dt_);
            lowest = std::min(lowest, Alpha());
        }
        EXPECT_EQ(lowest, 1.0f);  // steady between rotations
        while (engine_->Time() < shownAt + 30.0 * rotation + 1.0) {
            engine_->Step(dt_);
            lowest = std::min(lowest, Alpha());
        }
        // Near zero proves that the icon faded out even though the same app returns: the game's
        // own entry is not a choice, which leaves one.
        EXPECT_LT(lowest, 0.05f);
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_EQ(icon.GetGame()->bundleId, "com.example.a");
    }
    EXPECT_EQ(server_.RequestCount(), requests);  // the icon came from memory
}

TEST_F(CrossPromotionIconTest, EnablingTwiceLeavesOneRotationDelay) {
    Serve({{"A", "com.example.a", Url("/a.png")}});
    StartManager();
    CrossPromotionIcon& icon = AddIcon();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    // Puts the first delay 10 s ahead. Had it survived the enablings below, it would fire about 20
    // s into the watched time and add a third swap.
    StepSeconds(10.0f);
    icon.SetEnabled(false);
    icon.SetEnabled(true);
    icon.SetEnabled(false);
    icon.SetEnabled(true);
    EXPECT_EQ(engine_->Routines().Count(), 1u);
    // The one delay counts from the last enabling: one swap 30 s later.
    int swaps = 0;
    // A swap is counted when the icon has been nearly invisible and is fully opaque again.
    // Starting from the present opacity includes the fade-in that the last enabling caused.
    bool wasHidden = Alpha() < 0.05f;
    const double start = engine_->Time();
    // 45 s covers the rotation at 30 s and ends well before the next one at 60 s.
    while (engine_->Time() < start + 45.0) {
        engine_->Step(dt_);
        wasHidden = wasHidden || Alpha() < 0.05f;
        if (wasHidden && Alpha() >= 1.0f) {
            ++swaps;
            wasHidden = false;
        }
    }
    // The enabling fade-in, then the rotation at 30 s.
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(engine_->Routines().Count(), 1u);
}

TEST_F(CrossPromotionIconTest, DeactivatedAndReactivatedDuringALoad) {
    Serve({{"A", "com.example.a", Url("/slow.png")}});
    StartManager();
    ASSERT_TRUE(StepUntil([&] { return manager_->IsInitDone(); }));
    CrossPromotionIcon& icon = AddIcon();
    ASSERT_TRUE(icon.IsLoading());
    icon.GetNode().SetActive(false);
    // Deactivating stops the rotation delay but leaves the load running.
    EXPECT_FALSE(icon.HasRotationDelay());
    icon.GetNode().SetActive(true);
    // The load still runs: the new enabling starts nothing.
    EXPECT_TRUE(icon.IsLoading());
    EXPECT_FALSE(icon.HasRotationDelay());
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    const int requests = server_.RequestCount();
    // Longer than the 30 s delay, so a rotation that had been started would have come due by now.
    StepSeconds(40.0f);
    EXPECT_FALSE(icon.HasRotationDelay());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(server_.RequestCount(), requests);
    // The next enabling starts the rotation again.
    icon.GetNode().SetActive(false);
    icon.GetNode().SetActive(true);
    EXPECT_TRUE(icon.HasRotationDelay());
}

}  // namespace
}  // namespace cubefly::test
