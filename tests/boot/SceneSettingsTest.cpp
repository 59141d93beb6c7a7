// The settings file that a host hands to the game: a damaged or hostile one is
// refused with one error that says what is wrong, and never ends the game.
#include <gtest/gtest.h>

#include <string>

#include "platform/Resources.h"
#include "scenes/SceneSettings.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

// Nested(2) gives {"ads": [[]]}. The outer object adds one level, so a depth of 60 makes 61
// levels, still under the 64 that the error text names.
std::string Nested(int depth) {
    return "{\"ads\": " + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

TEST(SceneSettingsFile, AMisfitIsRefusedWithOneErrorNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::string text;
        // For a refused file, a fragment that the error must contain: the member's name or the
        // limit that was passed.
        const char* error;  // nullptr: the file loads
    };
    // The numbers probe different ranges: 1e999 is beyond a double, 1e300 fits a double but not a
    // float, and 1e39 is just past the largest float, about 3.4e38, inside an array. The last text
    // is 4 MiB of filling plus 15 bytes of JSON around it.
    const Case cases[] = {
        {"a fitting file", "{\"cameraDistance\": 12.5, \"match\": 1}", nullptr},
        {"shallow nesting", Nested(60), nullptr},
        {"a number no double holds", "{\"cameraDistance\": 1e999}", "cameraDistance"},
        {"a number no float holds", "{\"match\": 1e300}", "match"},
        {"a size no float holds", "{\"referenceResolution\": [1080, 1e39]}", "referenceResolution"},
        {"a text for a number", "{\"cameraFieldOfView\": \"wide\"}", "cameraFieldOfView"},
        {"a number for a text", "{\"packageId\": 7}", "packageId"},
        {"nested 100,000 deep", Nested(100000), "deeper than 64"},
        {"over 4 MiB", "{\"padding\": \"" + std::string(4u * 1024u * 1024u, 'x') + "\"}",
         "more than the limit"},
    };
    const Resources resources(CUBEFLY_SOURCE_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory and log capture for each case keep the error count below from including
        // an earlier case. The capture must exist before Load runs.
        test::TempDir dir;
        test::WriteFile(dir / "settings.json", c.text);
        test::LogCapture log;
        const auto settings = SceneSettings::Load(resources, dir / "settings.json");
        if (c.error == nullptr) {
            ASSERT_TRUE(settings.has_value()) << ::testing::PrintToString(log.Errors());
            EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
            // The checks below expect a refusal, so a case that loads ends here.
            continue;
        }
        EXPECT_FALSE(settings.has_value());
        // Fatal on a mismatch, because the next lines index the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
        // The message must name the file as well as the fault.
        EXPECT_NE(log.Errors()[0].find("settings.json"), std::string::npos) << log.Errors()[0];
    }
}

}  // namespace
}  // namespace cubefly
