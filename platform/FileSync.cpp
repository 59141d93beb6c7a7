#include "platform/FileSync.h"

namespace cubefly {

// The desktop's writes are on the disk when they return.
void RequestFileSync() {}

}  // namespace cubefly
