#include "engine/render/MarkAtlas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace cubefly {

namespace {

// Shapes in a frame centred on the face, x right, y up (toward the arrow).
float BoxDistance(const glm::vec2& p, const glm::vec2& halfSize) {
    const glm::vec2 d = glm::abs(p) - halfSize;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Distance to a triangle (exact outside and inside), from its three corners.
float TriangleDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                       const glm::vec2& c) {
    const glm::vec2 corners[3] = {a, b, c};
    float best = 1e9f;
    float sign = 1.0f;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 e0 = corners[i];
        const glm::vec2 e1 = corners[(i + 1) % 3];
        const glm::vec2 edge = e1 - e0;
        const glm::vec2 w = p - e0;
        const float t = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        best = std::min(best, glm::length(w - edge * t));
        if (edge.x * w.y - edge.y * w.x > 0.0f) {
            ++inside;
        }
    }
    if (inside == 3 || inside == 0) {
        sign = -1.0f;  // on the same side of all three edges, whatever the winding
    }
    return sign * best;
}

// The arrow: a shaft from the tail to the head, and a triangular head whose
// tip stays well inside the face so the edge band of the cube never hides it.
constexpr glm::vec2 kShaftHalf{0.075f, 0.17f};
constexpr glm::vec2 kShaftCentre{0.0f, -0.13f};
constexpr glm::vec2 kHeadLeft{-0.22f, 0.0f};
constexpr glm::vec2 kHeadRight{0.22f, 0.0f};
constexpr glm::vec2 kHeadTip{0.0f, 0.29f};
constexpr float kCornerRounding = 0.025f;

// The exit mark: a ring around a dot.
constexpr float kRingRadius = 0.25f;
constexpr float kRingHalfWidth = 0.05f;
constexpr float kDotRadius = 0.1f;

}  // namespace

float MarkAtlas::ArrowDistance(const glm::vec2& p) {
    const glm::vec2 q = p - glm::vec2(0.5f);
    const float shaft = BoxDistance(q - kShaftCentre, kShaftHalf - kCornerRounding);
    // The head is shrunk by the rounding so that rounding it gives its nominal size back.
    const float head = TriangleDistance(q, kHeadLeft, kHeadRight, kHeadTip) + kCornerRounding;
    return std::min(shaft, head) - kCornerRounding;
}

float MarkAtlas::ExitDistance(const glm::vec2& p) {
    const float r = glm::length(p - glm::vec2(0.5f));
    const float ring = std::abs(r - kRingRadius) - kRingHalfWidth;
    const float dot = r - kDotRadius;
    return std::min(ring, dot);
}

uint8_t MarkAtlas::Encode(float distance) {
    const float value = std::clamp(0.5f - 0.5f * distance / kRange, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}

std::vector<uint8_t> MarkAtlas::Build() {
    std::vector<uint8_t> texels(static_cast<size_t>(kSize) * kSize * kLayers);
    size_t next = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) {
                const glm::vec2 p((static_cast<float>(column) + 0.5f) / kSize,
                                  (static_cast<float>(row) + 0.5f) / kSize);
                texels[next++] = Encode(layer == 0 ? ArrowDistance(p) : ExitDistance(p));
            }
        }
    }
    return texels;
}

std::vector<uint8_t> MarkAtlas::Downsample(const std::vector<uint8_t>& texels, int size) {
    const int half = std::max(size / 2, 1);
    const auto at = [&](int layer, int row, int column) {
        const int r = std::min(row, size - 1);
        const int c = std::min(column, size - 1);
        return static_cast<int>(
            texels[(static_cast<size_t>(layer) * size + static_cast<size_t>(r)) * size +
                   static_cast<size_t>(c)]);
    };
    std::vector<uint8_t> level(static_cast<size_t>(half) * half * kLayers);
    size_t next = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int row = 0; row < half; ++row) {
            for (int column = 0; column < half; ++column) {
                const int sum =
                    at(layer, 2 * row, 2 * column) + at(layer, 2 * row, 2 * column + 1) +
                    at(layer, 2 * row + 1, 2 * column) + at(layer, 2 * row + 1, 2 * column + 1);
                level[next++] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

}  // namespace cubefly
