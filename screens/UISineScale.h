// A breathing pulse of a UI rectangle's scale (see SinePulse); its node must
// be a UI node.
#pragma once

#include "screens/SinePulse.h"

namespace cubefly {

class UISineScale final : public SinePulse {
protected:
    void OnAwakePulse() override;
};

}  // namespace cubefly
