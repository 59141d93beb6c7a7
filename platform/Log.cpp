#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace cubefly {

namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.stderrEnabled) {
        const std::string_view name = LogLevelName(level);
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while writing; iterate over a copy.
    const std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(LogSink* sink) {
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

bool Log::IsStderrEnabled() {
    return State().stderrEnabled;
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    if (file_ == nullptr) {
        std::fprintf(stderr, "[error] Log file %s could not be opened\n", path.c_str());
    }
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (file_ == nullptr) {
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const std::string_view name = LogLevelName(level);
    std::fprintf(file_, "%s [%.*s] %.*s\n", stamp, static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(file_);
}

}  // namespace cubefly
