// Colours as four floats from 0 to 1: red, green, blue, alpha (.r .g .b .a).
#pragma once

#include <glm/vec4.hpp>

namespace cubefly {

using Color = glm::vec4;

}  // namespace cubefly
