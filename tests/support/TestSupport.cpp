/*
 * Gives tests a log recorder, a scratch folder, whole-file reading and writing, and silent audio
 * options. The recorder and the folder tie their effect to an object's life: the constructor
 * changes the process or the disk, and the destructor puts it back.
 */
#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cubefly::test {

// The old stderr setting is read in the initializer, before the body turns it off, so that the
// destructor can restore it.
LogCapture::LogCapture() : stderrWasEnabled_(Log::IsStderrEnabled()) {
    Log::SetStderrEnabled(false);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    Log::SetStderrEnabled(stderrWasEnabled_);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    // The view does not own its characters, so the line keeps a copy.
    lines_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == LogLevel::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == LogLevel::Info) {
            out.push_back(line.text);
        }
    }
    return out;
}

size_t LogCapture::Count(std::string_view fragment) const {
    size_t count = 0;
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cubefly-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs a mutable buffer, and the
    // pattern afterwards holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, error);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

PlatformServicesOptions QuietServices() {
    PlatformServicesOptions options;
    options.audio.output = AudioSettings::Output::Silent;
    return options;
}

}  // namespace cubefly::test
