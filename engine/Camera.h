// A camera on a node: it looks along the node's forward axis (+z) with the
// node's up (+y) up and right (+x) right. Perspective cameras have a vertical
// field of view; orthographic ones a size (half the visible height in world
// units). The aspect ratio is the engine's screen size. Screen points are in
// pixels from the bottom left; viewport points run from 0 to 1 across the
// screen from the bottom left, with z the depth along the forward axis.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/physics/Ray.h"

namespace cubefly {

class Camera final : public Component {
public:
    enum class Projection { Perspective, Orthographic };

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection projection) { projection_ = projection; }
    bool IsOrthographic() const { return projection_ == Projection::Orthographic; }

    // Vertical, in degrees; kept within (0, 180).
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    float GetNearClip() const { return near_; }
    float GetFarClip() const { return far_; }
    // Needs 0 < near < far; other values are refused with an error in the log.
    void SetClipPlanes(float nearClip, float farClip);

    // Screen width over height.
    float GetAspect() const;

    // World to camera space (x right, y up, z forward), and camera space to
    // clip space (GL conventions: depth from -1 at near to 1 at far).
    glm::mat4 GetViewMatrix() const;
    glm::mat4 GetProjectionMatrix() const;

    // A ray from the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at depth viewport.z (along the forward axis).
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screenPoint) const;
    glm::vec2 ViewportToScreenPoint(const glm::vec2& viewportPoint) const;

private:
    // Half the visible width and height at depth 1 (perspective) or at any
    // depth (orthographic).
    glm::vec2 HalfExtent() const;

    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace cubefly
