// The script of a headless run: any text. Parsing never throws; a script it
// refuses names the line, and one it takes has its commands in line order at
// times that never go back, each with the numbers or name its command takes.
// Times and numbers are finite: the driver steps frames up to each time, and
// a point or a count of infinity is no place and no count.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/headless/HeadlessScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    using Kind = ScriptCommand::Kind;
    const ScriptResult result = ParseHeadlessScript(fuzz::Bytes(data, size));
    if (!result.error.empty()) {
        CUBEFLY_FUZZ_CHECK(result.commands.empty());
        CUBEFLY_FUZZ_CHECK(result.error.starts_with("line "));
        return 0;
    }
    double time = 0.0;
    int line = 0;
    for (const ScriptCommand& command : result.commands) {
        CUBEFLY_FUZZ_CHECK(command.line > line);
        CUBEFLY_FUZZ_CHECK(std::isfinite(command.time));
        CUBEFLY_FUZZ_CHECK(command.time >= time);
        for (const float number : command.numbers) {
            CUBEFLY_FUZZ_CHECK(std::isfinite(number));
        }
        line = command.line;
        time = command.time;
        const size_t numbers = command.numbers.size();
        switch (command.kind) {
            case Kind::Tap:
                CUBEFLY_FUZZ_CHECK(numbers == 2);
                break;
            case Kind::Drag:
                CUBEFLY_FUZZ_CHECK(numbers == 4 || numbers == 5);
                break;
            case Kind::TapCube:
                CUBEFLY_FUZZ_CHECK(numbers == 1);
                break;
            case Kind::Press:
            case Kind::Screenshot:
                CUBEFLY_FUZZ_CHECK(numbers == 0 && !command.name.empty());
                break;
            case Kind::Background:
            case Kind::Foreground:
            case Kind::State:
            case Kind::Quit:
                CUBEFLY_FUZZ_CHECK(numbers == 0 && command.name.empty());
                break;
        }
    }
    return 0;
}
