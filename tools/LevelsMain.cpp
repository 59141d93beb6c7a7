// cubefly-levels: validates, solves, shows and generates the game's levels.
#include <iostream>
#include <string>
#include <vector>

#include "tools/LevelTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cubefly::LevelTool::Run(args, std::cout, std::cerr);
}
