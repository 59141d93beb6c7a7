/*
 * Runs a pretend ad and consent service on one timed queue, scheduled_, which Poll drains; without
 * calls to Poll no request is answered. A load waits there for the set latency, then LoadOutcome
 * decides whether the caller gets an ad or an error. Showing a full-screen ad goes through Present
 * to the presenter, and the presenter's callbacks put further entries on the queue, so game
 * handlers do not run inside presenter calls. Banners keep their own flags, and RefreshBanner
 * brings the presenter in line with them. Consent uses the same queue, with its status mirrored in
 * a file.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace cubefly {

namespace {

constexpr const char* kDomain = "cubefly.ads";
// Also the code for the load and show errors set in the settings and for a missing presenter. Zero
// does not mean success here: success is the absence of an error object.
constexpr int kInternalError = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNoFillCode = 3;
constexpr int kNotReadyCode = 4;
// Phones are about 360 density-independent pixels across; adaptive banners
// are a sixth of a dp-width high, at least 50 dp and at most 90 dp or 15 % of
// the screen's height, whichever is less (a phone held sideways: 54 dp).
constexpr float kPhoneWidthDp = 360.0f;
constexpr float kBannerAspect = 6.4f;
constexpr float kMinBannerDp = 50.0f;
constexpr float kMaxBannerDp = 90.0f;
constexpr float kMaxBannerShareOfHeight = 0.15f;
// An ad's value, in micros of a currency unit.
constexpr int64_t kSimulatedValueMicros = 1500;

AdError Error(int code, std::string message) {
    return AdError{code, kDomain, std::move(message)};
}

}  // namespace

// What every simulated full-screen ad knows about itself.
struct SimulatedAdNetwork::AdState {
    AdFormat format;
    std::string unitId;
    // Set by Present once a show has been accepted, and not cleared again: an ad object can be
    // shown once.
    bool shown = false;
    // Stops later shows, and also a reward that has not been earned yet.
    bool destroyed = false;
};

// Shared behaviour of the three full-screen formats, layered over the interface each one
// implements. The state sits behind a shared_ptr because presenter callbacks made in Present read
// it too.
template <class Base>
class SimulatedAdNetwork::FullScreen : public Base {
public:
    FullScreen(std::weak_ptr<SimulatedAdNetwork> network, AdFormat format, std::string unitId)
        : network_(std::move(network)),
          state_(std::make_shared<AdState>(AdState{format, std::move(unitId)})) {}

    bool CanShowAd() const override { return !state_->shown && !state_->destroyed; }
    // Clears the handlers, so an event still waiting in the queue finds none of them when it is
    // raised. The object itself stays valid for whoever still holds it.
    void Destroy() override {
        state_->destroyed = true;
        this->OnAdPaid.Clear();
        this->OnAdImpressionRecorded.Clear();
        this->OnAdClicked.Clear();
        this->OnAdFullScreenContentOpened.Clear();
        this->OnAdFullScreenContentClosed.Clear();
        this->OnAdFullScreenContentFailed.Clear();
    }
    const std::string& GetAdUnitId() const override { return state_->unitId; }
    // Must be called right after construction, as Load does: Present needs a shared_ptr to this
    // ad, and without it a show does nothing. The link is weak because a strong one would keep the
    // ad alive forever.
    void SetSelf(std::weak_ptr<FullScreen> self) { self_ = std::move(self); }

protected:
    // When the network is gone or the ad destroyed, the call ends here: no event is raised and the
    // reward handler is dropped.
    void Present(RewardedAd::RewardHandler onReward) {
        const auto network = network_.lock();
        const auto self = self_.lock();
        if (network && self && !state_->destroyed) {
            network->Present(self, state_, std::move(onReward));
        }
    }

private:
    std::weak_ptr<SimulatedAdNetwork> network_;
    std::weak_ptr<FullScreen> self_;
    std::shared_ptr<AdState> state_;
};

class SimulatedAdNetwork::Interstitial final : public FullScreen<InterstitialAd> {
public:
    using FullScreen::FullScreen;
    // An interstitial has no reward, so Present gets an empty handler, which the grant step checks
    // for.
    void Show() override { Present(nullptr); }
};

class SimulatedAdNetwork::Rewarded final : public FullScreen<RewardedAd> {
public:
    Rewarded(std::weak_ptr<SimulatedAdNetwork> network, AdFormat format, std::string unitId,
             AdReward reward)
        : FullScreen(std::move(network), format, std::move(unitId)), reward_(std::move(reward)) {}
    void Show(RewardHandler onUserEarnedReward) override { Present(std::move(onUserEarnedReward)); }
    AdReward GetRewardItem() const override { return reward_; }

private:
    // Fixed when the ad is loaded, from the settings of that moment.
    AdReward reward_;
};

class SimulatedAdNetwork::AppOpen final : public FullScreen<AppOpenAd> {
public:
    using FullScreen::FullScreen;
    void Show() override { Present(nullptr); }
};

// A banner strip. What is on screen follows from three flags (visible, loaded, destroyed), and
// each change to them is followed by RefreshBanner or, for destruction, preceded by a hide.
class SimulatedAdNetwork::Banner final : public BannerView {
public:
    Banner(std::weak_ptr<SimulatedAdNetwork> network, int id, std::string unitId, AdSize size,
           AdPosition position)
        : network_(std::move(network)),
          id_(id),
          unitId_(std::move(unitId)),
          size_(size),
          position_(position) {}

    void LoadAd(const AdRequest&) override {
        const auto network = network_.lock();
        if (!network || destroyed_) {
            return;
        }
        ++network->loadRequests_;
        network->TraceCall("banner", "load", "");
        // Weak, so a pending load does not keep a dropped banner alive; the answer is then
        // skipped.
        std::weak_ptr<Banner> weakSelf = self_;
        // The entry lives in the network's own queue, so it captures a plain pointer. A shared_ptr
        // stored there would form a cycle and keep the network alive while the entry waits.
        network->Schedule(network->settings_.loadLatency, [network = network.get(), weakSelf] {
            const auto self = weakSelf.lock();
            if (!self || self->destroyed_) {
                return;
            }
            // A failed reload leaves loaded_ alone, so an ad from an earlier load stays on screen.
            if (const auto error = network->LoadOutcome(self->unitId_)) {
                network->TraceCall("banner", "load", error->GetMessage());
                self->OnBannerAdLoadFailed.Raise(*error);
                return;
            }
            network->TraceCall("banner", "load", "loaded");
            // The flags are set before the event and the presenter is refreshed after it, so a
            // handler that calls Hide on the fresh banner is respected: the refresh then sees
            // visible_ as false.
            self->loaded_ = true;
            self->impressionDue_ = true;
            self->OnBannerAdLoaded.Raise();
            network->RefreshBanner(*self);
        });
    }
    void Show() override {
        visible_ = true;
        if (const auto network = network_.lock()) {
            network->RefreshBanner(*this);
        }
    }
    void Hide() override {
        visible_ = false;
        if (const auto network = network_.lock()) {
            network->RefreshBanner(*this);
        }
    }
    void Destroy() override {
        // Hiding comes first so that the presenter takes the strip down; after that destroyed_
        // keeps IsOnScreen false, even if Show is called again.
        Hide();
        destroyed_ = true;
        OnBannerAdLoaded.Clear();
        OnBannerAdLoadFailed.Clear();
        OnAdPaid.Clear();
        OnAdImpressionRecorded.Clear();
        OnAdClicked.Clear();
        OnAdFullScreenContentOpened.Clear();
        OnAdFullScreenContentClosed.Clear();
    }
    AdSize GetSize() const override { return size_; }
    AdPosition GetPosition() const override { return position_; }
    const std::string& GetAdUnitId() const override { return unitId_; }

    void SetSelf(std::weak_ptr<Banner> self) { self_ = std::move(self); }
    bool IsOnScreen() const { return visible_ && loaded_ && !destroyed_; }
    int Id() const { return id_; }
    // True once per load that has been seen.
    bool TakeImpression() { return std::exchange(impressionDue_, false); }
    std::weak_ptr<Banner> Self() const { return self_; }

private:
    std::weak_ptr<SimulatedAdNetwork> network_;
    std::weak_ptr<Banner> self_;
    int id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;  // a new view shows itself once it has an ad
    bool loaded_ = false;
    bool destroyed_ = false;
    // Raised by each successful load and taken by RefreshBanner when the strip is first shown, so
    // hiding and showing again counts no second impression.
    bool impressionDue_ = false;
};

// --- Life ---------------------------------------------------------------------

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Create(SimulatedAdNetworkSettings settings,
                                                               std::filesystem::path consentFile) {
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr, since weak_from_this supplies the links given to ads and callbacks.
    return std::shared_ptr<SimulatedAdNetwork>(
        new SimulatedAdNetwork(std::move(settings), std::move(consentFile)));
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkSettings settings,
                                       std::filesystem::path consentFile)
    : settings_(std::move(settings)),
      consentFile_(std::move(consentFile)),
      random_(Random::NextSeed()) {
    // Brings the settings into range once, so later code can use them unchecked: a fill rate of
    // 1.7 becomes 1, and a latency of -2 becomes 0, which makes an answer due at once.
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
    settings_.loadLatency = std::max(settings_.loadLatency, 0.0f);
    settings_.rewardCountdown = std::max(settings_.rewardCountdown, 0.0f);
    LoadConsent();
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::SetPresenter(AdPresenter* presenter) {
    presenter_ = presenter;
    // The list holds weak links and only grows in CreateBannerView, so entries of released banners
    // are dropped here. The remaining ones are refreshed so that a new presenter shows banners
    // that loaded before it was set; with null, the refresh does nothing.
    std::erase_if(banners_, [](const auto& banner) { return banner.expired(); });
    for (const auto& weak : banners_) {
        if (const auto banner = weak.lock()) {
            RefreshBanner(*banner);
        }
    }
}

// --- Time ---------------------------------------------------------------------

void SimulatedAdNetwork::Schedule(float delay, std::function<void()> run) {
    // Due times are absolute: a delay of 0.5 asked at time 2.0 is due at 2.5. The order number
    // keeps entries with the same due time in the order they were added.
    scheduled_.push_back({time_ + static_cast<double>(delay), nextOrder_++, std::move(run)});
}

void SimulatedAdNetwork::Poll(float deltaTime, int screenWidth, int screenHeight) {
    // A negative step counts as zero, so time never runs backwards.
    time_ += static_cast<double>(std::max(deltaTime, 0.0f));
    // An empty size, such as a minimised window could give, is ignored and the last good one kept.
    // The banner size divides by a density taken from these values, so they must stay above zero.
    if (screenWidth > 0 && screenHeight > 0) {
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
    }
    // What is due runs in the order it was asked for; what it schedules for
    // now runs in this poll as well.
    for (;;) {
        // Finds the earliest due entry, with the lower order number winning a tie. The search
        // starts over after each run because that run may have added entries.
        auto next = scheduled_.end();
        for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
            if (it->due <= time_ && (next == scheduled_.end() || it->due < next->due ||
                                     (it->due == next->due && it->order < next->order))) {
                next = it;
            }
        }
        if (next == scheduled_.end()) {
            break;
        }
        // Moved out and erased before the call: the callback may schedule more, which can
        // reallocate the vector and invalidate the iterator.
        const auto run = std::move(next->run);
        scheduled_.erase(next);
        run();
    }
}

// --- Ads ------------------------------------------------------------------------

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
}

std::string SimulatedAdNetwork::FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enumerators above, since each case returns.
    return "unknown";
}

void SimulatedAdNetwork::Initialize(InitCompletion completion) {
    ++initializeCount_;
    TraceCall("sdk", "initialize", "ready");
    // Zero delay still means through the queue, so the completion is not called before Initialize
    // has returned.
    Schedule(0.0f, [completion = std::move(completion)] {
        if (!completion) {
            return;
        }
        InitializationStatus status;
        // Gives the optional map an empty value first, so that the adapter can be added to it.
        status.adapterStatusMap.emplace();
        status.adapterStatusMap->emplace_back(
            kAdapterName, AdapterStatus{AdapterState::Ready, "Simulated network ready.", 0});
        completion(status);
    });
}

AdSize SimulatedAdNetwork::GetCurrentOrientationAnchoredAdaptiveBannerSize(int width) const {
    const int pixels = width == AdSize::kFullWidth ? screenWidth_ : std::max(width, 0);
    // The shorter side counts as the phone's width, so turning the screen does not change the
    // density: 1080 by 1920 and 1920 by 1080 both give 3.
    const float density = static_cast<float>(std::min(screenWidth_, screenHeight_)) / kPhoneWidthDp;
    const float widthDp = static_cast<float>(pixels) / density;
    const float screenHeightDp = static_cast<float>(screenHeight_) / density;
    // The cap is itself held to at least the minimum, because std::clamp below needs its lower
    // bound not above its upper one. A 300 dp high screen would give 45, which becomes 50.
    const float maxDp = std::clamp(std::floor(screenHeightDp * kMaxBannerShareOfHeight),
                                   kMinBannerDp, kMaxBannerDp);
    // At 1080 by 1920 and full width, 360 dp / 6.4 rounds to 56 dp, or 168 pixels. At 1920 by
    // 1080, 640 dp gives 100, capped at 54 dp, or 162 pixels.
    const float heightDp = std::clamp(std::round(widthDp / kBannerAspect), kMinBannerDp, maxDp);
    return {pixels, static_cast<int>(std::round(heightDp * density))};
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId,
                                                                 AdSize size, AdPosition position) {
    auto banner =
        std::make_shared<Banner>(weak_from_this(), nextBannerId_++, unitId, size, position);
    banner->SetSelf(banner);
    // Only a weak link is kept: the caller owns the banner.
    banners_.push_back(banner);
    return banner;
}

// Called when the answer is due, not when the load is asked. The checks run from certain to
// random, so an empty unit id or a set load error fails without using up a draw.
std::optional<AdError> SimulatedAdNetwork::LoadOutcome(const std::string& unitId) {
    if (unitId.empty()) {
        return Error(kInvalidRequest, kEmptyUnitId);
    }
    if (!settings_.loadError.empty()) {
        return Error(kInternalError, settings_.loadError);
    }
    // A draw equal to the rate is a miss: at 0.3, a draw of 0.3 gets no ad and 0.29 gets one.
    if (random_.UnitFloat() >= settings_.fillRate) {
        return Error(kNoFillCode, kNoFill);
    }
    return std::nullopt;
}

// Common path of the full-screen loads: Ad is the interface the callback receives, Made the class
// built for it. The request is counted and traced at once, the result traced when it is due.
template <class Ad, class Made>
void SimulatedAdNetwork::Load(const std::string& unitId, AdLoadCallback<Ad> callback,
                              AdFormat format) {
    ++loadRequests_;
    TraceCall(FormatName(format), "load", "");
    Schedule(settings_.loadLatency, [this, unitId, format, callback = std::move(callback)] {
        const auto error = LoadOutcome(unitId);
        TraceCall(FormatName(format), "load", error ? error->GetMessage() : "loaded");
        // Without a callback nobody could receive the ad, so none is made, but the result has been
        // drawn and traced all the same.
        if (!callback) {
            return;
        }
        if (error) {
            callback(nullptr, error);
            return;
        }
        std::shared_ptr<Made> ad;
        // Only the rewarded class takes a reward in its constructor, so the choice has to be made
        // at compile time.
        if constexpr (std::is_same_v<Made, Rewarded>) {
            ad = std::make_shared<Made>(weak_from_this(), format, unitId,
                                        AdReward{settings_.rewardAmount, settings_.rewardType});
        } else {
            ad = std::make_shared<Made>(weak_from_this(), format, unitId);
        }
        ad->SetSelf(ad);
        callback(ad, std::nullopt);
    });
}

void SimulatedAdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                                            AdLoadCallback<InterstitialAd> callback) {
    Load<InterstitialAd, Interstitial>(unitId, std::move(callback), AdFormat::Interstitial);
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest&,
                                        AdLoadCallback<RewardedAd> callback) {
    Load<RewardedAd, Rewarded>(unitId, std::move(callback), AdFormat::Rewarded);
}

void SimulatedAdNetwork::LoadAppOpenAd(const std::string& unitId, const AdRequest&,
                                       AdLoadCallback<AppOpenAd> callback) {
    Load<AppOpenAd, AppOpen>(unitId, std::move(callback), AdFormat::AppOpen);
}

void SimulatedAdNetwork::Present(const std::shared_ptr<FullScreenAd>& ad,
                                 const std::shared_ptr<AdState>& stateHandle,
                                 RewardedAd::RewardHandler onReward) {
    AdState& state = *stateHandle;
    // Traces the refusal now and raises the event from the queue. The entry holds the ad strongly,
    // so it lives until the event is out; the trace comes first because the message is moved
    // afterwards.
    const auto fail = [this, ad](int code, std::string message) {
        TraceCall("full-screen", "show", message);
        Schedule(0.0f, [ad, error = Error(code, std::move(message))] {
            ad->OnAdFullScreenContentFailed.Raise(error);
        });
    };
    // Each refusal leaves before shown is set, so an ad turned down for a set error or a missing
    // presenter still answers CanShowAd with true and can be tried again.
    if (state.shown) {
        fail(kNotReadyCode, kAlreadyShown);
        return;
    }
    if (!settings_.showError.empty()) {
        fail(kInternalError, settings_.showError);
        return;
    }
    if (presenter_ == nullptr) {
        fail(kInternalError, kNoScreen);
        return;
    }
    state.shown = true;
    TraceCall("full-screen", "show", "shown");

    // A reward earned while the ad lived reaches its handler, even when it is
    // reported after the close (and the owner has destroyed the ad by then).
    struct Session {
        RewardedAd::RewardHandler onReward;
        AdReward reward;
        bool earned = false;
    };
    // Shared by the callbacks below and kept apart from the ad, whose Destroy clears only its own
    // handlers and not this one.
    auto session = std::make_shared<Session>();
    session->onReward = std::move(onReward);
    session->reward = {settings_.rewardAmount, settings_.rewardType};
    const auto grant = [session] {
        if (session->onReward) {
            session->onReward(session->reward);
        }
    };
    // The presenter keeps these callbacks and may outlive the network, so each of them checks that
    // the network still exists.
    const std::weak_ptr<SimulatedAdNetwork> weakSelf = weak_from_this();
    const bool rewardAfterClose = settings_.rewardAfterClose;

    FullScreenAdContent content;
    content.format = state.format;
    content.unitId = state.unitId;
    content.rewardCountdown = state.format == AdFormat::Rewarded ? settings_.rewardCountdown : 0.0f;
    content.reward = session->reward;
    content.onClicked = [weakSelf, ad] {
        if (const auto network = weakSelf.lock()) {
            network->Schedule(0.0f, [ad] { ad->OnAdClicked.Raise(); });
        }
    };
    // Counts the reward once, however often it is reported, and not at all if the ad was destroyed
    // before it was earned. With rewardAfterClose it is only noted here and paid out in onClosed.
    content.onRewardEarned = [weakSelf, session, grant, rewardAfterClose, stateHandle] {
        const auto network = weakSelf.lock();
        if (!network || session->earned || stateHandle->destroyed) {
            return;
        }
        session->earned = true;
        if (!rewardAfterClose) {
            network->Schedule(0.0f, grant);
        }
    };
    content.onClosed = [weakSelf, ad, session, grant, rewardAfterClose] {
        if (const auto network = weakSelf.lock()) {
            // The close event is queued before the grant, and equal due times keep that order. The
            // owner may destroy the ad in its close handler and the reward still arrives, as the
            // grant holds the session.
            network->Schedule(0.0f, [ad] { ad->OnAdFullScreenContentClosed.Raise(); });
            if (rewardAfterClose && session->earned) {
                network->Schedule(0.0f, grant);
            }
        }
    };
    presenter_->ShowFullScreenAd(std::move(content));
    // Opened, impression and paid follow in this order from the queue, after Show has returned to
    // a caller outside Poll. The value of 1500 micros is 0.0015 of the currency unit.
    Schedule(0.0f, [ad] { ad->OnAdFullScreenContentOpened.Raise(); });
    Schedule(0.0f, [ad] { ad->OnAdImpressionRecorded.Raise(); });
    Schedule(0.0f, [ad] {
        ad->OnAdPaid.Raise(AdValue{kSimulatedValueMicros, "USD", AdValue::Precision::Estimated});
    });
}

// Can be called at any time and repeatedly: it sends the presenter the banner's present state.
// With no presenter it leaves the impression due, to be counted once the banner can be seen.
void SimulatedAdNetwork::RefreshBanner(Banner& banner) {
    if (presenter_ == nullptr) {
        return;
    }
    if (!banner.IsOnScreen()) {
        presenter_->HideBanner(banner.Id());
        return;
    }
    BannerContent content;
    content.id = banner.Id();
    content.unitId = banner.GetAdUnitId();
    content.size = banner.GetSize();
    content.position = banner.GetPosition();
    // The presenter holds the click callback, so it gets weak links; a banner its owner has
    // released is not kept alive by its strip.
    const std::weak_ptr<Banner> weakBanner = banner.Self();
    const std::weak_ptr<SimulatedAdNetwork> weakSelf = weak_from_this();
    content.onClicked = [weakSelf, weakBanner] {
        const auto network = weakSelf.lock();
        const auto clicked = weakBanner.lock();
        if (network && clicked) {
            // A click opens the advertiser's page and the player comes back.
            network->Schedule(0.0f, [clicked] {
                clicked->OnAdClicked.Raise();
                clicked->OnAdFullScreenContentOpened.Raise();
                clicked->OnAdFullScreenContentClosed.Raise();
            });
        }
    };
    presenter_->ShowBanner(std::move(content));
    // Queued so that the handlers run from Poll. A banner is worth a tenth of a full-screen ad:
    // 150 micros.
    if (banner.TakeImpression()) {
        Schedule(0.0f, [weakBanner] {
            if (const auto seen = weakBanner.lock()) {
                seen->OnAdImpressionRecorded.Raise();
                seen->OnAdPaid.Raise(
                    AdValue{kSimulatedValueMicros / 10, "USD", AdValue::Precision::Estimated});
            }
        });
    }
}

// --- Consent ----------------------------------------------------------------------

void SimulatedAdNetwork::Update(const ConsentRequestParameters&, Completion completion) {
    Schedule(0.0f, [this, completion = std::move(completion)] {
        const ConsentStatus before = consentStatus_;
        // A region without the need overrides even an obtained consent. Where consent is needed,
        // Obtained is kept and everything else becomes Required, so a user who has answered is not
        // asked again.
        if (!settings_.consentRequired) {
            consentStatus_ = ConsentStatus::NotRequired;
        } else if (consentStatus_ != ConsentStatus::Obtained) {
            consentStatus_ = ConsentStatus::Required;
        }
        // Written only on a change, so a start with an unchanged status leaves the file alone.
        if (consentStatus_ != before) {
            SaveConsent();
        }
        if (completion) {
            completion(std::nullopt);
        }
    });
}

void SimulatedAdNetwork::LoadAndShowConsentFormIfRequired(Completion completion) {
    // The status is read when the entry runs. A call made straight after Update therefore sees the
    // updated status, because Update's entry is ahead in the queue.
    Schedule(0.0f, [this, completion = std::move(completion)] {
        // Unknown counts as not required here, so without an earlier Update or a stored status no
        // form appears and the completion gets no error.
        if (consentStatus_ != ConsentStatus::Required) {
            if (completion) {
                completion(std::nullopt);
            }
            return;
        }
        if (presenter_ == nullptr) {
            if (completion) {
                completion(FormError{kInternalError, kNoFormScreen});
            }
            return;
        }
        const std::weak_ptr<SimulatedAdNetwork> weakSelf = weak_from_this();
        presenter_->ShowConsentForm([weakSelf, completion](bool consented) {
            const auto network = weakSelf.lock();
            if (!network) {
                return;
            }
            network->Schedule(0.0f, [network = network.get(), completion, consented] {
                // Obtained means that the user has answered, yes or no; the answer itself is in
                // personalized_. Both are saved before the completion runs.
                network->consentStatus_ = ConsentStatus::Obtained;
                network->personalized_ = consented;
                network->SaveConsent();
                if (completion) {
                    completion(std::nullopt);
                }
            });
        });
    });
}

// Takes effect at once rather than from Poll, so an Update still in the queue sets the status anew
// afterwards.
void SimulatedAdNetwork::Reset() {
    consentStatus_ = ConsentStatus::Unknown;
    personalized_ = false;
    std::error_code error;
    // The error_code form does not throw, and a file that is not there is no error.
    std::filesystem::remove(consentFile_, error);
}

void SimulatedAdNetwork::LoadConsent() {
    std::ifstream in(consentFile_, std::ios::binary);
    if (!in) {
        return;  // a first run
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const auto root = nlohmann::json::parse(text.str());
        const std::string status = root.at("status").get<std::string>();
        // Unknown is not looked for because it is the starting value: a text that matches none of
        // these leaves the status there.
        for (const ConsentStatus known :
             {ConsentStatus::Required, ConsentStatus::NotRequired, ConsentStatus::Obtained}) {
            if (status == ConsentStatusName(known)) {
                consentStatus_ = known;
            }
        }
        // A missing entry reads as false, but one of another type, such as a text, throws.
        personalized_ = root.value("personalizedAds", false);
    } catch (const std::exception& e) {
        Log::Error("Consent file " + consentFile_.string() +
                   " cannot be read, consent will be asked again: " + e.what());
        // The status may already have been taken from the file when a later entry threw, so it is
        // put back.
        consentStatus_ = ConsentStatus::Unknown;
    }
}

void SimulatedAdNetwork::SaveConsent() const {
    const nlohmann::json root = {{"status", std::string(ConsentStatusName(consentStatus_))},
                                 {"personalizedAds", personalized_}};
    // A failed write is only logged: the status in memory still holds for this run.
    const WriteResult result = WriteFileAtomically(consentFile_, root.dump() + "\n");
    if (!result.ok) {
        Log::Error("Consent status not saved to " + consentFile_.string() + ": " + result.error);
    }
}

}  // namespace cubefly
