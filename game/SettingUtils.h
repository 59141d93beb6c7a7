// The player's switches in the preferences store: battery saving (applied to
// the frame pacing at once), the dark background, hard mode and vibration.
#pragma once

namespace cubefly {

class SettingUtils {
public:
    SettingUtils() = delete;

    static constexpr const char* BatterySavingKey = "battery_saving";
    static constexpr const char* DarkBackgroundKey = "dark_bg";
    static constexpr const char* HardModeKey = "hard_mode";
    static constexpr const char* HapticsKey = "haptics";

    static bool IsBatterySaving();
    // Stores the switch, then applies it: two display refreshes per frame when on.
    static void SetBatterySaving(bool on);
    static bool IsDarkBackground();
    static void SetDarkBackground(bool on);
    static bool IsHardMode();
    // Takes effect at the next level.
    static void SetHardMode(bool on);
    // On unless switched off: a record without the key reads as on.
    static bool IsHapticsOn();
    static void SetHapticsOn(bool on);

    // Applies the stored battery-saving switch; called once while the app boots.
    static void SetupBatterySavingOnStart();

private:
    static void UpdateBatterySavingStatus();
};

}  // namespace cubefly
