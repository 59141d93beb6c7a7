#include "engine/render/MarkShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace cubefly {

namespace {

// Shapes in a frame centred on the face, x right, y up (toward the arrow).
//
// The arrow: a shaft from the tail to the head, and a triangular head (an
// isosceles one, its base on y = 0) whose tip stays well inside the face so
// the edge band of the cube never hides it; corners rounded.
constexpr glm::vec2 kShaftHalf{0.075f, 0.17f};
constexpr glm::vec2 kShaftCentre{0.0f, -0.13f};
constexpr float kHeadHalfWidth = 0.22f;
constexpr float kHeadHeight = 0.29f;
constexpr float kCornerRounding = 0.025f;

// The exit mark: a ring around a dot.
constexpr float kRingRadius = 0.25f;
constexpr float kRingHalfWidth = 0.05f;
constexpr float kDotRadius = 0.1f;

float BoxDistance(const glm::vec2& p, const glm::vec2& halfSize) {
    const glm::vec2 d = glm::abs(p) - halfSize;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Distance to the head, exact outside and inside: the point folded onto the
// right half and measured from the tip down, against the slanted side and
// the base.
float HeadDistance(glm::vec2 p) {
    const glm::vec2 q{kHeadHalfWidth, kHeadHeight};
    p = {std::abs(p.x), q.y - p.y};
    const glm::vec2 a = p - q * std::clamp(glm::dot(p, q) / glm::dot(q, q), 0.0f, 1.0f);
    const glm::vec2 b = p - q * glm::vec2(std::clamp(p.x / q.x, 0.0f, 1.0f), 1.0f);
    const float squared = std::min(glm::dot(a, a), glm::dot(b, b));
    const float side = std::min(q.x * p.y - q.y * p.x, q.y - p.y);  // < 0: outside
    return side < 0.0f ? std::sqrt(squared) : -std::sqrt(squared);
}

}  // namespace

float MarkShapes::ArrowDistance(const glm::vec2& p) {
    const glm::vec2 q = p - glm::vec2(0.5f);
    const float shaft = BoxDistance(q - kShaftCentre, kShaftHalf - kCornerRounding);
    // The head is shrunk by the rounding so that rounding it gives its nominal size back.
    const float head = HeadDistance(q) + kCornerRounding;
    return std::min(shaft, head) - kCornerRounding;
}

float MarkShapes::ExitDistance(const glm::vec2& p) {
    const float r = glm::length(p - glm::vec2(0.5f));
    const float ring = std::abs(r - kRingRadius) - kRingHalfWidth;
    const float dot = r - kDotRadius;
    return std::min(ring, dot);
}

std::string MarkShapes::GlslFunctions() {
    // The functions above, line for line.
    return fmt::format(R"(
float BoxDistance(vec2 p, vec2 halfSize) {{
    vec2 d = abs(p) - halfSize;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}}

float HeadDistance(vec2 p) {{
    const vec2 q = vec2({:.4f}, {:.4f});
    p = vec2(abs(p.x), q.y - p.y);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float squared = min(dot(a, a), dot(b, b));
    float side = min(q.x * p.y - q.y * p.x, q.y - p.y);
    return side < 0.0 ? sqrt(squared) : -sqrt(squared);
}}

float ArrowDistance(vec2 uv) {{
    const float rounding = {:.4f};
    vec2 q = uv - 0.5;
    float shaft = BoxDistance(q - vec2({:.4f}, {:.4f}), vec2({:.4f}, {:.4f}) - rounding);
    float head = HeadDistance(q) + rounding;
    return min(shaft, head) - rounding;
}}

float ExitDistance(vec2 uv) {{
    float r = length(uv - 0.5);
    return min(abs(r - {:.4f}) - {:.4f}, r - {:.4f});
}}
)",
                       kHeadHalfWidth, kHeadHeight, kCornerRounding, kShaftCentre.x, kShaftCentre.y,
                       kShaftHalf.x, kShaftHalf.y, kRingRadius, kRingHalfWidth, kDotRadius);
}

}  // namespace cubefly
