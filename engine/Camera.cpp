/*
 * Turns a camera's settings and its node's pose into matrices, rays and point conversions. The
 * screen variants only scale by the engine's screen size and leave the projection to the viewport
 * variants. HalfExtent is the measure that rays, world-to-viewport and its inverse share, so they
 * agree on what is visible. The setters refuse or clamp bad values, which keeps that extent above
 * 0 for the division by it.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace cubefly {

namespace {
// At 0 degrees the visible extent would be 0, and at 180 the tangent of the half angle has no
// finite value; 179 still gives tan(89.5°), about 115.
constexpr float kMinFieldOfView = 1e-3f;
constexpr float kMaxFieldOfView = 179.0f;
}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // Clamping cannot catch NaN, because every ordering comparison with it is false.
    if (!std::isfinite(degrees)) {
        Log::Error("Camera field of view must be finite");
        return;
    }
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f) {
        Log::Error("Camera orthographic size must be above 0, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Written as the negation of the valid case so that NaN, which fails each comparison, is
    // refused too.
    if (!(nearClip > 0.0f && farClip > nearClip && std::isfinite(farClip))) {
        Log::Error("Camera clip planes need 0 < near < far, got " + std::to_string(nearClip) +
                   " and " + std::to_string(farClip));
        return;
    }
    near_ = nearClip;
    far_ = farClip;
}

float Camera::GetAspect() const {
    const glm::ivec2 screen = GetEngine().GetScreenSize();
    return static_cast<float>(screen.x) / static_cast<float>(screen.y);
}

glm::vec2 Camera::HalfExtent() const {
    // With a field of view of 60 degrees this is tan(30°), about 0.577 units up and down at depth
    // 1.
    const float halfHeight =
        IsOrthographic() ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * GetAspect(), halfHeight};
}

glm::mat4 Camera::GetViewMatrix() const {
    const Node& node = GetNode();
    // Only rotation and position enter the pose; a scale on the node does not change the view.
    glm::mat4 pose = glm::mat4_cast(node.GetRotation());
    pose[3] = glm::vec4(node.GetPosition(), 1.0f);
    return glm::affineInverse(pose);
}

glm::mat4 Camera::GetProjectionMatrix() const {
    if (IsOrthographic()) {
        const glm::vec2 half = HalfExtent();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), GetAspect(), near_, far_);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint) const {
    const Node& node = GetNode();
    const glm::quat& rotation = node.GetRotation();
    const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtent();
    Ray ray;
    if (IsOrthographic()) {
        // Parallel rays: the point on screen moves the origin, never the direction.
        ray.origin = node.GetPosition() + rotation * glm::vec3(ndc * half, near_);
        ray.direction = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    } else {
        const glm::vec3 atDepthOne(ndc * half, 1.0f);
        // Scaled before any normalizing: the unscaled vector has depth 1, so the origin lies
        // exactly at depth near_, at the corners too.
        ray.origin = node.GetPosition() + rotation * (atDepthOne * near_);
        ray.direction = glm::normalize(rotation * atDepthOne);
    }
    return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local(GetViewMatrix() * glm::vec4(world, 1.0f));
    const glm::vec2 half = HalfExtent();
    // A point in the camera's own plane has no perspective image; it maps to
    // the centre rather than to infinity.
    const float depth = IsOrthographic() || local.z == 0.0f ? 1.0f : local.z;
    // In perspective, a point behind the camera has a negative depth and comes out mirrored;
    // callers tell by the returned z.
    const glm::vec2 ndc = glm::vec2(local) / (half * depth);
    return {ndc * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {ViewportToScreenPoint(glm::vec2(viewport)), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtent();
    // In perspective the offset grows with depth: on a square screen at 60 degrees, viewport (1,
    // 0.5, 10) lies 5.77 units to the right.
    const float scale = IsOrthographic() ? 1.0f : viewport.z;
    const glm::vec3 local(ndc * half * scale, viewport.z);
    const Node& node = GetNode();
    return node.GetPosition() + node.GetRotation() * local;
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screenPoint) const {
    return screenPoint / glm::vec2(GetEngine().GetScreenSize());
}

glm::vec2 Camera::ViewportToScreenPoint(const glm::vec2& viewportPoint) const {
    return viewportPoint * glm::vec2(GetEngine().GetScreenSize());
}

}  // namespace cubefly
