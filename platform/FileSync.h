// Where files live in memory and are kept elsewhere (the browser's file system
// over IndexedDB), a finished write must be handed on to the lasting store.
// The atomic writes call RequestFileSync after every successful replace; on
// the desktop, where fsync and rename already put the data on the disk, it does
// nothing.
#pragma once

namespace cubefly {

// Asks for what was written so far to reach the lasting store; returns at once.
void RequestFileSync();

}  // namespace cubefly
