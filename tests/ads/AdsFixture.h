// A headless run of advertising alone: the platform on a fresh data folder
// with a manual wall clock, the simulated network with the test's settings,
// the boot scene's ad nodes (policy, adapter, presenter) and an analytics SDK
// that records its events. The overlays are answered with presses where a
// player would press.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdOverlayPresenter.h"
#include "ads/AdmobManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "platform/WallClock.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/LocalAnalyticsSdk.h"
#include "tests/support/TestSupport.h"

namespace cubefly::test {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr double kStartUtc = 1'750'000'000.0;

    ~AdsFixture() override;

    // Builds the run: `ads` holds the keys of the "ads" settings that differ
    // from the fixture's (every format on, no interval, all unit ids set).
    void Start(const nlohmann::json& ads = nlohmann::json::object());
    // A new run of the app on the same data folder (the consent file stays).
    void Restart(const nlohmann::json& ads = nlohmann::json::object());
    // Init, then frames until every switched-on full-screen format holds an ad.
    void StartReady(const nlohmann::json& ads = nlohmann::json::object(), bool isInReview = false);

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // A press and release at the centre of a control, a frame each.
    void Press(const Node* control);
    void CloseAd() { Press(presenter->GetCloseControl()); }

    // Whether the lines appear in the log in this order (others may come between).
    bool LoggedInOrder(const std::vector<std::string>& lines) const;
    size_t Logged(const std::string& line) const;
    std::vector<std::string> EventNames() const;

    TempDir dir_;
    LogCapture log_;
    ManualWallClock* clock = nullptr;
    AdManager* manager = nullptr;
    AdmobManager* adapter = nullptr;
    AdOverlayPresenter* presenter = nullptr;
    SimulatedAdNetwork* network = nullptr;
    std::vector<AnalyticsEvent> events;

    Engine& GetEngine() { return *engine_; }

private:
    void TearDownRun();

    std::unique_ptr<RunContext> context_;
    std::unique_ptr<LocalAnalyticsSdk> analytics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace cubefly::test
