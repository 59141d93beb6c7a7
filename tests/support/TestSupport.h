// Helpers shared by the tests: a log capture and a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/PlatformServices.h"

namespace cubefly::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line while it lives, and keeps standard error quiet.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    // Lines of either level that contain the fragment.
    size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool stderrWasEnabled_;
};

// A fresh folder under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Services that make no sound and open no device (tests that do not play audio).
PlatformServicesOptions QuietServices();

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace cubefly::test
