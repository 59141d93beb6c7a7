#include "platform/ads/AdsSdk.h"

#include "platform/ads/ConsentSdk.h"

namespace cubefly {

namespace {

constexpr const char* kNoSdk = "The ads SDK is not available on this device.";
constexpr const char* kNoConsentSdk = "The consent SDK is not available on this device.";
// Equals the default code of AdError, so callers should detect a failure by the presence of an
// error, not by a nonzero code.
constexpr int kInternalErrorCode = 0;

// Stands in while no SDK is installed: nothing loads, nothing initialises.
class NullAdsSdk final : public AdsSdk {
public:
    void SetAppPauseOnFullScreenAd(bool) override {}
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration& configuration) override {
        // Kept only so that GetRequestConfiguration returns what was last set; nothing else here
        // reads it.
        configuration_ = configuration;
    }
    RequestConfiguration GetRequestConfiguration() const override { return configuration_; }
    void Initialize(InitCompletion completion) override {
        if (completion) {
            // No status at all, which differs from a status whose adapter map is missing.
            completion(std::nullopt);
        }
    }
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerSize(int width) const override {
        // Echoes the width, even kFullWidth (-1), with height 0, so a layout reserves no room for
        // a banner.
        return {width, 0};
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
        // There is no error callback on this path; callers must test the pointer before
        // subscribing or loading.
        return nullptr;
    }
    void LoadInterstitialAd(const std::string&, const AdRequest&,
                            AdLoadCallback<InterstitialAd> callback) override {
        Refuse(callback);
    }
    void LoadRewardedAd(const std::string&, const AdRequest&,
                        AdLoadCallback<RewardedAd> callback) override {
        Refuse(callback);
    }
    void LoadAppOpenAd(const std::string&, const AdRequest&,
                       AdLoadCallback<AppOpenAd> callback) override {
        Refuse(callback);
    }

private:
    template <class Ad>
    static void Refuse(const AdLoadCallback<Ad>& callback) {
        // Shared by the three load methods, with Ad deduced from the callback. The ad is null and
        // the error is set, so a caller can rely on either one.
        if (callback) {
            callback(nullptr, AdError{kInternalErrorCode, "ads", kNoSdk});
        }
    }

    RequestConfiguration configuration_;
};

class NullConsentSdk final : public ConsentSdk {
public:
    // Stays Unknown whatever is called, because Update and the consent form both end in an error
    // and store nothing.
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::Unknown; }
    void Update(const ConsentRequestParameters&, Completion completion) override {
        Refuse(completion);
    }
    void LoadAndShowConsentFormIfRequired(Completion completion) override { Refuse(completion); }
    void Reset() override {}

private:
    static void Refuse(const Completion& completion) {
        if (completion) {
            completion(FormError{kInternalErrorCode, kNoConsentSdk});
        }
    }
};

}  // namespace

std::string_view MaxAdContentRatingName(MaxAdContentRating rating) {
    // There is no default label, so compilers that check enum switches can point out a new rating
    // without a case. A value outside the enum ends at the final return. The names are literals,
    // so the returned views stay valid.
    switch (rating) {
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
        case MaxAdContentRating::Unspecified:
            break;
    }
    return "Unspecified";
}

std::string_view AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

// Built like MaxAdContentRatingName: Unknown and values outside the enum share the last return.
std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

// Each call makes a new object owned by the caller, with its own configuration. The concrete class
// stays private to this source, so callers depend on the interface alone.
std::unique_ptr<AdsSdk> AdsSdk::MakeUnavailable() {
    return std::make_unique<NullAdsSdk>();
}

std::unique_ptr<ConsentSdk> ConsentSdk::MakeUnavailable() {
    return std::make_unique<NullConsentSdk>();
}

}  // namespace cubefly
