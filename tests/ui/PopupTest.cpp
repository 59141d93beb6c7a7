/*
 * Checks the life of a popup from show to hide: the order of its hooks, the effects that animate
 * it, the callbacks behind its buttons and the manager's lookup by class. Popups are built hidden
 * under the manager's node, the manager is then added and stepped once, and tests show popups
 * through it or directly. Recording popups and hand-completed effects write into one shared log,
 * so a single list gives the order in which hooks and effects ran. Other tests press real buttons
 * at screen positions worked out from the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "screens/ConfirmPopup.h"
#include "screens/NotifyPopup.h"
#include "screens/PopupEffectFade.h"
#include "screens/PopupEffectMove.h"
#include "screens/UIConstants.h"
#include "screens/UIManager.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"

namespace cubefly {
namespace {

using Log = std::vector<std::string>;

// A popup that records its hooks, with the state of its node and effects at
// the time.
class RecordingPopup : public UIPopup {
public:
    // Keeps a reference, so several popups and effects can append to the same log and their order
    // can be compared.
    explicit RecordingPopup(Log& log) : log_(log) {}

protected:
    void OnBeforeShow(const PopupParam& param) override {
        // Before a first show the node is still inactive and the effect list is empty; the test on
        // the order of showing relies on both being recorded at this moment.
        log_.push_back(std::string("before show, ") +
                       (GetNode().IsActiveSelf() ? "active" : "inactive") + ", effects " +
                       std::to_string(GetPopupEffects().size()) + ", text " +
                       param.GetText(PopupParam::kText, "RecordingPopup"));
    }
    void OnAfterShow(const PopupParam& param) override {
        log_.push_back("after show, text " + param.GetText(PopupParam::kText, "RecordingPopup"));
    }
    void OnBeforeHide() override { log_.push_back("before hide"); }
    void OnAfterHide() override {
        log_.push_back(std::string("after hide, ") +
                       (GetNode().IsActiveSelf() ? "active" : "inactive"));
    }

private:
    Log& log_;
};

// Adds nothing to its base; it exists to be a subclass that a lookup for RecordingPopup must not
// return.
class OtherPopup final : public RecordingPopup {
    using RecordingPopup::RecordingPopup;
};

// An effect that completes only when the test says so.
class ManualEffect final : public UIPopupEffect {
public:
    ManualEffect(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Show(Action onComplete) override {
        log_.push_back(name_ + " show, popup " +
                       (GetNode().IsActiveInHierarchy() ? "active" : "inactive"));
        // Keeps the callback instead of calling it, so the popup goes on waiting for this effect.
        // A later Show or Hide replaces it.
        pending = std::move(onComplete);
    }
    void Hide(Action onComplete) override {
        log_.push_back(name_ + " hide");
        pending = std::move(onComplete);
    }
    // Show or Hide must have run first to supply the callback, which stays stored after the call.
    void Complete() { pending(); }

    Action pending;

private:
    Log& log_;
    std::string name_;
};

class Popups : public test::UiFixture {
protected:
    Popups() {
        // The manager's node is a canvas of its own, drawn over the game's.
        managerNode = engine.CreateNode("ui manager");
        managerNode->AddRect();
        managerNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f)->SetSortOrder(10);
    }

    // A hidden popup node under `parent` with a fade and a slide.
    template <class T, class... Args>
    T* AddPopup(Node* parent, const std::string& name, Args&&... args) {
        Node* node = parent->CreateChild(name);
        node->AddRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        // Deactivated before any component is added, so the popup and its effects are fully set up
        // before the first show activates them.
        node->SetActive(false);
        T* popup = node->template AddComponent<T>(std::forward<Args>(args)...);
        node->AddComponent<GroupAlpha>();
        node->AddComponent<PopupEffectFade>();
        Node* content = node->CreateChild("content");
        content->AddRect().sizeDelta = {800, 600};
        // A resting height other than 0 lets a test tell a return to the rest position from a
        // return to the origin.
        content->SetLocalPosition({0.0f, 100.0f, 0.0f});
        content->AddComponent<Image>();
        auto* move = node->AddComponent<PopupEffectMove>();
        move->moveContent = content;
        return popup;
    }

    // Builds a ConfirmPopup whose yes and no buttons fill the left and right halves of the panel's
    // bottom 200 units.
    ConfirmPopup* AddConfirm() {
        auto* popup = AddPopup<ConfirmPopup>(managerNode, "confirm");
        Node* content = popup->GetNode().FindChild("content");
        popup->text = Box(content, "question", {0, 300}, {800, 300})->AddComponent<Text>();
        // Buttons at the bottom of the 800 × 600 panel centred in the screen.
        Box(content, "yes", {0, 0}, {400, 200})->AddComponent<Button>([popup] {
            popup->OnClickYes();
        });
        Box(content, "no", {400, 0}, {400, 200})->AddComponent<Button>([popup] {
            popup->OnClickNo();
        });
        return popup;
    }

    // Each test calls this after adding its popups, so that they are already in place when the
    // manager has its first frame.
    UIManager* StartManager() {
        auto* manager = managerNode->AddComponent<UIManager>();
        engine.Step(test::kDt);
        return manager;
    }

    // The panel rests 100 above the screen's centre: (140, 760)-(940, 1360).
    static constexpr glm::vec2 kYes{340.0f, 860.0f};
    // Button centres on the 1080 x 1920 screen: yes spans x 140 to 540 and no 540 to 940, both y
    // 760 to 960, which gives (340, 860) and (740, 860). The close button spans the whole width,
    // so its centre is at x 540.
    static constexpr glm::vec2 kNo{740.0f, 860.0f};
    static constexpr glm::vec2 kClose{540.0f, 860.0f};

    Node* managerNode = nullptr;
    Log log;
};

TEST_F(Popups, AHiddenPopupIsFilledThenActivatedThenAnimatedAndReportsOnceShown) {
    auto* popup = AddPopup<RecordingPopup>(managerNode, "recording", log);
    auto* first = popup->GetNode().AddComponent<ManualEffect>(log, "first");
    UIManager* manager = StartManager();
    Node* content = popup->GetNode().FindChild("content");
    const GroupAlpha* group = popup->GetNode().GetComponent<GroupAlpha>();

    manager->ShowPopup<RecordingPopup>({{PopupParam::kText, std::string("hello")}});
    // No frame has been stepped since ShowPopup, so filling, activating and starting the effects
    // all happen inside that call.
    EXPECT_EQ(log,
              (Log{"before show, inactive, effects 0, text hello", "first show, popup active"}));
    EXPECT_EQ(popup->GetPopupEffects().size(), 3u) << "fade, move and the manual one, as attached";
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    // The slide's start is also set within the call: 100 + 500 = 600. Otherwise the panel could be
    // seen at rest before it slides in.
    EXPECT_FLOAT_EQ(content->GetLocalPosition().y, 600.0f) << "500 above its rest at 100";

    StepSeconds(UIConstants::SHOW_DURATION);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(content->GetLocalPosition().y, 100.0f);
    // The fade and the slide are done by now, but the after-show hook waits for every effect,
    // including the manual one.
    EXPECT_EQ(log.size(), 2u) << "the manual effect has not completed yet";
    first->Complete();
    EXPECT_EQ(log.back(), "after show, text hello");
    StepSeconds(1.0f);
    // Still three entries a second later: the hook does not run again.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Popups, TwoEffectsGiveOneHookPerShowAndTheLastHideDeactivates) {
    Node* node = managerNode->CreateChild("two effects");
    node->SetActive(false);
    auto* popup = node->AddComponent<RecordingPopup>(log);
    auto* a = node->AddComponent<ManualEffect>(log, "a");
    auto* b = node->AddComponent<ManualEffect>(log, "b");
    StartManager();

    // Called on the popup itself, not through the manager, so the counting of finished effects is
    // seen to belong to the popup.
    popup->Show({{PopupParam::kText, std::string("x")}});
    a->Complete();
    // The last entry is still an effect's start, so one effect completing out of two has not run
    // the after-show hook.
    EXPECT_EQ(log.back(), "b show, popup active");
    b->Complete();
    EXPECT_EQ(log.back(), "after show, text x");

    log.clear();
    popup->Hide();
    a->Complete();
    EXPECT_TRUE(node->IsActiveSelf()) << "one hide effect is still running";
    b->Complete();
    // The last entry reads inactive, so the node is deactivated before the after-hide hook runs.
    EXPECT_EQ(log, (Log{"before hide", "a hide", "b hide", "after hide, inactive"}));
}

TEST_F(Popups, YesPressedTwiceDuringTheHideRunsOnYesOnce) {
    ConfirmPopup* popup = AddConfirm();
    UIManager* manager = StartManager();
    int yes = 0;
    int no = 0;
    manager->ShowConfirm(
        "Do you want to replay the level?", [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(popup->text->GetText(), "Do you want to replay the level?");
    StepSeconds(UIConstants::SHOW_DURATION);

    // Press and release go in separate frames, so that the callback can be tied to the frame of
    // the release.
    engine.Input().QueueDown(kYes);
    engine.Step(test::kDt);
    engine.Input().QueueUp(kYes);
    engine.Step(test::kDt);
    EXPECT_EQ(yes, 1) << "in the frame of the release, as the hide begins";
    EXPECT_TRUE(popup->GetNode().IsActiveSelf());
    // The popup is active until the hide effects end, so its button can still be hit; the second
    // press must not run the callback again.
    Tap(kYes);  // still on screen, rising
    EXPECT_EQ(yes, 1);
    StepSeconds(UIConstants::HIDE_DURATION);
    EXPECT_FALSE(popup->GetNode().IsActiveSelf());
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(static_cast<bool>(popup->onNo)) << "onNo stays until the next show";
    // The receiver stands for the game under the popup; a press that got through, even during the
    // hide, would be counted there.
    EXPECT_EQ(receiver->downs, 0) << "no press reached the game behind the popup";

    // The next show replaces both callbacks; No runs the new one.
    int secondNo = 0;
    // The empty yes callback must replace the earlier one too, which the last check of this test
    // confirms.
    manager->ShowConfirm("again?", {}, [&] { ++secondNo; });
    StepSeconds(UIConstants::SHOW_DURATION);
    Tap(kNo);
    EXPECT_EQ(secondNo, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(static_cast<bool>(popup->onYes));
}

// The close callback waits for the end of the hide, unlike the confirm popup's yes, which runs as
// the hide begins.
TEST_F(Popups, NotifyRunsOnCloseOnceAfterItHasHidden) {
    auto* popup = AddPopup<NotifyPopup>(managerNode, "notify");
    Node* content = popup->GetNode().FindChild("content");
    popup->text = Box(content, "message", {0, 200}, {800, 400})->AddComponent<Text>();
    Box(content, "close", {0, 0}, {800, 200})->AddComponent<Button>([popup] { popup->Hide(); });
    UIManager* manager = StartManager();

    int closed = 0;
    manager->ShowNotify("The video is not available now, please try it later!", [&] { ++closed; });
    EXPECT_EQ(popup->text->GetText(), "The video is not available now, please try it later!");
    StepSeconds(UIConstants::SHOW_DURATION);
    Tap(kClose);
    Tap(kClose);  // pressed again while it rises
    // Both taps have landed, yet nothing is reported until the hide has finished, and then only
    // once.
    EXPECT_EQ(closed, 0);
    StepSeconds(UIConstants::HIDE_DURATION);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->GetNode().IsActiveSelf());

    // With no onClose, hiding just completes.
    manager->ShowNotify("Note: Turning it on will reduce the smoothness of the game.", {});
    StepSeconds(UIConstants::SHOW_DURATION);
    Tap(kClose);
    StepSeconds(UIConstants::HIDE_DURATION);
    EXPECT_FALSE(popup->GetNode().IsActiveSelf());
    // Unchanged, so the callback from the first notice was not kept for the second.
    EXPECT_EQ(closed, 1);
}

TEST_F(Popups, ShowPopupFindsOnlyTheFirstPopupOfExactlyThatClass) {
    // Depth first: the one nested in the earlier sibling comes first.
    Node* group = managerNode->CreateChild("group");
    auto* nested = AddPopup<RecordingPopup>(group, "nested", log);
    auto* direct = AddPopup<RecordingPopup>(managerNode, "direct", log);
    auto* derived = AddPopup<OtherPopup>(managerNode, "derived", log);
    UIManager* manager = StartManager();
    // The list keeps tree order: the group was created first, so the popup inside it comes before
    // its parent's later children.
    EXPECT_EQ(manager->GetPopups(), (std::vector<UIPopup*>{nested, direct, derived}));

    // Capturing starts after the manager's first step, so an empty log shows that asking for a
    // class with no popup does nothing and logs nothing.
    test::LogCapture capture;
    manager->ShowPopup<NotifyPopup>();  // none under the manager
    manager->HidePopup<NotifyPopup>();
    EXPECT_TRUE(capture.Lines().empty());
    // Shown twice, to see that the second request goes to the same popup, already visible, and
    // does not move on to the next of its class.
    for (int i = 0; i < 2; ++i) {
        manager->ShowPopup<RecordingPopup>({{PopupParam::kText, std::string("t")}});
        StepSeconds(UIConstants::SHOW_DURATION);
    }
    EXPECT_TRUE(nested->GetNode().IsActiveSelf());
    EXPECT_FALSE(direct->GetNode().IsActiveSelf());
    EXPECT_FALSE(derived->GetNode().IsActiveSelf()) << "a subclass is not the class asked for";

    nested->GetNode().Destroy();
    // One frame passes after Destroy before the next lookup, which then reaches the second popup
    // of the class.
    engine.Step(test::kDt);
    manager->ShowPopup<RecordingPopup>({{PopupParam::kText, std::string("t")}});
    EXPECT_TRUE(direct->GetNode().IsActiveSelf()) << "a destroyed popup is passed over";
}

TEST_F(Popups, ShownAgainWhileHidingItStaysShown) {
    auto* popup = AddPopup<RecordingPopup>(managerNode, "recording", log);
    UIManager* manager = StartManager();
    const PopupParam param{{PopupParam::kText, std::string("t")}};
    manager->ShowPopup<RecordingPopup>(param);
    StepSeconds(UIConstants::SHOW_DURATION);
    popup->Hide();
    // Stops part way through the hide, so its effects are still running when the popup is shown
    // again.
    StepSeconds(0.1f);
    manager->ShowPopup<RecordingPopup>(param);
    StepSeconds(1.0f);
    EXPECT_TRUE(popup->GetNode().IsActiveSelf());
    EXPECT_FLOAT_EQ(popup->GetNode().GetComponent<GroupAlpha>()->GetAlpha(), 1.0f);
    // The interrupted hide never reports its end, while each of the two shows reports once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "after hide, inactive"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after show, text t"), 2);
}

TEST_F(Popups, AMapWithoutTheKeysAPopupReadsIsLoggedAndTheTextStaysEmpty) {
    ConfirmPopup* popup = AddConfirm();
    UIManager* manager = StartManager();
    test::LogCapture capture;
    manager->ShowPopup<ConfirmPopup>();
    // One message for each of the three parameters the popup reads: its text and its two
    // callbacks.
    EXPECT_EQ(capture.Count("Popup parameter missing"), 3u);
    EXPECT_EQ(capture.Count("\"onYes\" (read by ConfirmPopup)"), 1u);
    EXPECT_TRUE(popup->GetNode().IsActiveSelf());
    EXPECT_EQ(popup->text->GetText(), "");
    StepSeconds(UIConstants::SHOW_DURATION);
    Tap(kYes);  // an empty callback is skipped
    StepSeconds(UIConstants::HIDE_DURATION);
    EXPECT_FALSE(popup->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace cubefly
