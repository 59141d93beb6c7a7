// What the three full-screen formats share: one loaded ad object of the ads
// SDK at most, destroyed before a replacement is requested; the load
// callback; the show with its before-show hook; the six events of the ad,
// turned into logs and the format's callbacks. Each format gives its texts
// and its own reactions to the impression and the close.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Action.h"
#include "engine/Component.h"
#include "platform/ads/AdObjects.h"
#include "platform/ads/AdTypes.h"

namespace cubefly {

struct FullScreenFormatTexts {
    const char* destroying;
    const char* loading;
    const char* loadErrorPrefix;
    const char* unexpectedError;
    const char* loaded;
    const char* showing;
    const char* notReady;
    const char* opened;
    const char* closed;
    const char* failedToOpenPrefix;
    const char* screenTaken;  // a show dropped while another full-screen ad is on screen
};

// The screen that full-screen ads take: one of them at a time. The formats of
// one adapter share a slot; a format on its own has a slot of its own. The
// ad that took it gives it back when it closes, fails to open or is destroyed.
class FullScreenAdSlot {
public:
    bool IsTaken() const { return holder_ != nullptr; }
    void Take(const void* ad) { holder_ = ad; }
    // Frees the slot if `ad` holds it.
    void Release(const void* ad) {
        if (holder_ == ad) {
            holder_ = nullptr;
        }
    }

private:
    const void* holder_ = nullptr;
};

template <class Ad>
class AdmobFullScreenFormat : public Component {
public:
    void Init(std::string adUnitId) { unitId = std::move(adUnitId); }
    void OnBeforeShowAd(Action callback) { onBeforeShowAd = std::move(callback); }
    // The slot shared with the other full-screen formats.
    void ShareScreen(std::shared_ptr<FullScreenAdSlot> slot) { screen_ = std::move(slot); }
    void LoadAd();
    void ShowAd();

    const std::string& GetUnitId() const { return unitId; }
    // The held ad object (null when none), for the adapter's availability query.
    const std::shared_ptr<Ad>& GetAd() const { return ad; }

protected:
    explicit AdmobFullScreenFormat(const FullScreenFormatTexts& texts) : texts_(texts) {}

    // Held, and the SDK says it can be shown now.
    bool HasShowableAd() const { return ad != nullptr && ad->CanShowAd(); }
    void DestroyAd();
    // Shows the held ad through the SDK (the hook has run).
    virtual void ShowLoaded(Ad& loaded) = 0;
    virtual bool IsAvailable() const { return HasShowableAd(); }
    // Not available: the interstitial and rewarded formats log at error level.
    virtual void OnNotReady();
    virtual void OnLoaded() {}
    virtual void OnImpressionRecorded() {}
    virtual void OnClosed() = 0;
    void OnDestroy() override;

    const FullScreenFormatTexts& Texts() const { return texts_; }

    std::string unitId;
    std::shared_ptr<Ad> ad;
    Action onBeforeShowAd;

private:
    void OnAdLoadAnswer(std::shared_ptr<Ad> loaded, const std::optional<AdError>& error);
    void RegisterEventHandlers(Ad& loaded);

    const FullScreenFormatTexts& texts_;
    std::shared_ptr<FullScreenAdSlot> screen_ = std::make_shared<FullScreenAdSlot>();
};

extern template class AdmobFullScreenFormat<InterstitialAd>;
extern template class AdmobFullScreenFormat<RewardedAd>;
extern template class AdmobFullScreenFormat<AppOpenAd>;

}  // namespace cubefly
