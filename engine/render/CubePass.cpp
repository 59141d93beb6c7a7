#include "engine/render/CubePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/render/CubeInstances.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/MarkShapes.h"

namespace cubefly {

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kFaceAttribute = 2;

// Toward the light, in camera space (x right, y up, z forward): from the
// upper left, in front of the block.
constexpr glm::vec3 kLightDirection{-0.45f, 0.8f, -0.55f};

// Vertices come in world space: the pass places every cube's corners itself.
// A face is flat and lit from one direction, so its light, its colours and
// its mark are the same at every corner: they are worked out here, once a
// corner, and reach the fragments unblended (flat), leaving the fragment
// shader only what changes across a face (the mark's shape and the border).
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aFace;  // u, v, mark

uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 uColor;
uniform vec3 uLight;

out vec2 vUv;
flat out vec3 vFace;     // the lit face
flat out vec3 vInk;      // the mark's colour
flat out vec3 vOutline;  // the border's colour
flat out float vBevel;   // how much the inner bevel lightens
flat out float vMark;    // 0: arrow, 1: exit, 2: none

void main() {
    vec3 n = normalize(mat3(uView) * aNormal);
    // Half-Lambert: faces turned away from the light still read their colour.
    float wrap = dot(n, uLight) * 0.5 + 0.5;
    float light = 0.62 + 0.46 * wrap * wrap;
    vec3 base = uColor.rgb;
    vFace = base * light;
    // The mark: dark on light cubes, light on dark ones, so that its shape
    // (not its colour) shows the way.
    float luma = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 ink = luma > 0.45 ? base * 0.38 : mix(base, vec3(1.0), 0.72);
    vInk = ink * mix(0.85, 1.05, wrap);
    vOutline = base * 0.45;
    vBevel = 0.07 * (0.4 + wrap);
    vMark = aFace.z;
    vUv = aFace.xy;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The fragment shader: its head, the mark shapes, then its body.
const char* const kFragmentHead = R"(#version 300 es
precision highp float;

in vec2 vUv;
flat in vec3 vFace;
flat in vec3 vInk;
flat in vec3 vOutline;
flat in float vBevel;
flat in float vMark;

out vec4 fragColor;

const float kEdge = 0.05;  // width of the dark outline, in face units
)";

const char* const kFragmentBody = R"(
void main() {
    float distance = vMark < 0.5 ? ArrowDistance(vUv) : ExitDistance(vUv);
    float aa = max(fwidth(distance), 1e-4);
    float coverage = (1.0 - smoothstep(-aa, aa, distance)) * step(vMark, 1.5);
    vec3 face = mix(vFace, vInk, coverage);

    // Outline and a soft inner bevel along the border of the face.
    vec2 border = min(vUv, 1.0 - vUv);
    float edge = min(border.x, border.y);
    float edgeAa = max(fwidth(edge), 1e-4);
    float outline = 1.0 - smoothstep(kEdge - edgeAa, kEdge + edgeAa, edge);
    float bevel = 1.0 - smoothstep(kEdge, kEdge + 0.09, edge);
    face += (1.0 - outline) * bevel * vBevel;
    face = mix(face, vOutline, outline);

    fragColor = vec4(face, 1.0);
}
)";

std::string FragmentSource() {
    return std::string(kFragmentHead) + MarkShapes::GlslFunctions() + kFragmentBody;
}

}  // namespace

CubePass::CubePass() {
    const std::string fragment = FragmentSource();
    program_ = gl::BuildProgram("cube", kVertexShader, fragment.c_str());
    if (program_ == 0) {
        return;
    }
    viewProjectionLocation_ = glGetUniformLocation(program_, "uViewProjection");
    viewLocation_ = glGetUniformLocation(program_, "uView");
    colorLocation_ = glGetUniformLocation(program_, "uColor");
    lightLocation_ = glGetUniformLocation(program_, "uLight");

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(PlacedVertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PlacedVertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PlacedVertex, normal)));
    glEnableVertexAttribArray(kFaceAttribute);
    glVertexAttribPointer(kFaceAttribute, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PlacedVertex, face)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

CubePass::~CubePass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

