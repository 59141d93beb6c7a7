#include "screens/UISineScale.h"

#include <string>

#include "engine/Node.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

const std::string kNotUiNode = "UISineScale is on a node without a UI rectangle: ";

}  // namespace

void UISineScale::OnAwakePulse() {
    if (GetNode().GetRect() == nullptr) {
        Log::Error(kNotUiNode + GetNode().GetName());  // it pulses the node all the same
    }
}

}  // namespace cubefly
