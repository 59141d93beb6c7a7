// The script of a headless run: one command per line, each at a game time
// (absolute, or "+seconds" after the previous line); '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

struct ScriptCommand {
    enum class Kind { Tap, Drag, TapCube, Press, Background, Foreground, State, Screenshot, Quit };

    double time = 0.0;
    Kind kind = Kind::State;
    std::vector<float> numbers;  // tap: x y; drag: x0 y0 x1 y1 [steps]; tap-cube: index
    std::string name;            // press: the button's node name; screenshot: the file
    int line = 0;
};

struct ScriptResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: what is wrong", when the script cannot run
};

// Every time and number of the commands it gives is finite.
ScriptResult ParseHeadlessScript(std::string_view text);

}  // namespace cubefly
