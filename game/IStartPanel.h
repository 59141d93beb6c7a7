// What the game manager asks of the start panel; the screens implement it and
// the scene builder wires it, so that the game core does not depend on them.
#pragma once

#include <string>

namespace cubefly {

class IStartPanel {
public:
    virtual ~IStartPanel() = default;
    virtual void Show(const std::string& levelInfoText) = 0;
    virtual void Hide() = 0;
};

}  // namespace cubefly
