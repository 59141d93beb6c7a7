/*
 * Builds one run's services in dependency order: the data directory first, as the log and the
 * preferences live under its root, then the log file, so that later steps can report into it.
 */
#include "platform/Platform.h"

#include <system_error>

namespace cubefly {

namespace {
constexpr const char* kPreviousLogSuffix = ".1";
}  // namespace

Platform::Platform(PlatformOptions options) {
    dataDir_ = std::make_unique<DataDirectory>(
        options.dataDir.empty() ? DataDirectory::DefaultRoot() : options.dataDir);
    if (options.logToFile && dataDir_->IsUsable()) {
        // Keep the previous run's log beside the new one.
        const auto logPath = dataDir_->Root() / kLogFile;
        auto previous = logPath;
        // Appends text without a path separator, giving cubefly.log.1. A failed rename, as on a
        // first run with no log yet, is ignored.
        previous += kPreviousLogSuffix;
        std::error_code error;
        std::filesystem::rename(logPath, previous, error);
        logFile_ = std::make_unique<FileLogSink>(logPath.string());
        Log::AddSink(logFile_.get());
    }
    prefs_ = std::make_unique<Preferences>(dataDir_->Root() / kPreferencesFile);

    std::filesystem::path root = options.resourceRoot;
    if (root.empty()) {
        if (auto found = Resources::FindDefaultRoot()) {
            root = *found;
        } else {
            Log::Error("Resource folder not found next to the executable");
        }
    }
    resources_ = std::make_unique<Resources>(root);
    device_ = std::make_unique<Device>(std::move(options.appVersion), std::move(options.packageId));
}

Platform::~Platform() {
    // The log was given a raw pointer, so the sink must leave it before logFile_ is destroyed.
    if (logFile_) {
        Log::RemoveSink(logFile_.get());
    }
}

}  // namespace cubefly
