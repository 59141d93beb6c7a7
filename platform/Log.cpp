/*
 * Turns raw text into one clean line and hands that same line to standard error and to the
 * registered sinks. Write passes printable ASCII through untouched and sends other text through
 * Clean, which walks it one UTF-8 sequence at a time and replaces or escapes what must not reach a
 * terminal or file. The sink pointers and the standard error switch sit in one process-wide state.
 * FileLogSink is a sink that adds a time stamp and needs to be registered like the others.
 */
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

// Built at the first call, so a sink can be registered even while other globals are still being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kHexDigits[] = "0123456789abcdef";

// One UTF-8 sequence at the start of text. An invalid one is the lead byte
// with the continuation bytes that still fitted it, and stands for one U+FFFD.
struct Sequence {
    // At least 1, even for an invalid sequence, so that the loop in Clean moves forward.
    size_t length;
    bool valid;
};

// The text must not be empty. For the bytes E2 82 41 the lead asks for three bytes, 82 fits and 41
// does not, so the result is length 2 and invalid; 41 is then read afresh as the letter A.
Sequence NextSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, true};
    }
    size_t length = 0;
    // The second byte's range is narrower after the leads that would otherwise
    // allow overlong forms, surrogates or code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A stray continuation byte, C0, C1 or anything from F5 up cannot begin a sequence and is
        // consumed alone.
        return {1, false};
    }
    size_t taken = 1;
    while (taken < length && taken < text.size()) {
        const auto next = static_cast<unsigned char>(text[taken]);
        if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) {
            break;
        }
        ++taken;
    }
    // A sequence cut off by the end of the text also lands here with fewer bytes than its lead
    // promised, and so counts as invalid.
    return {taken, taken == length};
}

void AppendEscape(std::string& out, unsigned code) {
    switch (code) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    out += code >= 0x80 ? "\\u00" : "\\x";  // a C1 control is a code point, not a byte
    out.push_back(kHexDigits[(code >> 4) & 0xFu]);
    out.push_back(kHexDigits[code & 0xFu]);
}

// Newlines, tabs and DEL fail this test too, not just bytes above ASCII, so such lines take the
// path through Clean.
bool IsPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : "info";
}

std::string Log::Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const auto byte = static_cast<unsigned char>(rest[0]);
        const Sequence sequence = NextSequence(rest);
        if (!sequence.valid) {
            out += kReplacement;
            i += sequence.length;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, byte);
            i += 1;
        } else if (byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0) {
            AppendEscape(out, static_cast<unsigned char>(rest[1]));  // U+0080 to U+009F
            i += 2;
        } else {
            out.append(rest.substr(0, sequence.length));
            i += sequence.length;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Most lines are plain ASCII and go out as they are.
    const bool plain = IsPlain(raw);
    const std::string cleaned = plain ? std::string() : Clean(raw);
    // This view may point into `cleaned`, which therefore has to live until the last sink has been
    // called.
    const std::string_view text = plain ? raw : std::string_view(cleaned);
    LogState& state = State();
    if (state.stderrEnabled) {
        const std::string_view name = LogLevelName(level);
        // The views need not end in a null byte, so their lengths are passed as precisions.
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
    // Drops every entry for this sink, even if it was added twice; an unknown sink changes
    // nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

bool Log::IsStderrEnabled() {
    return State().stderrEnabled;
}

// A failed open is reported straight to standard error and leaves a sink whose Write does nothing.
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
    // Flushed after each line, so that the log is up to date if the process dies.
    std::fflush(file_);
}

}  // namespace cubefly
