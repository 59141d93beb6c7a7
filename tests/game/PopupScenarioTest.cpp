/*
 * Opens the confirm and notice popups through UIManager in a running game, presses their buttons
 * by name, and checks how often each callback ran and that the popup is hidden afterwards. The
 * fixture boots the game with the tutorial marked completed. The steps of simulated time between
 * the calls let a popup finish showing or hiding before the next press or check.
 */
#include <gmock/gmock.h>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "screens/ConfirmPopup.h"
#include "screens/NotifyPopup.h"
#include "screens/UIManager.h"
#include "tests/game/GameScenario.h"

namespace cubefly {
namespace {

using test::GameScenario;

// The popups of the boot scene, over the game, answered with their buttons.
class ScenePopups : public GameScenario {
protected:
    void SetUp() override {
        Prefer("is_tutorial_completed", 1);
        Boot();
    }
    // Null when there is no UIManager root. The name must be that of one of its children, since
    // the child is used without a check.
    template <class T>
    T* Popup(const char* name) {
        Node* manager = GetEngine().GetPersistentScene().FindRoot("UIManager");
        return manager != nullptr ? manager->FindChild(name)->GetComponent<T>() : nullptr;
    }
};

TEST_F(ScenePopups, AConfirmationAsksAndRunsYesOnceWhenPressed) {
    int yes = 0;
    int no = 0;
    UIManager::Instance()->ShowConfirm(
        "Do you want to replay the level?", [&] { ++yes; }, [&] { ++no; });
    StepSeconds(0.5f);
    auto* popup = Popup<ConfirmPopup>("ConfirmPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetNode().IsActiveSelf());
    EXPECT_EQ(popup->text->GetText(), "Do you want to replay the level?");
    Press("YesButton");
    Tap(glm::vec2(540.0f, 960.0f));  // a second press during the hide
    StepSeconds(1.0f);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(popup->GetNode().IsActiveSelf());
}

TEST_F(ScenePopups, ANoticeClosesWithItsButton) {
    int closed = 0;
    UIManager::Instance()->ShowNotify("The video is not available now, please try it later!",
                                      [&] { ++closed; });
    StepSeconds(0.5f);
    Press("OkButton");
    StepSeconds(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Popup<NotifyPopup>("NotifyPopup")->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace cubefly
