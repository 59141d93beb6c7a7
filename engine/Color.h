// Colours as four floats from 0 to 1: red, green, blue, alpha (.r .g .b .a),
// in sRGB, with the contrast measure that the screens are held to.
#pragma once

#include <glm/vec4.hpp>

namespace cubefly {

using Color = glm::vec4;

// The relative luminance of a colour's sRGB red, green and blue (alpha
// ignored), 0 for black to 1 for white.
float RelativeLuminance(const Color& color);
// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black
// on white); the order does not matter.
float ContrastRatio(const Color& a, const Color& b);
// `over` drawn with its alpha on an opaque `under`: the opaque result.
Color Composite(const Color& over, const Color& under);

}  // namespace cubefly
