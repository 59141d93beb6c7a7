// The settings: sound, battery saving, the dark background and vibration as
// switches, and the app's version.
#pragma once

#include "screens/UIPopup.h"

namespace cubefly {

class Text;
class UISwitch;

class SettingPopup final : public UIPopup {
public:
    static constexpr const char* BatteryNotice =
        "Note: Turning it on will reduce the smoothness of the game.";

    UISwitch* soundSwitch = nullptr;
    UISwitch* batterySavingSwitch = nullptr;
    UISwitch* darkBackgroundSwitch = nullptr;
    UISwitch* hapticsSwitch = nullptr;
    Text* version = nullptr;

protected:
    void OnBeforeShow(const PopupParam& param) override;
};

}  // namespace cubefly
