// The desktop game: `cubefly [options]`. See DesktopOptionsParser::Usage.
#include <cstdio>
#include <filesystem>
#include <string>

#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/headless/HeadlessDriver.h"

// Hands the run to the headless host when --headless stands anywhere among the arguments, before
// the desktop parser sees the line. Otherwise it parses the desktop options, answers --help,
// checks the screenshot folder and passes the rest to DesktopGame::Main, whose result becomes the
// exit status. A wrong line or a missing folder ends with the usage exit code before the game
// starts.
int main(int argc, char** argv) {
    using namespace cubefly;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--headless") {
            return RunHeadless(argc, argv);
        }
    }
    const char* program = argc > 0 ? argv[0] : "cubefly";
    const DesktopOptionsResult parsed = DesktopOptionsParser::Parse(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "cubefly: %s\nTry 'cubefly --help' for the options.\n",
                     parsed.error.c_str());
        return DesktopOptionsParser::kUsageExitCode;
    }
    if (parsed.options->help) {
        std::fputs(DesktopOptionsParser::Usage(program).c_str(), stdout);
        return 0;
    }
    // Found out now rather than after the game has run up to the asked time.
    const std::filesystem::path folder = parsed.options->screenshot.parent_path();
    std::error_code error;
    // An empty parent path means the working directory, so a bare `shot.png` passes; taking an
    // error_code keeps is_directory from throwing.
    if (parsed.options->TakesScreenshot() && !folder.empty() &&
        !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "cubefly: cannot write the screenshot: folder '%s' does not exist\n",
                     folder.string().c_str());
        return DesktopOptionsParser::kUsageExitCode;
    }
    return DesktopGame::Main(*parsed.options);
}
