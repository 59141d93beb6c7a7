// A breathing pulse of any node's scale (see SinePulse).
#pragma once

#include "screens/SinePulse.h"

namespace cubefly {

class SineScale final : public SinePulse {};

}  // namespace cubefly
