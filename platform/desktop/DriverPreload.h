// The GL driver's libraries loaded on a thread of their own while the window
// system starts: loading and relocating Mesa's driver (with the LLVM it links)
// is a quarter of a bare window's start, and otherwise happens inside the
// window's opening, after the connection to the display is made. The window
// opened meanwhile finds them loaded (the dynamic linker knows a library by
// its file, and Mesa's drivers are one file under several names).
#pragma once

#include <thread>

namespace cubefly {

class DriverPreload {
public:
    // Starts loading; the thread ends on its own (join it, or let it go out
    // of scope, after the window is open). Nothing is said when a library is
    // not there: the window then loads whatever driver it needs as before.
    static std::jthread Start();
};

}  // namespace cubefly
