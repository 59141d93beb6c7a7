/*
 * Before each show, sets the switches from the stored settings and gives them handlers that write
 * a change back at once. Switches and the version label are optional, and one that is not set is
 * skipped.
 */
#include "screens/SettingPopup.h"

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "engine/ui/Text.h"
#include "game/SettingUtils.h"
#include "screens/UIManager.h"
#include "screens/UISwitch.h"

namespace cubefly {

void SettingPopup::OnBeforeShow(const PopupParam& param) {
    (void)param;
    AudioManager* audio = AudioManager::Instance();
    if (soundSwitch != nullptr) {
        // Without an audio manager the switch shows off.
        soundSwitch->SetStatus(audio != nullptr && audio->SoundOn());
        // Captures nothing and looks the manager up at each change, so the handler, which stays on
        // the switch after the popup closes, holds no pointer that could go stale.
        soundSwitch->onChange = [](bool on) {
            if (AudioManager* manager = AudioManager::Instance()) {
                manager->SetSoundOn(on);
            }
        };
    }
    if (batterySavingSwitch != nullptr) {
        batterySavingSwitch->SetStatus(SettingUtils::IsBatterySaving());
        batterySavingSwitch->onChange = [](bool on) {
            SettingUtils::SetBatterySaving(on);
            // The notice warns of a cost that comes only with turning it on, so turning it off
            // stays silent.
            if (on) {
                if (UIManager* ui = UIManager::Instance()) {
                    ui->ShowNotify(BatteryNotice, {});
                }
            }
        };
    }
    if (darkBackgroundSwitch != nullptr) {
        // Only stored: the colours follow at the next theme application.
        darkBackgroundSwitch->SetStatus(SettingUtils::IsDarkBackground());
        darkBackgroundSwitch->onChange = [](bool on) { SettingUtils::SetDarkBackground(on); };
    }
    if (hapticsSwitch != nullptr) {
        hapticsSwitch->SetStatus(SettingUtils::IsHapticsOn());
        hapticsSwitch->onChange = [](bool on) { SettingUtils::SetHapticsOn(on); };
    }
    if (version != nullptr) {
        version->SetText(GetEngine().Context().GetDevice().GetAppVersion());
    }
}

}  // namespace cubefly
