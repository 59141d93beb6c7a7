/*
 * Gates the Show requests by each format's switch and passes them to the network adapter on the
 * same node. Init leads to OnInitCompleted, which prepares and loads the enabled formats; the Show
 * methods count on that having run. Update counts down the pause between interstitials, and a
 * rewarded ad's outcome travels from the adapter's reward and close events to the stored callback.
 */
#include "ads/AdManager.h"

#include "ads/IAdNetwork.h"
#include "app/ActionUtils.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace cubefly {

// The cache holds a Component, not an IAdNetwork, so each use casts it back. Destroyed components
// are passed over, and since requests keep coming through here, a missing adapter is logged only
// once.
IAdNetwork* AdManager::adNetwork() {
    if (Component* cached = _adNetwork.Get()) {
        return dynamic_cast<IAdNetwork*>(cached);
    }
    Node& node = GetNode();
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        Component* component = node.GetComponentAt(i);
        if (auto* network = dynamic_cast<IAdNetwork*>(component);
            network != nullptr && !component->IsDestroyed()) {
            _adNetwork = component;
            return network;
        }
    }
    if (!missingNetworkLogged_) {
        missingNetworkLogged_ = true;
        Log::Error(kNoAdNetworkLog);
    }
    return nullptr;
}

void AdManager::Init(bool isInReview) {
    IAdNetwork* network = adNetwork();
    if (network == nullptr) {
        return;
    }
    const Weak<AdManager> self(this);
    // Hooked up before Init, so a completion reported from inside that call is not missed.
    network->OnInitCompleted([self] {
        if (AdManager* manager = self.Get()) {
            manager->OnInitCompleted();
        }
    });
    network->Init(isInReview);
}

void AdManager::OnInitCompleted() {
    IAdNetwork* network = adNetwork();
    if (network == nullptr) {
        return;
    }
    const Weak<AdManager> self(this);
    if (enableBanner) {
        network->InitBanner();
        network->LoadBanner();
        network->ShowBanner();
    }
    if (enableInterstitial) {
        network->InitInterstitial();
        // Each close requests the next ad, so one can be ready when the interval ends.
        network->OnInterstitialClosed([self] {
            if (AdManager* manager = self.Get(); manager != nullptr && manager->adNetwork()) {
                manager->adNetwork()->LoadInterstitial();
            }
        });
        network->LoadInterstitial();
    }
    if (enableRewarded) {
        network->InitRewarded();
        network->OnUserEarnedReward([self] {
            if (AdManager* manager = self.Get()) {
                manager->OnUserEarnedReward();
            }
        });
        network->OnRewardedClosed([self] {
            if (AdManager* manager = self.Get()) {
                manager->OnRewardedClosed();
            }
        });
        network->LoadRewarded();
    }
    if (enableAppOpenAd) {
        network->InitAppOpenAd();
        network->LoadAppOpenAd();
    }
}

void AdManager::Update() {
    if (remainingDelayShowInterstitial > 0.0f) {
        remainingDelayShowInterstitial -= DeltaTime();
    }
}

void AdManager::ShowBanner() {
    if (IAdNetwork* network = adNetwork(); enableBanner && network != nullptr) {
        network->ShowBanner();
    }
}

void AdManager::ShowInterstitial() {
    if (!enableInterstitial) {
        return;
    }
    IAdNetwork* network = adNetwork();
    if (network == nullptr) {
        return;
    }
    // Availability is tested before the interval, so a missing ad is requested even while the wait
    // still runs.
    if (!network->IsInterstitialAvailable()) {
        network->LoadInterstitial();
        return;
    }
    if (remainingDelayShowInterstitial > 0.0f) {
        Log::Info(kSkipInterstitialLog);
        return;
    }
    network->ShowInterstitial();
    // With the default 180, a request 100 seconds later finds 80 left and is skipped.
    remainingDelayShowInterstitial = delayShowInterstitial;
}

void AdManager::ShowRewarded(ActionT<RewardedStatus> callback) {
    if (!enableRewarded) {
        return;
    }
    // Cleared for each request, or a reward from the last ad would make this one count as earned.
    isUserEarnedReward = false;
    rewardedCallback = std::move(callback);
    IAdNetwork* network = adNetwork();
    if (network != nullptr && network->IsRewardedAvailable()) {
        network->ShowRewarded();
        return;
    }
    if (network != nullptr) {
        network->LoadRewarded();
    }
    ActionUtils::Execute(rewardedCallback, RewardedStatus::AdNotAvailable);
}

// Reads the flag set by the reward event, which has to come before the close: earned then closed
// gives UserEarnedReward, closed alone gives UserCancel.
void AdManager::OnRewardedClosed() {
    if (IAdNetwork* network = adNetwork()) {
        network->LoadRewarded();
    }
    ActionUtils::Execute(rewardedCallback, isUserEarnedReward ? RewardedStatus::UserEarnedReward
                                                              : RewardedStatus::UserCancel);
}

bool AdManager::IsRewardedAvailable() {
    IAdNetwork* network = adNetwork();
    return network != nullptr && network->IsRewardedAvailable();
}

void AdManager::ShowAppOpenAdIfAvailable() {
    if (IAdNetwork* network = adNetwork(); enableAppOpenAd && network != nullptr) {
        network->ShowAppOpenAdIfAvailable();
    }
}

}  // namespace cubefly
