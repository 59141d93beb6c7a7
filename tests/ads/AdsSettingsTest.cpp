// The "ads" object of the scene settings: what it sets, and the errors that
// name the key at fault.
#include <gtest/gtest.h>

#include <string>

#include "scenes/AdsScene.h"

namespace cubefly::test {

namespace {

using nlohmann::json;

TEST(AdsSettings, SetsTheSwitchesTheIdsAndTheNetwork) {
    std::string error;
    const auto settings = AdsSettings::Parse(
        {{"enableRewarded", true},
         {"delayShowInterstitial", 60},
         {"androidRewardedId", "r"},
         {"network", {{"fillRate", 0.25}, {"consentRequired", true}, {"loadError", "down"}}}},
        error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->enableRewarded, true);
    EXPECT_EQ(settings->enableBanner, std::nullopt) << "left out: the component's default";
    // The JSON holds the integer 60; the setting accepts it and stores a float.
    EXPECT_EQ(settings->delayShowInterstitial, 60.0f);
    EXPECT_EQ(settings->unitIds.at("androidRewardedId"), "r");
    EXPECT_FLOAT_EQ(settings->network.fillRate, 0.25f);
    EXPECT_TRUE(settings->network.consentRequired);
    EXPECT_EQ(settings->network.loadError, "down");
    // Compared with a default-constructed object rather than a number, so the test keeps holding
    // if the default latency changes.
    EXPECT_FLOAT_EQ(settings->network.loadLatency, SimulatedAdNetworkSettings{}.loadLatency);
}

TEST(AdsSettings, MisfitsNameTheirKey) {
    const struct {
        json ads;
        // A fragment that the error must contain, not the full text. For the wrongly typed
        // enableBanner only the key and colon are fixed, which leaves the wording of the reason
        // free.
        const char* expected;
    } cases[] = {
        {{{"enableBaner", true}}, "ads.enableBaner: not a setting"},
        {{{"enableBanner", "yes"}}, "ads.enableBanner: "},
        {{{"network", {{"fillRate", 1.5}}}}, "ads.network.fillRate: must be between 0 and 1"},
        {{{"network", {{"latency", 1}}}}, "ads.network.latency: not a setting"},
        {{{"network", 3}}, "ads.network must be a JSON object"},
        {json::array(), "ads must be a JSON object"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier misfit cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(AdsSettings::Parse(c.ads, error).has_value()) << c.ads.dump();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.ads.dump() << " → " << error;
    }
}

}  // namespace

}  // namespace cubefly::test
