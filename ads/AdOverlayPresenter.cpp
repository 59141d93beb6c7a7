/*
 * Builds the banner, full-screen and consent nodes once, hidden, then shows and hides them as the
 * network asks. The content held for each one decides whether it counts as on screen:
 * bannerContent_, fullScreen_ and consentChoice_ are what the queries and button handlers test.
 * Presses go back to the network through the callbacks in that content. Update refits the banner
 * and runs the reward countdown. Awake has to finish building before the network gets the
 * presenter, since the Show methods use the nodes unchecked.
 */
#include "ads/AdOverlayPresenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace cubefly {

namespace {

const Color kBannerColor{0.12f, 0.14f, 0.19f, 1.0f};
const Color kBadgeColor{0.98f, 0.77f, 0.18f, 1.0f};
const Color kOverlayColor{0.07f, 0.08f, 0.11f, 0.97f};
const Color kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
const Color kDialogColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInkColor{0.13f, 0.15f, 0.2f, 1.0f};
const Color kPrimaryColor{0.16f, 0.45f, 0.93f, 1.0f};
const Color kSecondaryColor{0.86f, 0.88f, 0.92f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.7f};
const Color kCloseColor{1.0f, 1.0f, 1.0f, 0.18f};

constexpr const char* kBannerLabel = "Simulated banner ad";
// The strip's height that its badge and text are laid out for, in canvas units.
constexpr float kBannerDesignHeight = 150.0f;
constexpr const char* kBadgeLabel = "AD";
constexpr const char* kAdvertiserLabel = "Visit advertiser";
constexpr const char* kNetworkLine = "Simulated ad network - test ad";
constexpr const char* kConsentTitle = "Your privacy";
constexpr const char* kConsentBody =
    "We and our ad partners would like to use data about your device to show you "
    "personalised ads. You can play either way.";
constexpr const char* kConsentYes = "Consent";
constexpr const char* kConsentNo = "Do not consent";

// A rectangle in the parent's: anchors, then the pivot's position and the size.
UIRect Rect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
            glm::vec2 pivot = {0.5f, 0.5f}) {
    // UIRect takes the pivot before the position and size, unlike the parameters here, where it
    // comes last so that it can default to the centre.
    return UIRect{anchorMin, anchorMax, pivot, position, size};
}

Text* Label(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            float fontSize, Color color, const std::string& text = {}) {
    Node* node = parent.CreateChild(name);
    // Both anchors are the same point, so the size is absolute and does not stretch with the
    // parent.
    node->AddRect() = Rect(anchor, anchor, position, size);
    return node->AddComponent<Text>(text, fontSize, color);
}

// A rounded button with a caption.
Node* MakeButton(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, Color color, const char* caption, Color captionColor,
                 Action onClick) {
    Node* node = parent.CreateChild(name);
    node->AddRect() = Rect(anchor, anchor, position, size);
    auto* image = node->AddComponent<Image>(color);
    // Half the height rounds the ends fully: a button 140 high gets a radius of 70.
    image->SetCornerRadius(size.y * 0.5f);
    node->AddComponent<Button>(std::move(onClick))->targetGraphic = image;
    Label(*node, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, size, 52.0f, captionColor, caption);
    return node;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Test rewarded ad";
        case AdFormat::AppOpen:
            return "Test app open ad";
        case AdFormat::Banner:
            return "Test banner ad";
        // Leaves the switch for the shared return below, which also gives a value outside the enum
        // a name.
        case AdFormat::Interstitial:
            break;
    }
    return "Test interstitial ad";
}

}  // namespace

void AdOverlayPresenter::Awake() {
    GetEngine().MarkSurviveLoads(GetNode());  // the ads stay on screen across scene loads
    Node* canvasNode = GetNode().CreateChild("AdCanvas");
    canvasNode->AddRect();
    canvas_ = canvasNode->AddComponent<Canvas>(referenceResolution_, match_);
    canvas_->SetSortOrder(kSortOrder);
    BuildBanner(*canvasNode);
    BuildFullScreen(*canvasNode);
    BuildConsentForm(*canvasNode);
    // Registration comes last, so a network that shows an ad as soon as it has a presenter finds
    // the nodes built. A run without a simulated network leaves the overlay hidden.
    network_ = GetEngine().Context().SimulatedAds();
    if (network_ != nullptr) {
        network_->SetPresenter(this);
    }
}

