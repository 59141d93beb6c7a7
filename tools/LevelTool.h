// The level tool's commands: validate, solve, show, generate and report.
// The executable hands its arguments here; tests call it directly.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace cubefly {

class LevelTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kFault = 1;  // a faulty level, an unsolvable level, a failed write
    static constexpr int kUsage = 2;  // the command line itself is wrong

    // `args` without the program name.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    static std::string Usage();
};

}  // namespace cubefly