bool CubePass::Warm() {
    if (program_ == 0 || warm_) {
        return false;
    }
    // One cube collapsed to a point: every triangle degenerate, nothing rasterised.
    const glm::mat4 collapsed(0.0f);
    BeginDraw(collapsed, collapsed);
    Place(std::span<const glm::mat4>(&collapsed, 1));
    glUniform4f(colorLocation_, 0.0f, 0.0f, 0.0f, 1.0f);
    glDrawElements(GL_TRIANGLES, CubeMesh::kIndexCount, GL_UNSIGNED_INT, nullptr);
    EndDraw();
    return true;
}

void CubePass::Place(std::span<const glm::mat4> models) {
    const size_t cubes = models.size();
    if (cubes > indexedCubes_) {
        // Indices for twice as many cubes: each cube's 24 corners after the last's.
        indexedCubes_ = std::max<size_t>(cubes * 2, 64);
        std::vector<uint32_t> indices(indexedCubes_ * CubeMesh::kIndexCount);
        for (size_t cube = 0, next = 0; cube < indexedCubes_; ++cube) {
            for (const uint16_t index : CubeMesh::Indices()) {
                indices[next++] = static_cast<uint32_t>(cube * CubeMesh::kVertexCount + index);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    placed_.resize(cubes * CubeMesh::kVertexCount);
    const auto& mesh = CubeMesh::Vertices();
    PlacedVertex* out = placed_.data();
    for (const glm::mat4& model : models) {
        const glm::mat4 scaled = model * glm::mat4(glm::mat3(kCubeScale));
        // Normals stay at right angles to their faces under any scale (a
        // cube scaled to nothing, as when warming up, draws nothing anyway).
        const glm::mat3 linear(model);
        const glm::mat3 normals = glm::determinant(linear) != 0.0f
                                      ? glm::transpose(glm::inverse(linear))
                                      : glm::mat3(1.0f);
        for (const CubeVertex& vertex : mesh) {
            out->position = glm::vec3(scaled * glm::vec4(vertex.position, 1.0f));
            out->normal = normals * vertex.normal;
            out->face = {static_cast<uint8_t>(vertex.uv.x), static_cast<uint8_t>(vertex.uv.y),
                         static_cast<uint8_t>(vertex.mark), 0};
            ++out;
        }
    }
    const auto bytes = static_cast<GLsizeiptr>(placed_.size() * sizeof(PlacedVertex));
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, vertexCapacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, placed_.data());
}

void CubePass::BeginDraw(const glm::mat4& view, const glm::mat4& projection) {
    warm_ = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    glUseProgram(program_);
    const glm::mat4 viewProjection = projection * view;
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(viewLocation_, 1, GL_FALSE, glm::value_ptr(view));
    const glm::vec3 light = glm::normalize(kLightDirection);
    glUniform3f(lightLocation_, light.x, light.y, light.z);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void CubePass::EndDraw() {
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

int CubePass::Draw(std::span<const CubeBatch> batches, const glm::mat4& view,
                   const glm::mat4& projection) {
    if (program_ == 0) {
        return 0;
    }
    BeginDraw(view, projection);
    int drawCalls = 0;
    for (const CubeBatch& batch : batches) {
        if (batch.models.empty()) {
            continue;
        }
        // Nearest first: the depth test then rejects hidden faces before they
        // are shaded, which is most of the block's cost on a software rasteriser.
        order_.resize(batch.models.size());
        for (size_t i = 0; i < order_.size(); ++i) {
            const glm::vec4 centre = view * batch.models[i][3];
            order_[i] = {centre.z, static_cast<uint32_t>(i)};
        }
        std::sort(order_.begin(), order_.end());
        sorted_.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) {
            sorted_[i] = batch.models[order_[i].second];
        }
        // One plain draw of the placed corners, not one instance a cube: a
        // software rasteriser (the browser's) runs each instance as a draw of
        // its own.
        Place(sorted_);
        glUniform4f(colorLocation_, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
        glDrawElements(GL_TRIANGLES,
                       static_cast<GLsizei>(batch.models.size() * CubeMesh::kIndexCount),
                       GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }
    EndDraw();
    return drawCalls;
}

}  // namespace cubefly
