/*
 * Builds and drives one advertising run at a time. Start creates the context, the analytics SDK
 * and the engine in that order, loads a scene with the advertising nodes and then fills the raw
 * pointers that tests use; these belong to the run and are invalid once TearDownRun has destroyed
 * it. Time moves only through fixed frames and the manual clock, and presses enter as queued
 * pointer input. The log queries cover whatever was captured since the last clear.
 */
#include "tests/ads/AdsFixture.h"

#include <algorithm>

#include "analytics/FirebaseManager.h"
#include "engine/ui/RectLayout.h"
#include "scenes/AdsScene.h"
#include "scenes/SceneSettings.h"

namespace cubefly::test {

namespace {

// The zero interval and the half-second latency let StartReady's single second, 60 frames, cover a
// load of about 30.
nlohmann::json FixtureAds() {
    return {
        {"enableBanner", true},
        {"enableInterstitial", true},
        {"enableRewarded", true},
        {"enableAppOpenAd", true},
        {"delayShowInterstitial", 0.0},
        {"androidBannerId", "test/banner"},
        {"androidInterstitialId", "test/interstitial"},
        {"androidRewardedId", "test/rewarded"},
        {"androidAppOpenAdId", "test/app-open"},
        {"network",
         {{"loadLatency", 0.5},
          {"rewardCountdown", 5.0},
          {"rewardAmount", 5},
          {"rewardType", "errors"}}},
    };
}

}  // namespace

AdsFixture::~AdsFixture() {
    TearDownRun();
}

void AdsFixture::TearDownRun() {
    // The engine goes first because its poller calls the analytics SDK and it was built on the
    // context.
    engine_.reset();
    analytics_.reset();
    context_.reset();
}

void AdsFixture::Start(const nlohmann::json& ads) {
    PlatformOptions options;
    options.dataDir = dir_ / "data";
    options.logToFile = false;
    PlatformServicesOptions serviceOptions;
    serviceOptions.audio.output = AudioSettings::Output::Silent;
    auto manual = std::make_unique<ManualWallClock>(kStartUtc);
    // Taken before the move; the context's services own the clock, so the pointer lasts as long as
    // the context.
    clock = manual.get();
    serviceOptions.clock = std::move(manual);
    context_ = std::make_unique<RunContext>(options, std::move(serviceOptions));
    analytics_ =
        std::make_unique<LocalAnalyticsSdk>(dir_ / "events.jsonl", DependencyStatus::Available);
    analytics_->SetListener([this](const AnalyticsEvent& event) { events.push_back(event); });
    context_->InstallAnalytics(analytics_.get());

    nlohmann::json settings = FixtureAds();
    for (const auto& [key, value] : ads.items()) {
        // The network object is merged key by key, so a test that sets only consentRequired keeps
        // the 0.5 s latency; other keys replace the default whole.
        if (key == "network") {
            for (const auto& [inner, innerValue] : value.items()) {
                settings["network"][inner] = innerValue;
            }
        } else {
            settings[key] = value;
        }
    }
    engine_ = std::make_unique<Engine>(context_.get());
    engine_->SetScreenSize(1080, 1920);
    engine_->AddPoller([this] { analytics_->Poll(); });
    InstallSimulatedAds(*engine_, settings);
    network = context_->SimulatedAds();
    engine_->RegisterScene("Boot", [this, settings](Scene& scene) {
        scene.CreateRoot("FirebaseManager")->AddComponent<FirebaseManager>();
        AddAdvertising(scene, SceneSettings{}, settings);
    });
    engine_->LoadScene("Boot");
    Step(2);
    manager = AdManager::Instance();
    adapter = manager != nullptr ? manager->GetNode().GetComponent<AdmobManager>() : nullptr;
    presenter =
        network != nullptr ? dynamic_cast<AdOverlayPresenter*>(network->GetPresenter()) : nullptr;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(presenter, nullptr);
}

void AdsFixture::Restart(const nlohmann::json& ads) {
    // Torn down before the clearing, so that lines and events from the shutdown do not count
    // towards the new run.
    TearDownRun();
    log_.Clear();
    events.clear();
    Start(ads);
}

void AdsFixture::StartReady(const nlohmann::json& ads, bool isInReview) {
    Start(ads);
    manager->Init(isInReview);
    StepSeconds(1.0f);
}

void AdsFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Step(kDt);
    }
}

void AdsFixture::StepSeconds(float seconds) {
    // Adding a half rounds to the nearest frame: a quotient of 59.99 gives 60 frames, where plain
    // truncation would give 59.
    Step(static_cast<int>(seconds / kDt + 0.5f));
}

void AdsFixture::Press(const Node* control) {
    ASSERT_NE(control, nullptr) << "nothing to press on screen";
    const auto area = RectLayout::ScreenArea(*control);
    ASSERT_TRUE(area.has_value());
    const glm::vec2 at = area->Center();
    engine_->Input().QueueDown(at);
    Step();
    engine_->Input().QueueUp(at);
    Step();
}

bool AdsFixture::LoggedInOrder(const std::vector<std::string>& lines) const {
    size_t next = 0;
    for (const LogLine& line : log_.Lines()) {
        // One log line satisfies at most one entry, so a text listed twice must be logged twice.
        // An empty list is always in order.
        if (next < lines.size() && line.text == lines[next]) {
            ++next;
        }
    }
    return next == lines.size();
}

size_t AdsFixture::Logged(const std::string& line) const {
    return static_cast<size_t>(std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                             [&](const LogLine& l) { return l.text == line; }));
}

std::vector<std::string> AdsFixture::EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event.name);
    }
    return names;
}

}  // namespace cubefly::test
