// Puts the simulated network's ads on screen, on a canvas of its own drawn
// over the game: the banner strip at the bottom, a full-screen overlay for
// interstitial, rewarded and app-open ads (closed with the cross at its top
// right; a rewarded ad counts down before it grants its reward), and the
// consent dialog. It lives in the boot scene and registers with the network
// of the run.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/Component.h"
#include "platform/ads/AdPresenter.h"

namespace cubefly {

class Canvas;
class Node;
class Text;
class SimulatedAdNetwork;

class AdOverlayPresenter final : public Component, public AdPresenter {
public:
    static constexpr int kSortOrder = 1000;
    static constexpr const char* kCountdownText = "Reward in {0}";
    static constexpr const char* kRewardText = "Reward granted: {0} {1}";

    AdOverlayPresenter(glm::vec2 referenceResolution = {1080.0f, 1920.0f}, float match = 0.0f)
        : referenceResolution_(referenceResolution), match_(match) {}

    // What is on screen (null when it is not).
    Node* GetBannerStrip() const;
    Node* GetCloseControl() const;
    Node* GetConsentButton(bool consent) const;
    Text* GetCountdownText() const { return countdownText_; }
    bool IsFullScreenAdShown() const { return fullScreen_.has_value(); }
    bool IsConsentFormShown() const { return consentChoice_ != nullptr; }
    Canvas* GetCanvas() const { return canvas_; }

    // --- AdPresenter ------------------------------------------------------------------
    void ShowFullScreenAd(FullScreenAdContent content) override;
    void ShowBanner(BannerContent content) override;
    void HideBanner(int id) override;
    void ShowConsentForm(std::function<void(bool consented)> onChoice) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildBanner(Node& canvas);
    void BuildFullScreen(Node& canvas);
    void BuildConsentForm(Node& canvas);
    void CloseFullScreen();
    void Choose(bool consented);
    void LayoutBanner();

    glm::vec2 referenceResolution_;
    float match_;
    Canvas* canvas_ = nullptr;
    SimulatedAdNetwork* network_ = nullptr;

    Node* banner_ = nullptr;
    Node* bannerInner_ = nullptr;
    Text* bannerText_ = nullptr;
    std::optional<BannerContent> bannerContent_;

    Node* fullScreenNode_ = nullptr;
    Node* closeControl_ = nullptr;
    Text* headline_ = nullptr;
    Text* body_ = nullptr;
    Text* countdownText_ = nullptr;
    std::optional<FullScreenAdContent> fullScreen_;
    float remainingCountdown_ = 0.0f;
    bool rewardGranted_ = false;

    Node* consentNode_ = nullptr;
    Node* consentYes_ = nullptr;
    Node* consentNo_ = nullptr;
    std::function<void(bool)> consentChoice_;
};

}  // namespace cubefly
