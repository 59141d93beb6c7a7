// A short message blinking over the block (the level's completion); the
// screens implement it and the scene builder wires it.
#pragma once

#include <string>

namespace cubefly {

class IBlinkMessage {
public:
    virtual ~IBlinkMessage() = default;
    virtual void Show(const std::string& message) = 0;
};

}  // namespace cubefly
