// The desktop host's pure parts: the command line, the mouse in screen
// pixels, the frame clock, and the foreground state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/DesktopOptions.h"
#include "platform/desktop/WindowInput.h"
#include "tests/engine/VectorExpect.h"

namespace cubefly {
namespace {

using test::VecNear;

// These tests feed plain values to the host's logic and check what comes back: argument lists to
// the parser, cursor positions and sizes to the pixel conversion, and made-up times to the clock
// and the pacer. No window is opened and no real time passes, so a stall of seconds costs nothing
// to test. The clock, the pacer and the foreground state remember earlier calls, so the order of
// the lines in their tests matters. This helper lets a test write its arguments as a brace list.
DesktopOptionsResult Parse(std::vector<std::string_view> arguments) {
    return DesktopOptionsParser::Parse(arguments);
}

TEST(DesktopOptions, NoArgumentsPlayInThePortraitWindow) {
    const DesktopOptionsResult result = Parse({});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->windowWidth, 540);
    EXPECT_EQ(result.options->windowHeight, 960);
    EXPECT_FALSE(result.options->seed);
    EXPECT_FALSE(result.options->TakesScreenshot());
    EXPECT_TRUE(result.options->dataDir.empty());
}

TEST(DesktopOptions, EveryOptionInBothSpellings) {
    // The second line also swaps --at and --screenshot and writes the size with a capital X, as
    // neither may matter. The seed is the largest 64-bit unsigned number, 2^64 - 1.
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--data-dir", "/tmp/qa", "--window", "720x1280", "--seed", "18446744073709551615",
              "--screenshot", "shot.png", "--at", "2.5"},
             {"--data-dir=/tmp/qa", "--window=720X1280", "--seed=18446744073709551615", "--at=2.5",
              "--screenshot=shot.png"},
         }) {
        const DesktopOptionsResult result = Parse(arguments);
        ASSERT_TRUE(result.options) << result.error;
        const DesktopOptions& options = *result.options;
        EXPECT_EQ(options.dataDir, "/tmp/qa");
        EXPECT_EQ(options.windowWidth, 720);
        EXPECT_EQ(options.windowHeight, 1280);
        EXPECT_EQ(options.seed, 18446744073709551615ull);
        EXPECT_EQ(options.screenshot, "shot.png");
        EXPECT_DOUBLE_EQ(options.screenshotAt, 2.5);
    }
    EXPECT_TRUE(Parse({"--help"}).options->help);
    EXPECT_TRUE(Parse({"-h"}).options->help);
    EXPECT_DOUBLE_EQ(Parse({"--screenshot", "a.png", "--at", "0"}).options->screenshotAt, 0.0);
}

