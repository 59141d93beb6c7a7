// The glyphs painted on the cube faces: the arrow (tip toward +v) and the
// exit ring with its centre dot, as signed distances from their outlines, so
// that the shader draws a sharp, anti-aliased edge at any size and from any
// angle. The cube shader works the distances out per pixel from the same
// shapes (GlslFunctions): no texture to make, upload or sample.
#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace cubefly {

class MarkShapes {
public:
    // Signed distances in face units (a face being 1 wide) from the glyph's
    // outline, negative inside; p is a point of the face with (0, 0) and
    // (1, 1) at its corners.
    static float ArrowDistance(const glm::vec2& p);
    static float ExitDistance(const glm::vec2& p);

    // GLSL ES 3.0 functions `float ArrowDistance(vec2 uv)` and
    // `float ExitDistance(vec2 uv)`: the same shapes, for a fragment shader.
    static std::string GlslFunctions();
};

}  // namespace cubefly
