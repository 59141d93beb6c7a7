// What the game manager asks of the end panel when an attempt ends; the
// screens implement it and the scene builder wires it.
#pragma once

#include <string>

namespace cubefly {

class IEndPanel {
public:
    virtual ~IEndPanel() = default;
    virtual void Show(bool isWin, const std::string& scoreRating) = 0;
    virtual void Hide() = 0;
};

}  // namespace cubefly
