// The engine's rotation convention: Euler angles in degrees, applied about z
// first, then x, then y, each about the parent's fixed axes. Coordinates are
// x right, y up, z forward (away from the viewer); a node's forward axis is
// its local +z. With this convention (0, 90, 0) points +x, (270, 0, 0) points
// +y and (90, 0, 0) points -y.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace cubefly {

inline glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z applied first, y last
}

inline glm::vec3 ForwardOf(const glm::quat& rotation) {
    return rotation * glm::vec3(0, 0, 1);
}

// The angles (each in [0, 360)) that EulerToQuat turns into this rotation. At
// x = ±90 degrees z and y turn about the same axis; z is then reported as 0.
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace cubefly