void AdOverlayPresenter::OnDestroy() {
    // The run may hold another network by now, or the network another presenter. Only this
    // presenter's own registration is cleared, so a successor stays registered.
    if (network_ != nullptr && GetEngine().Context().SimulatedAds() == network_ &&
        network_->GetPresenter() == this) {
        network_->SetPresenter(nullptr);
    }
    network_ = nullptr;
}

void AdOverlayPresenter::BuildBanner(Node& canvas) {
    banner_ = canvas.CreateChild("Banner");
    // The anchors span the bottom edge, so the width follows the canvas and only the height is a
    // size of its own. LayoutBanner replaces both the 150 and the edge once a banner is shown.
    banner_->AddRect() =
        Rect({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 150.0f}, {0.5f, 0.0f});
    // A press on the strip is a click on the ad (the advertiser's page).
    banner_->AddComponent<Image>(kBannerColor);
    const Weak<AdOverlayPresenter> self(this);
    // The handler looks up the content at the time of the press, so it always reaches the banner
    // shown now, not the one shown first.
    banner_->AddComponent<Button>([self] {
        AdOverlayPresenter* presenter = self.Get();
        if (presenter != nullptr && presenter->bannerContent_ &&
            presenter->bannerContent_->onClicked) {
            presenter->bannerContent_->onClicked();
        }
    });
    // The badge and the two lines, laid out for a strip of the design's
    // height and scaled down with a shorter one (a phone held sideways).
    bannerInner_ = banner_->CreateChild("Content");
    // The pivot sits at the left middle, so scaling the content keeps it against the strip's left
    // edge and centred in its height.
    bannerInner_->AddRect() = Rect({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                   {referenceResolution_.x, kBannerDesignHeight}, {0.0f, 0.5f});
    Node* badge = bannerInner_->CreateChild("Badge");
    badge->AddRect() = Rect({0.0f, 0.5f}, {0.0f, 0.5f}, {90.0f, 0.0f}, {110.0f, 64.0f});
    badge->AddComponent<Image>(kBadgeColor)->SetCornerRadius(12.0f);
    Label(*badge, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 64.0f}, 40.0f, kInkColor,
          kBadgeLabel);
    // Left-aligned from just after the badge to the right edge.
    Node* textNode = bannerInner_->CreateChild("Text");
    // The width is the parent's less 210, with its centre moved 85 to the right. That puts the
    // left edge at 85 + 105 = 190, past the badge's end at 90 + 55 = 145, and the right edge 20
    // short of the parent's.
    textNode->AddRect() = Rect({0.0f, 0.0f}, {1.0f, 1.0f}, {85.0f, 0.0f}, {-210.0f, 0.0f});
    bannerText_ = textNode->AddComponent<Text>(kBannerLabel, 36.0f, kWhite);
    bannerText_->SetAlign(TextAlign::Left);
    banner_->SetActive(false);
}

