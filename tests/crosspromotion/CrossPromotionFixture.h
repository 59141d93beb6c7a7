// A run of the cross-promotion pieces on their own: a data directory of the
// test's, a manual wall clock, a loopback server for the catalogue and the
// icons, and an engine per run of the app (a run ends when the test starts
// the next one; the cache file carries what the previous run saved).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/ImageFile.h"
#include "platform/WallClock.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly::test {

using Answer = LoopbackHttpServer::Answer;

inline Answer Reply(int status, std::string body,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    return Answer{status, std::move(body), delay, {}};
}

constexpr const char* kOwnPackage = "com.cubefly.game";
constexpr double kStartUtc = 1'800'000'000.0;

// A catalogue file of the given (name, bundle id, icon) entries.
std::string Catalogue(const std::vector<std::vector<std::string>>& games);

// A w x h picture of one colour, as PNG bytes.
std::string PngBytes(int width, int height, uint32_t rgba = 0x3A86FFFF);
// A PNG whose header declares w x h pixels, followed by a few bytes of data:
// small on disk, huge if anyone believed it.
std::string PngHeaderOnly(int width, int height);
// The same for a baseline JPEG: its frame header, and the end.
std::string JpegHeaderOnly(int width, int height);
std::string ReadBytes(const std::filesystem::path& path);

class CrossPromotionFixture : public ::testing::Test {
protected:
    // waitForPictures: pictures are decoded at the frame that asks for them
    // (for tests of what happens on screen in game time).
    explicit CrossPromotionFixture(bool waitForPictures = false);
    ~CrossPromotionFixture() override;

    static PlatformOptions MakePlatformOptions(const std::filesystem::path& dir);
    PlatformServicesOptions MakeServicesOptions(bool waitForPictures);

    // A fresh engine (the previous run ends) whose boot node holds the manager,
    // with the catalogue at `configUrl`; it loads in the first frame.
    CrossPromotionManager& NewRun(const std::string& configUrl);
    // The app goes to the background (the cache file is written) and returns.
    void Background() {
        engine_->SetApplicationPaused(true);
        engine_->SetApplicationPaused(false);
    }

    // Frames of `dt` until the condition holds; false after `limitSeconds`
    // of real time (the server answers in real time).
    bool StepUntil(const std::function<bool()>& condition, double limitSeconds = 5.0);
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    std::filesystem::path DataDir() const { return dir_.Path() / "data"; }
    // Every file under the test's folder that is not under the data directory.
    std::vector<std::filesystem::path> FilesOutsideData() const;

    TempDir dir_;
    LogCapture log_;
    ManualWallClock* clock_ = nullptr;  // set while the context is made
    RunContext context_;
    LoopbackHttpServer server_;
    std::unique_ptr<Engine> engine_;
    CrossPromotionManager* manager_ = nullptr;
    float dt_ = 1.0f / 60.0f;
};

}  // namespace cubefly::test
