// The glyphs painted on the cube faces, as distance fields: layer 0 the arrow
// (tip toward +v), layer 1 the exit ring with its centre dot. A texel holds
// 0.5 on the glyph's outline, more inside and less outside, so the shader
// draws a sharp, anti-aliased edge at any size and from any angle.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace cubefly {

class MarkAtlas {
public:
    static constexpr int kSize = 128;  // texels per side of a layer
    static constexpr int kLayers = 2;
    // Distance (in face units, a face being 1 wide) from 0.5 to 0 or 1.
    static constexpr float kRange = 0.125f;

    // Signed distances in face units from the glyph's outline, negative
    // inside; p is a point of the face with (0, 0) and (1, 1) at its corners.
    static float ArrowDistance(const glm::vec2& p);
    static float ExitDistance(const glm::vec2& p);

    // kLayers layers of kSize × kSize bytes, layer after layer, rows from v = 0.
    static std::vector<uint8_t> Build();
    // The level below `texels` (kLayers layers of size × size, as Build lays
    // them out): each texel the rounded mean of the 2 × 2 it covers, as the
    // GL's own mipmap generation would make it, but made here on the CPU,
    // where it costs a fraction of a millisecond instead of a slow driver path.
    static std::vector<uint8_t> Downsample(const std::vector<uint8_t>& texels, int size);
    // Mip levels, kSize texels per side down to 1.
    static constexpr int kLevels = 8;
    static_assert(1 << (kLevels - 1) == kSize);
    // The encoded value of a distance.
    static uint8_t Encode(float distance);
};

}  // namespace cubefly