// Builds one overlay shared by the interstitial, rewarded and app-open formats. The texts that
// differ start empty and are filled in by ShowFullScreenAd. The handlers hold a weak reference, so
// a press after the presenter is gone does nothing.
void AdOverlayPresenter::BuildFullScreen(Node& canvas) {
    fullScreenNode_ = canvas.CreateChild("FullScreenAd");
    fullScreenNode_->AddRect() = Rect({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fullScreenNode_->AddComponent<Image>(kOverlayColor);  // takes every press behind it
    headline_ = Label(*fullScreenNode_, "Headline", {0.5f, 0.62f}, {0.0f, 0.0f}, {1000.0f, 160.0f},
                      88.0f, kWhite);
    body_ = Label(*fullScreenNode_, "Body", {0.5f, 0.52f}, {0.0f, 0.0f}, {1000.0f, 200.0f}, 44.0f,
                  kSoftWhite);
    countdownText_ = Label(*fullScreenNode_, "Countdown", {0.5f, 0.4f}, {0.0f, 0.0f},
                           {1000.0f, 120.0f}, 64.0f, kBadgeColor);
    const Weak<AdOverlayPresenter> self(this);
    MakeButton(*fullScreenNode_, "Advertiser", {0.5f, 0.25f}, {0.0f, 0.0f}, {640.0f, 150.0f},
               kPrimaryColor, kAdvertiserLabel, kWhite, [self] {
                   AdOverlayPresenter* presenter = self.Get();
                   if (presenter != nullptr && presenter->fullScreen_ &&
                       presenter->fullScreen_->onClicked) {
                       presenter->fullScreen_->onClicked();
                   }
               });
    closeControl_ = fullScreenNode_->CreateChild("Close");
    // The centre lies 110 in from the top right corner and half the size is 70, which leaves a
    // margin of 40 on both sides.
    closeControl_->AddRect() =
        Rect({1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f});
    auto* closeImage = closeControl_->AddComponent<Image>(kCloseColor);
    closeImage->SetCornerRadius(70.0f);
    closeControl_
        ->AddComponent<Button>([self] {
            if (AdOverlayPresenter* presenter = self.Get()) {
                presenter->CloseFullScreen();
            }
        })
        ->targetGraphic = closeImage;
    Text* cross = Label(*closeControl_, "Cross", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f},
                        72.0f, kWhite, Icons::Close);
    // The cross is a glyph of the icon font, so the label needs that font in place of its default.
    cross->SetFont(Font::Load(Font::kIconPath));
    fullScreenNode_->SetActive(false);
}

void AdOverlayPresenter::BuildConsentForm(Node& canvas) {
    consentNode_ = canvas.CreateChild("ConsentForm");
    consentNode_->AddRect() = Rect({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Covers the whole canvas, not just the dialog, so the game behind takes no presses while the
    // choice is open.
    consentNode_->AddComponent<Image>(kDimColor);
    Node* dialog = consentNode_->CreateChild("Dialog");
    dialog->AddRect() = Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 980.0f});
    dialog->AddComponent<Image>(kDialogColor)->SetCornerRadius(48.0f);
    Label(*dialog, "Title", {0.5f, 1.0f}, {0.0f, -120.0f}, {820.0f, 110.0f}, 72.0f, kInkColor,
          kConsentTitle);
    Text* body = Label(*dialog, "Body", {0.5f, 0.6f}, {0.0f, 0.0f}, {800.0f, 360.0f}, 44.0f,
                       kInkColor, kConsentBody);
    body->SetWrap(true);
    const Weak<AdOverlayPresenter> self(this);
    // Both buttons are placed from the dialog's bottom edge. With centres at 300 and 130 and a
    // height of 140 they span 230 to 370 and 60 to 200, which leaves a gap of 30.
    consentYes_ = MakeButton(*dialog, "ConsentButton", {0.5f, 0.0f}, {0.0f, 300.0f},
                             {720.0f, 140.0f}, kPrimaryColor, kConsentYes, kWhite, [self] {
                                 if (AdOverlayPresenter* presenter = self.Get()) {
                                     presenter->Choose(true);
                                 }
                             });
    consentNo_ = MakeButton(*dialog, "DoNotConsentButton", {0.5f, 0.0f}, {0.0f, 130.0f},
                            {720.0f, 140.0f}, kSecondaryColor, kConsentNo, kInkColor, [self] {
                                if (AdOverlayPresenter* presenter = self.Get()) {
                                    presenter->Choose(false);
                                }
                            });
    consentNode_->SetActive(false);
}

// --- Banner ---------------------------------------------------------------------------

void AdOverlayPresenter::ShowBanner(BannerContent content) {
    // Replaces the content of a banner already shown; there is one strip, and the latest call owns
    // it.
    bannerContent_ = std::move(content);
    bannerText_->SetText(std::string(kBannerLabel) + "\n" + bannerContent_->unitId);
    banner_->SetActive(true);
    // Fitted at once, so the strip does not wait for the next Update with an old height or edge.
    LayoutBanner();
}

// The id guards against a late hide: once banner 2 has replaced banner 1, hiding 1 leaves the
// strip alone.
void AdOverlayPresenter::HideBanner(int id) {
    if (bannerContent_ && bannerContent_->id == id) {
        bannerContent_.reset();
        banner_->SetActive(false);
    }
}

// Fits the strip to the banner's size and edge. At a scale factor of 2, a banner of 1920 by 150
// pixels becomes 960 by 75 units, so fit is 75 / 150 = 0.5. The content is laid out 960 / 0.5 =
// 1920 wide and 150 high, then drawn at half size to fill the strip exactly. A taller strip keeps
// fit at 1, so the content never grows beyond its design size.
void AdOverlayPresenter::LayoutBanner() {
    if (!bannerContent_ || canvas_ == nullptr) {
        return;
    }
    // The network sizes the banner in screen pixels; the strip is in canvas units.
    const float scale = canvas_->GetScaleFactor();
    // The sizes below are divided by the scale, so a canvas without a usable one keeps its last
    // layout.
    if (scale <= 0.0f) {
        return;
    }
    UIRect* rect = banner_->GetRect();
    rect->sizeDelta.y = static_cast<float>(bannerContent_->size.height) / scale;
    const float fit = std::min(1.0f, rect->sizeDelta.y / kBannerDesignHeight);
    // A banner of zero height would make fit zero and the division below meaningless.
    if (fit > 0.0f) {
        const float width = static_cast<float>(bannerContent_->size.width) / scale;
        bannerInner_->GetRect()->sizeDelta = {width / fit, kBannerDesignHeight};
        bannerInner_->SetLocalScale(glm::vec3(fit, fit, 1.0f));
    }
    const bool top = bannerContent_->position == AdPosition::Top;
    // Anchors and pivot move together, so with an offset of zero the strip lies flush with the
    // chosen edge and its height extends into the screen.
    rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = top ? 1.0f : 0.0f;
}

// --- Full-screen ads --------------------------------------------------------------------

void AdOverlayPresenter::ShowFullScreenAd(FullScreenAdContent content) {
    if (fullScreen_) {
        CloseFullScreen();  // one overlay at a time: the earlier one ends as if closed
    }
    fullScreen_ = std::move(content);
    headline_->SetText(FormatName(fullScreen_->format));
    body_->SetText(std::string(kNetworkLine) + "\n" + fullScreen_->unitId);
    // Set for each format, though Update counts it down for rewarded ads only.
    remainingCountdown_ = fullScreen_->rewardCountdown;
    rewardGranted_ = false;
    const bool rewarded = fullScreen_->format == AdFormat::Rewarded;
    countdownText_->GetNode().SetActive(rewarded);
    if (rewarded) {
        countdownText_->SetText(
            fmt::format(kCountdownText, static_cast<int>(std::ceil(remainingCountdown_))));
    }
    fullScreenNode_->SetActive(true);
}

// Ends the ad and reports the close once; a further call finds no content and returns. Closing a
// rewarded ad early stops its countdown, so no reward is granted.
void AdOverlayPresenter::CloseFullScreen() {
    if (!fullScreen_) {
        return;
    }
    // The content is moved out and the overlay hidden before the callback runs. A callback that
    // shows the next ad then finds the overlay free, and nothing afterwards hides that new ad.
    FullScreenAdContent closing = std::move(*fullScreen_);
    fullScreen_.reset();
    fullScreenNode_->SetActive(false);
    if (closing.onClosed) {
        closing.onClosed();
    }
}

void AdOverlayPresenter::Update() {
    // Runs each frame, before the early return, because the canvas scale can change while a banner
    // is up.
    LayoutBanner();
    if (!fullScreen_ || fullScreen_->format != AdFormat::Rewarded || rewardGranted_) {
        return;
    }
    remainingCountdown_ -= DeltaTime();
    if (remainingCountdown_ > 0.0f) {
        // Rounded up, so 4.2 seconds left reads as 5 and the text does not reach 0 before the
        // reward is granted.
        countdownText_->SetText(
            fmt::format(kCountdownText, static_cast<int>(std::ceil(remainingCountdown_))));
        return;
    }
    // Set before the callback and tested at the top of Update, so each ad grants its reward once.
    // A countdown that starts at zero is granted on the first Update.
    rewardGranted_ = true;
    countdownText_->SetText(
        fmt::format(kRewardText, fullScreen_->reward.amount, fullScreen_->reward.type));
    if (fullScreen_->onRewardEarned) {
        fullScreen_->onRewardEarned();
    }
}

// --- Consent ------------------------------------------------------------------------------

void AdOverlayPresenter::ShowConsentForm(std::function<void(bool consented)> onChoice) {
    consentChoice_ = std::move(onChoice);
    consentNode_->SetActive(true);
}

// Takes the callback out and hides the form before answering, so an answer that opens the form
// again is not undone here.
void AdOverlayPresenter::Choose(bool consented) {
    auto choice = std::move(consentChoice_);
    // A moved-from std::function may still hold something, so it is cleared explicitly; the
    // queries read null as no form on screen.
    consentChoice_ = nullptr;
    consentNode_->SetActive(false);
    if (choice) {
        choice(consented);
    }
}

// --- Queries --------------------------------------------------------------------------------

Node* AdOverlayPresenter::GetBannerStrip() const {
    // The nodes exist from Awake on, so the content, not the pointer, tells whether the strip is
    // showing.
    return bannerContent_ ? banner_ : nullptr;
}

Node* AdOverlayPresenter::GetCloseControl() const {
    return fullScreen_ ? closeControl_ : nullptr;
}

Node* AdOverlayPresenter::GetConsentButton(bool consent) const {
    if (consentChoice_ == nullptr) {
        return nullptr;
    }
    return consent ? consentYes_ : consentNo_;
}

}  // namespace cubefly
