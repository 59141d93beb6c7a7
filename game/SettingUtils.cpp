/*
 * Keeps the switches as 1 or 0 in the current run's preferences and turns the battery-saving one
 * into the device's vsync interval.
 */
#include "game/SettingUtils.h"

#include "engine/RunContext.h"

namespace cubefly {

namespace {

constexpr int kSavingRefreshesPerFrame = 2;
constexpr int kNormalRefreshesPerFrame = 1;

// Only a stored 1 is on; a missing key reads as 0, so as off.
bool IsOn(const char* key) {
    return RunContext::Current().Prefs().GetInt(key, 0) == 1;
}

void Store(const char* key, bool on) {
    RunContext::Current().Prefs().SetInt(key, on ? 1 : 0);
}

}  // namespace

bool SettingUtils::IsBatterySaving() {
    return IsOn(BatterySavingKey);
}

void SettingUtils::SetBatterySaving(bool on) {
    Store(BatterySavingKey, on);
    // Must follow the store, because the update reads the switch back from the preferences.
    UpdateBatterySavingStatus();
}

bool SettingUtils::IsDarkBackground() {
    return IsOn(DarkBackgroundKey);
}

void SettingUtils::SetDarkBackground(bool on) {
    Store(DarkBackgroundKey, on);
}

bool SettingUtils::IsHardMode() {
    return IsOn(HardModeKey);
}

void SettingUtils::SetHardMode(bool on) {
    Store(HardModeKey, on);
}

bool SettingUtils::IsHapticsOn() {
    // Unlike IsOn, any value above 0 counts as on here.
    return RunContext::Current().Prefs().GetInt(HapticsKey, 1) > 0;
}

void SettingUtils::SetHapticsOn(bool on) {
    Store(HapticsKey, on);
}

void SettingUtils::SetupBatterySavingOnStart() {
    UpdateBatterySavingStatus();
}

void SettingUtils::UpdateBatterySavingStatus() {
    RunContext::Current().GetDevice().SetVSyncInterval(
        IsBatterySaving() ? kSavingRefreshesPerFrame : kNormalRefreshesPerFrame);
}

}  // namespace cubefly
