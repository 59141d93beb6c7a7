// A ray: an origin and a unit direction, in world units.
#pragma once

#include <glm/vec3.hpp>

namespace cubefly {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace cubefly
