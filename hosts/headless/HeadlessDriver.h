// `cubefly --headless`: the whole game as it ships, without a window, audio
// device or network beyond what the settings name, on a fixed frame time,
// played from a script of a player's inputs and writing a trace of what
// happens (one JSON object a line). For QA, replays and end-to-end tests.
#pragma once

namespace cubefly {

// Exit status 0 when the script ran to its end, 2 for a wrong command line or
// script (with a message that names the line), 1 when the game cannot start.
int RunHeadless(int argc, char** argv);

}  // namespace cubefly
