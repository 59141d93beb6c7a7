#include "engine/render/CubePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CubeInstances.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/MarkShapes.h"

namespace cubefly {

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kUvAttribute = 2;
constexpr GLuint kMarkAttribute = 3;
constexpr GLuint kModelAttribute = 4;  // four columns: 4 to 7

// Toward the light, in camera space (x right, y up, z forward): from the
// upper left, in front of the block.
constexpr glm::vec3 kLightDirection{-0.45f, 0.8f, -0.55f};

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aMark;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform mat4 uView;
uniform float uCubeScale;

out vec3 vNormal;
out vec2 vUv;
out float vMark;

void main() {
    mat3 normalMatrix = transpose(inverse(mat3(aModel)));
    vNormal = mat3(uView) * (normalMatrix * aNormal);
    vUv = aUv;
    vMark = aMark;
    gl_Position = uViewProjection * (aModel * vec4(aPosition * uCubeScale, 1.0));
}
)";

// The fragment shader: its head, the mark shapes, then its body.
const char* const kFragmentHead = R"(#version 300 es
precision highp float;

uniform vec4 uColor;
uniform vec3 uLight;

in vec3 vNormal;
in vec2 vUv;
in float vMark;

out vec4 fragColor;

const float kEdge = 0.05;  // width of the dark outline, in face units
)";

const char* const kFragmentBody = R"(
void main() {
    vec3 n = normalize(vNormal);
    // Half-Lambert: faces turned away from the light still read their colour.
    float wrap = dot(n, uLight) * 0.5 + 0.5;
    float light = 0.62 + 0.46 * wrap * wrap;
    vec3 base = uColor.rgb;
    vec3 face = base * light;

    // The mark: dark on light cubes, light on dark ones, so that its shape
    // (not its colour) shows the way. 0: arrow, 1: exit, 2: none.
    float luma = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 ink = luma > 0.45 ? base * 0.38 : mix(base, vec3(1.0), 0.72);
    ink *= mix(0.85, 1.05, wrap);
    float distance = vMark < 0.5 ? ArrowDistance(vUv) : ExitDistance(vUv);
    float aa = max(fwidth(distance), 1e-4);
    float coverage = (1.0 - smoothstep(-aa, aa, distance)) * step(vMark, 1.5);
    face = mix(face, ink, coverage);

    // Outline and a soft inner bevel along the border of the face.
    vec2 border = min(vUv, 1.0 - vUv);
    float edge = min(border.x, border.y);
    float edgeAa = max(fwidth(edge), 1e-4);
    float outline = 1.0 - smoothstep(kEdge - edgeAa, kEdge + edgeAa, edge);
    float bevel = 1.0 - smoothstep(kEdge, kEdge + 0.09, edge);
    face += (1.0 - outline) * bevel * 0.07 * (0.4 + wrap);
    face = mix(face, base * 0.45, outline);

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
    scaleLocation_ = glGetUniformLocation(program_, "uCubeScale");
    lightLocation_ = glGetUniformLocation(program_, "uLight");

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);

    const auto& vertices = CubeMesh::Vertices();
    glGenBuffers(1, &meshBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, meshBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(CubeVertex));
    const auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(kPositionAttribute, 3, offsetof(CubeVertex, position));
    attribute(kNormalAttribute, 3, offsetof(CubeVertex, normal));
    attribute(kUvAttribute, 2, offsetof(CubeVertex, uv));
    attribute(kMarkAttribute, 1, offsetof(CubeVertex, mark));

    const auto& indices = CubeMesh::Indices();
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint index = kModelAttribute + column;
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(sizeof(glm::vec4) * column));
        glVertexAttribDivisor(index, 1);
    }
    glBindVertexArray(0);
}

CubePass::~CubePass() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &meshBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

bool CubePass::Warm() {
    if (program_ == 0 || warm_) {
        return false;
    }
    // A zero model matrix: every triangle degenerate, nothing rasterised.
    const glm::mat4 collapsed(0.0f);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(sizeof(glm::mat4));
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, &collapsed);
    BeginDraw(collapsed, collapsed);
    glUniform4f(colorLocation_, 0.0f, 0.0f, 0.0f, 1.0f);
    glDrawElementsInstanced(GL_TRIANGLES, CubeMesh::kIndexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    EndDraw();
    return true;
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
    glUniform1f(scaleLocation_, kCubeScale);
    const glm::vec3 light = glm::normalize(kLightDirection);
    glUniform3f(lightLocation_, light.x, light.y, light.z);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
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
        const auto bytes = static_cast<GLsizeiptr>(batch.models.size() * sizeof(glm::mat4));
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_DYNAMIC_DRAW);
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
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, sorted_.data());
        glUniform4f(colorLocation_, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
        glDrawElementsInstanced(GL_TRIANGLES, CubeMesh::kIndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.models.size()));
        ++drawCalls;
    }
    EndDraw();
    return drawCalls;
}

}  // namespace cubefly
