// The unit cube every cube is drawn with: four vertices per face (each face
// has its own normal and texture frame) and two triangles per face, wound
// counter-clockwise on screen when the face is seen from outside. A face
// carries a mark that makes the arrow (the local +z axis) readable from any
// side: the four side faces show the arrow glyph with its tip toward +z, the
// front face (+z, where the cube leaves the block) the exit ring, the back
// face nothing.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace cubefly {

// The glyph a face carries (the shader reads the value); Plain has none.
enum class FaceMark : uint8_t { Arrow = 0, Exit = 1, Plain = 2 };

struct CubeVertex {
    glm::vec3 position;  // corners at ±0.5
    glm::vec3 normal;
    glm::vec2 uv;  // 0..1 across the face; +v is the glyph's up
    float mark;    // a FaceMark value
};

struct CubeFace {
    glm::vec3 normal;
    glm::vec3 right;  // the face's texture +u direction
    glm::vec3 up;     // the face's texture +v direction
    FaceMark mark;
};

class CubeMesh {
public:
    static constexpr int kFaceCount = 6;
    static constexpr int kVertexCount = 4 * kFaceCount;
    static constexpr int kIndexCount = 6 * kFaceCount;

    // The six faces in a fixed order: +x, -x, +y, -y, +z, -z.
    static const std::array<CubeFace, kFaceCount>& Faces();
    static const std::array<CubeVertex, kVertexCount>& Vertices();
    static const std::array<uint16_t, kIndexCount>& Indices();

    // The mark of the face whose outward normal (local) is closest to `normal`.
    static FaceMark MarkFor(const glm::vec3& normal);
};

}  // namespace cubefly
