// The 3D pass: every cube batch in one instanced draw call, lit by a soft
// directional light from the upper left of the camera, with dark edges and
// the arrow marks of each face. Owns its GL objects; needs a current context
// from construction to destruction.
#pragma once

#include <glm/mat4x4.hpp>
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
    // The state, program, uniforms and buffers of a draw; and back.
    void BeginDraw(const glm::mat4& view, const glm::mat4& projection);
    void EndDraw();

    std::vector<std::pair<float, uint32_t>> order_;  // view depth, instance
    std::vector<glm::mat4> sorted_;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint meshBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;  // bytes
    bool warm_ = false;                // drawn once
    GLint viewProjectionLocation_ = -1;
    GLint viewLocation_ = -1;
    GLint colorLocation_ = -1;
    GLint scaleLocation_ = -1;
    GLint lightLocation_ = -1;
};

}  // namespace cubefly
