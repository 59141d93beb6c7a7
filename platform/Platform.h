// The platform services of one run of the app, bundled: the data directory,
// the log file, the preferences store and the read-only resources. The host
// (desktop, browser, headless driver, test) creates one inside the run's
// context (engine/RunContext), through which game code reaches it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace cubefly {

struct PlatformOptions {
    std::filesystem::path dataDir;       // empty: DataDirectory::DefaultRoot()
    std::filesystem::path resourceRoot;  // empty: Resources::FindDefaultRoot()
    bool logToFile = true;               // "cubefly.log" in the data directory
    std::string appVersion = CUBEFLY_VERSION;
    std::string packageId = "com.cubefly.game";
};

class Platform {
public:
    explicit Platform(PlatformOptions options = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    DataDirectory& Data() { return *dataDir_; }
    Preferences& Prefs() { return *prefs_; }
    const Resources& Res() const { return *resources_; }
    Device& GetDevice() { return *device_; }

    static constexpr const char* kPreferencesFile = "preferences.json";
    static constexpr const char* kLogFile = "cubefly.log";

private:
    std::unique_ptr<DataDirectory> dataDir_;
    std::unique_ptr<FileLogSink> logFile_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Device> device_;
};

}  // namespace cubefly
