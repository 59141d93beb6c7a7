// The platform log: ordinary and error lines, fanned out to standard error
// and to any number of sinks (the log file, a test's capture, a trace). Text
// from outside (a server's answer, a damaged file) is made safe on the way
// in: every sink gets one line of valid UTF-8 without control characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

enum class LogLevel { Info, Error };

std::string_view LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Writes Clean(text).
    static void Write(LogLevel level, std::string_view text);

    // The text as one line of valid UTF-8: a byte that is not part of a valid
    // sequence becomes U+FFFD, and control characters become visible escapes
    // (\n, \r, \t, \x1b, \u009b). Other text comes back byte for byte.
    static std::string Clean(std::string_view text);

    // A sink stays registered until removed; it must outlive its registration.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Standard error is on by default; captures turn it off to keep test output quiet.
    static void SetStderrEnabled(bool enabled);
    static bool IsStderrEnabled();
};

// Appends every line to a file, with the wall-clock time and the level.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* file_ = nullptr;
};

// Registers a sink for the lifetime of this object.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink) : sink_(sink) { Log::AddSink(&sink_); }
    ~ScopedLogSink() { Log::RemoveSink(&sink_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink& sink_;
};

}  // namespace cubefly
