// The banner: one banner view of the ads SDK, as wide as the screen, with the
// adaptive height the SDK chooses, anchored at the bottom. Once loaded and
// shown it stays for the rest of the run.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/ads/AdObjects.h"

namespace cubefly {

class AdmobBanner final : public Component {
public:
    static constexpr const char* kCreatingLog = "Creating banner view.";
    static constexpr const char* kLoadingLog = "Loading banner ad.";
    static constexpr const char* kShowingLog = "Showing banner view.";
    static constexpr const char* kHidingLog = "Hiding banner view.";
    static constexpr const char* kDestroyingLog = "Destroying banner view.";
    static constexpr const char* kLoadedLog = "Banner view loaded";
    static constexpr const char* kLoadErrorLog = "Banner view failed to load an ad with error: ";
    static constexpr const char* kOpenedLog = "Banner view full screen content opened.";
    static constexpr const char* kClosedLog = "Banner view full screen content closed.";

    void Init(std::string adUnitId) { unitId = std::move(adUnitId); }
    void LoadAd();
    void ShowAd();
    void HideAd();

    const std::string& GetUnitId() const { return unitId; }
    const std::shared_ptr<BannerView>& GetBannerView() const { return bannerView; }

protected:
    void OnDestroy() override;

private:
    void CreateBannerView();
    void DestroyAd();
    void ListenToAdEvents();

    std::string unitId;
    std::shared_ptr<BannerView> bannerView;
};

}  // namespace cubefly
