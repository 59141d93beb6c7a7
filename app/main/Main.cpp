// The desktop game: `cubefly [options]`. See DesktopOptionsParser::Usage.
#include <cstdio>
#include <string>

#include "app/main/DesktopGame.h"
#include "app/main/PreviewScene.h"
#include "platform/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
    using namespace cubefly;
    // The language allows argc to be 0, in which case argv[0] is a null pointer and the fixed name
    // stands in.
    const char* program = argc > 0 ? argv[0] : "cubefly";
    const DesktopOptionsResult parsed = DesktopOptionsParser::Parse(argc, argv);
    // Options are empty after a failed parse, so this test must precede the dereferences below.
    if (!parsed.options) {
        std::fprintf(stderr, "cubefly: %s\nTry 'cubefly --help' for the options.\n",
                     parsed.error.c_str());
        return DesktopOptionsParser::kUsageExitCode;
    }
    if (parsed.options->help) {
        std::fputs(DesktopOptionsParser::Usage(program).c_str(), stdout);
        return 0;
    }
    return DesktopGame::Run(*parsed.options, PreviewScene::Register);
}
