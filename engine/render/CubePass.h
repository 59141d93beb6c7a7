// The 3D pass: every cube batch in one draw call, lit by a soft
// directional light from the upper left of the camera, with dark edges and
// the arrow marks of each face. Owns its GL objects; needs a current context
// from construction to destruction.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/Gl.h"

namespace cubefly {

struct CubeBatch;

class CubePass {
public:
    // The drawn size of a cube of scale 1: a little under one grid cell, so
    // that neighbours stay apart by a thin gap.
    static constexpr float kCubeScale = 0.94f;

    CubePass();
    ~CubePass();
    CubePass(const CubePass&) = delete;
    CubePass& operator=(const CubePass&) = delete;

    bool IsReady() const { return program_ != 0; }

    // Draws the batches seen with the given view and projection; returns the
    // number of draw calls made.
    int Draw(std::span<const CubeBatch> batches, const glm::mat4& view,
             const glm::mat4& projection);
    // Unless Draw has drawn already: one draw of nothing visible (every
    // vertex at one point) in the state of Draw, so that the driver makes its
    // code for that state now rather than in a frame. False when there was
    // nothing to do.
    bool Warm();

private:
    // A cube corner as drawn: in world space, with its face's u, v and mark.
    struct PlacedVertex {
        glm::vec3 position;
        glm::vec3 normal;
        std::array<uint8_t, 4> face;  // u, v, mark, unused
    };

    // The state, program, uniforms and buffers of a draw; and back.
    void BeginDraw(const glm::mat4& view, const glm::mat4& projection);
    void EndDraw();
    // Places a cube's corners for each model into the vertex buffer (and
    // grows the index buffer to as many cubes). After BeginDraw: the index
    // buffer it grows is the one bound in the pass's vertex array.
    void Place(std::span<const glm::mat4> models);

    std::vector<std::pair<float, uint32_t>> order_;  // view depth, cube
    std::vector<glm::mat4> sorted_;
    std::vector<PlacedVertex> placed_;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizeiptr vertexCapacity_ = 0;  // bytes
    size_t indexedCubes_ = 0;        // cubes the index buffer holds
    bool warm_ = false;              // drawn once
    GLint viewProjectionLocation_ = -1;
    GLint viewLocation_ = -1;
    GLint colorLocation_ = -1;
    GLint lightLocation_ = -1;
};

}  // namespace cubefly
