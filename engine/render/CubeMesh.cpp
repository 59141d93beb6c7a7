#include "engine/render/CubeMesh.h"

#include <glm/geometric.hpp>

namespace cubefly {

namespace {

// The display is left-handed (x right, y up, z away from the viewer), so a
// face wound counter-clockwise on screen has cross(right, up) = -normal:
// right = cross(normal, up).
CubeFace MakeFace(const glm::vec3& normal, const glm::vec3& up, FaceMark mark) {
    return {normal, glm::cross(normal, up), up, mark};
}

std::array<CubeFace, CubeMesh::kFaceCount> BuildFaces() {
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 z(0, 0, 1);
    // Side faces point their glyph's up along the arrow; the front and back
    // faces are round marks (or none), so their up only needs to be fixed.
    return {
        MakeFace(x, z, FaceMark::Arrow), MakeFace(-x, z, FaceMark::Arrow),
        MakeFace(y, z, FaceMark::Arrow), MakeFace(-y, z, FaceMark::Arrow),
        MakeFace(z, y, FaceMark::Exit),  MakeFace(-z, y, FaceMark::Plain),
    };
}

std::array<CubeVertex, CubeMesh::kVertexCount> BuildVertices() {
    std::array<CubeVertex, CubeMesh::kVertexCount> vertices{};
    constexpr glm::vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    size_t next = 0;
    for (const CubeFace& face : CubeMesh::Faces()) {
        for (const glm::vec2& uv : kCorners) {
            const glm::vec3 position =
                0.5f * face.normal + (uv.x - 0.5f) * face.right + (uv.y - 0.5f) * face.up;
            vertices[next++] = {position, face.normal, uv, static_cast<float>(face.mark)};
        }
    }
    return vertices;
}

std::array<uint16_t, CubeMesh::kIndexCount> BuildIndices() {
    std::array<uint16_t, CubeMesh::kIndexCount> indices{};
    size_t next = 0;
    for (uint16_t face = 0; face < CubeMesh::kFaceCount; ++face) {
        const uint16_t base = static_cast<uint16_t>(face * 4);
        for (uint16_t corner : {0, 1, 2, 0, 2, 3}) {
            indices[next++] = static_cast<uint16_t>(base + corner);
        }
    }
    return indices;
}

}  // namespace

const std::array<CubeFace, CubeMesh::kFaceCount>& CubeMesh::Faces() {
    static const auto faces = BuildFaces();
    return faces;
}

const std::array<CubeVertex, CubeMesh::kVertexCount>& CubeMesh::Vertices() {
    static const auto vertices = BuildVertices();
    return vertices;
}

const std::array<uint16_t, CubeMesh::kIndexCount>& CubeMesh::Indices() {
    static const auto indices = BuildIndices();
    return indices;
}

FaceMark CubeMesh::MarkFor(const glm::vec3& normal) {
    const CubeFace* best = &Faces()[0];
    float bestDot = -2.0f;
    for (const CubeFace& face : Faces()) {
        const float d = glm::dot(face.normal, normal);
        if (d > bestDot) {
            bestDot = d;
            best = &face;
        }
    }
    return best->mark;
}

}  // namespace cubefly