TEST(DesktopOptions, WrongLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* error;
    };
    // Several entries sit just past a limit: the long seed is 2^64, one more than fits. A sign is
    // refused even where a number follows, and "nan" needs its own case because comparisons with
    // it are false, so a check for too small or too large would let it through.
    const Case cases[] = {
        {{"--windw", "540x960"}, "unknown option '--windw'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "+4"}, "--seed wants a whole number"},
        {{"--seed", "12abc"}, "--seed wants a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number"},
        {{"--seed", "1", "--seed", "2"}, "option --seed is given twice"},
        {{"--window", "540"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "540x"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window wants each side from 64 to 8192"},
        {{"--window", "540x9000"}, "--window wants each side from 64 to 8192"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "2"}, "--at only goes with --screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at wants game seconds"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at wants game seconds"},
        {{"--screenshot", "a.png", "--at", "4000"}, "--at wants game seconds"},
        {{"--screenshot", "a.png", "--at", "2s"}, "--at wants game seconds"},
        {{"--screenshot=", "--at", "2"}, "--screenshot needs a file name"},
    };
    for (const Case& c : cases) {
        const DesktopOptionsResult result = Parse(c.arguments);
        EXPECT_FALSE(result.options) << c.error;
        // Only a part of the message has to match, so the parser may add words around it.
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << "got '" << result.error << "', wanted '" << c.error << "'";
    }
    EXPECT_EQ(DesktopOptionsParser::kUsageExitCode, 2);
}

TEST(WindowInput, CursorBecomesFramebufferPixelsFromTheBottomLeft) {
    const glm::ivec2 window(540, 960);
    EXPECT_TRUE(VecNear(WindowToScreenPixels({0, 0}, window, window), glm::vec2(0, 960)));
    EXPECT_TRUE(VecNear(WindowToScreenPixels({0, 960}, window, window), glm::vec2(0, 0)));
    // The y axis turns over: 960 - 200 = 760. With twice the pixels below, both axes are then
    // doubled, to 200 and 1520.
    EXPECT_TRUE(VecNear(WindowToScreenPixels({100, 200}, window, window), glm::vec2(100, 760)));
    // A high-density screen: twice the pixels of the window's coordinates.
    EXPECT_TRUE(
        VecNear(WindowToScreenPixels({100, 200}, window, window * 2), glm::vec2(200, 1520)));
    // A window without size must give the origin, not a division by zero.
    EXPECT_TRUE(VecNear(WindowToScreenPixels({5, 5}, {0, 0}, {0, 0}), glm::vec2(0, 0)));
}

TEST(WindowInput, FrameTimesFollowTheClockWithStallsClamped) {
    FrameClock clock;
    EXPECT_FLOAT_EQ(clock.Tick(10.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.Tick(10.016), 0.016f);
    // 2.984 s have passed since the last tick, but a frame is given no more than the maximum.
    EXPECT_FLOAT_EQ(clock.Tick(13.0), static_cast<float>(FrameClock::kMaxFrameSeconds));
    EXPECT_FLOAT_EQ(clock.Tick(12.0), 0.0f);  // a clock that went back
    clock.Reset();
    // After a reset the next tick only sets the starting time, so the 88 s since the last one are
    // not counted.
    EXPECT_FLOAT_EQ(clock.Tick(100.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.Tick(100.033), 0.033f);
}

// Swaps that return at once (a virtual display): the loop runs a frame per
// period of the display, 60 Hz where its rate is unknown, 30 with two
// refreshes a frame.
TEST(FramePacer, CapsFramesAtTheDisplaysRateWhenTheSwapDoesNotWait) {
    FramePacer pacer;
    pacer.SetRate(0.0, 1);
    EXPECT_DOUBLE_EQ(pacer.Period(), 1.0 / 60.0);
    pacer.SetRate(60.0, 2);
    EXPECT_DOUBLE_EQ(pacer.Period(), 1.0 / 30.0);
    pacer.SetRate(100.0, 1);
    const double period = 0.01;
    double now = 5.0;
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(now, now + 0.001), 0.0);  // the first frame: no cadence yet
    // Moves to the end of the first swap, 5.001, from which the cadence is counted.
    now += 0.001;
    int frames = 0;
    const double until = now + 1.0;
    while (now < until) {
        now += 0.002;  // a frame's work
        // Work and swap take 2.1 ms of the 10 ms period, which leaves about 7.9 ms to sleep.
        // Without that sleep the loop would run some 476 frames in the second instead of 100.
        const double sleep = pacer.SleepAfter(now, now + 0.0001);
        EXPECT_GE(sleep, 0.0);
        now += 0.0001 + sleep;
        ++frames;
    }
    EXPECT_NEAR(frames, 1.0 / period, 1.0);
}

TEST(FramePacer, LeavesPacingToASwapThatWaitsAndToLateFrames) {
    FramePacer pacer;
    pacer.SetRate(60.0, 1);
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(1.0, 1.0005), 0.0);
    // The swap waited 12 ms for the display: no sleep on top.
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(1.004, 1.016), 0.0);
    // A frame 5 ms late: the next starts at once, and the one after that is
    // back on the cadence (due 1.016 + 2 periods).
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(1.0375, 1.0376), 0.0);
    // Due at about 1.0493, so the sleep is some 9.2 ms. A cadence restarted by the late frame
    // would give about 14.2 ms, which is how this line tells the two apart.
    EXPECT_NEAR(pacer.SleepAfter(1.040, 1.0401), 1.016 + 2.0 / 60.0 - 1.0401, 1e-9);
    // A stall of seconds: no burst of catch-up frames, the cadence restarts.
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(4.0, 4.0001), 0.0);
    // Counted from the end of the stalled frame: one period after 4.0001 leaves about 14.7 ms.
    EXPECT_NEAR(pacer.SleepAfter(4.002, 4.0021), 4.0001 + 1.0 / 60.0 - 4.0021, 1e-9);
    pacer.Reset();
    EXPECT_DOUBLE_EQ(pacer.SleepAfter(9.0, 9.0001), 0.0);
}

TEST(WindowInput, BackgroundWhileIconifiedOrUnfocusedEachChangeOnce) {
    // Starts focused and not iconified. Each setter returns a value only when the combined state
    // changes: true on going to the background, false on coming back, and nullopt otherwise.
    ForegroundState state(true, false);
    EXPECT_FALSE(state.IsBackground());
    EXPECT_EQ(state.SetFocused(true), std::nullopt);
    EXPECT_EQ(state.SetFocused(false), std::optional<bool>(true));
    // Iconifying an unfocused window: still in the background, no new event.
    EXPECT_EQ(state.SetIconified(true), std::nullopt);
    // Focus alone does not bring the window back while it is still iconified; the event comes when
    // the last reason ends.
    EXPECT_EQ(state.SetFocused(true), std::nullopt);
    EXPECT_EQ(state.SetIconified(false), std::optional<bool>(false));
    EXPECT_FALSE(state.IsBackground());
}

}  // namespace
}  // namespace cubefly
