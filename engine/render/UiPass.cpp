/*
 * Draws the UI with four GL programs that share one vertex layout, one vertex array and one pair
 * of buffers. The constructor builds them and sets ready_ only once every program has been built;
 * uploading, drawing and warming do nothing without it. Draw reads whatever the buffers hold, so
 * Upload must have sent the same mesh first. WarmNext overwrites those buffers, so it must not run
 * between an Upload and the Draws that depend on it. Sprite hands out textures cached by name,
 * which stay owned by the pass.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>

#include "engine/ui/SpriteStore.h"
#include "platform/ImageFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace cubefly {

namespace {

constexpr const char* kMissingSpriteLog = "Sprite not found or not an image: ";

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. y is
// not flipped, so it grows upwards from the bottom edge. The locations must match the attribute
// calls in the constructor.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec3 aRadiusKind;  // radius, kind, inset
layout(location = 6) in vec4 aInner;

uniform vec2 uScreen;

// A quad has one colour: passed flat, it is not interpolated per pixel.
out vec2 vUv;
flat out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec3 vRadiusKind;
flat out vec4 vInner;

void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadiusKind = aRadiusKind;
    vInner = aInner;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fragment stage of each program (UiProgram order): the more a quad
// needs, the more its program does; a software rasteriser shades every
// pixel through all of a program, branches included.
const char* const kFragmentHead = R"(#version 300 es
precision highp float;

uniform sampler2D uAtlas;
uniform sampler2D uSprite;

in vec2 vUv;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec3 vRadiusKind;
flat in vec4 vInner;

out vec4 fragColor;

// Distance to the edge of a box with rounded corners, negative inside.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
)";

// Indexed by UiProgram, so the order matters. RoundedBox gives a distance in the units of vLocal:
// with half size (50, 20), radius 8 and the point (50, 0), q is (8, -12) and the result 8 + 0 - 8
// = 0, on the edge, where 0.5 - d gives half coverage. With an inset of 2 and both colours opaque,
// d = -2 gives outer 1, inner 0.5 and rest 0.5: an even mix with alpha 1. The division by alpha
// undoes the weighting, as the blend multiplies by alpha again; 1e-6 avoids 0 / 0 outside the
// shape.
const char* const kFragmentMains[] = {
    // Fill: square plain shapes.
    R"(
void main() {
    fragColor = vColor;
}
)",
    // Glyph: coverage from the atlas.
    R"(
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)",
    // Rounded: one pixel of anti-aliasing along the rounded outline; the
    // inner shape (transparent when there is none) painted over the shape
    // inside it, its edge the same distance the inset further in.
    R"(
void main() {
    float d = RoundedBox(vLocal, vHalfSize, vRadiusKind.x);
    float outer = vColor.a * clamp(0.5 - d, 0.0, 1.0);
    float inner = vInner.a * clamp(0.5 - d - vRadiusKind.z, 0.0, 1.0);
    float rest = outer * (1.0 - inner);
    float alpha = inner + rest;
    vec3 color = (vInner.rgb * inner + vColor.rgb * rest) / max(alpha, 1e-6);
    fragColor = vec4(color, alpha);
}
)",
    // Sprite: the sprite tinted, its corners cut like a rounded shape's.
    R"(
void main() {
    vec4 color = vColor * texture(uSprite, vUv);
    float d = RoundedBox(vLocal, vHalfSize, vRadiusKind.x);
    fragColor = vec4(color.rgb, color.a * clamp(0.5 - d, 0.0, 1.0));
}
)",
};
constexpr const char* kProgramNames[] = {"ui fill", "ui glyph", "ui rounded", "ui sprite"};

}  // namespace

UiPass::UiPass() {
    for (size_t i = 0; i < kPrograms; ++i) {
        const std::string fragment = std::string(kFragmentHead) + kFragmentMains[i];
        Program& program = programs_[i];
        program.id = gl::BuildProgram(kProgramNames[i], kVertexShader, fragment.c_str());
        // Leaves ready_ false and the remaining GL names 0, which the destructor can still pass to
        // the delete calls.
        if (program.id == 0) {
            return;
        }
        program.screen = glGetUniformLocation(program.id, "uScreen");
        glUseProgram(program.id);
        // Texture units are stored in the program, so setting them once is enough, but glUniform1i
        // writes to the program in use, hence glUseProgram before it. A program that does not use
        // a sampler may report location -1, which GL ignores.
        glUniform1i(glGetUniformLocation(program.id, "uAtlas"), 0);
        glUniform1i(glGetUniformLocation(program.id, "uSprite"), 1);
    }
    glUseProgram(0);
    ready_ = true;

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it has to happen while vertexArray_ is bound. The
    // array buffer is recorded differently: each glVertexAttribPointer below captures the one
    // bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto attribute = [&](GLuint index, GLint size, GLenum type, bool normalized,
                               size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
    attribute(3, 2, GL_FLOAT, false, offsetof(UiVertex, local));
    attribute(4, 2, GL_FLOAT, false, offsetof(UiVertex, halfSize));
    // Reads three floats from radius on, so the fields for kind and inset must follow it directly
    // in UiVertex.
    attribute(5, 3, GL_FLOAT, false, offsetof(UiVertex, radius));  // radius, kind, inset
    attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, inner));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas_.Pixels().data());
    gl::SetLinearClamped(GL_TEXTURE_2D, false);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The whole atlas has just been sent; Upload then only has to send rows changed after this.
    atlas_.MarkUploaded();
}

// GL ignores the name 0 in these calls, so sprites recorded as missing and a constructor that
// stopped early need no checks. The context must still be current.
UiPass::~UiPass() {
    for (const auto& [name, texture] : sprites_) {
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    for (const Program& program : programs_) {
        glDeleteProgram(program.id);
    }
}

// Looks in the cache first, then the store, then the resources. The result of a load is cached
// even when it is 0, so a missing asset is neither read nor logged again.
unsigned UiPass::Sprite(const SpriteStore* store, const Resources* resources,
                        const std::string& name) {
    const auto find = [store](const std::string& sprite) {
        return store != nullptr ? store->Find(sprite) : nullptr;
    };
    const bool runtime = name.starts_with(SpriteStore::kPrefix);
    if (const auto found = sprites_.find(name); found != sprites_.end()) {
        // A runtime sprite that was destroyed shows nothing from then on.
        if (runtime && found->second != 0 && find(name) == nullptr) {
            // The entry stays in the map with 0, so the texture is deleted once and later calls
            // return 0.
            glDeleteTextures(1, &found->second);
            found->second = 0;
        }
        return found->second;
    }
    // Returns without caching, so a runtime sprite that is made later is still found by the next
    // call.
    if (runtime && find(name) == nullptr) {
        return 0;  // not made yet, or gone: nothing to draw, nothing to report
    }
    // Runtime sprites (downloaded icons) first, then the assets.
    std::shared_ptr<const PixelImage> image = find(name);
    const std::string path = kSpriteFolder + name + ".png";
    if (image == nullptr && resources != nullptr) {
        if (const auto bytes = resources->ReadText(path)) {
            ImageFile::Decoded decoded = ImageFile::Decode(*bytes);
            if (decoded.IsOk()) {
                image = std::make_shared<const PixelImage>(std::move(decoded.image));
            }
        }
    }
    GLuint texture = 0;
    if (image == nullptr || image->IsEmpty()) {
        Log::Error(kMissingSpriteLog + path);
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->rgba.data());
        // Comes after the base level is filled, since the smaller levels are computed from it;
        // with mipmap filtering and no levels the texture would be incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        gl::SetLinearClamped(GL_TEXTURE_2D, true);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    sprites_.emplace(name, texture);
    return texture;
}

void UiPass::Upload(const UiMesh& mesh) {
    if (!ready_) {
        return;
    }
    // Runs before the check for an empty mesh, so new glyphs are sent even when there is nothing
    // to draw. The end row is exclusive: rows 10 to 14 send 4 rows, starting 10 * kSize bytes in,
    // at one byte per texel.
    if (atlas_.DirtyEndRow() > atlas_.DirtyFirstRow()) {
        const int first = atlas_.DirtyFirstRow();
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, atlas_.DirtyEndRow() - first,
                        GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.Pixels().data() + static_cast<size_t>(first) * GlyphAtlas::kSize);
        glBindTexture(GL_TEXTURE_2D, 0);
        atlas_.MarkUploaded();
    }
    if (mesh.Indices().empty()) {
        return;
    }
    // Grown (never shrunk) buffers, refilled every frame.
    const auto upload = [](GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data,
                           GLsizeiptr bytes) {
        glBindBuffer(target, buffer);
        // Doubling keeps a slowly growing mesh from reallocating each frame: 1000 bytes against a
        // capacity of 800 allocate 2000, which then serve any mesh up to that size.
        if (bytes > capacity) {
            capacity = bytes * 2;
            glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, bytes, data);
    };
    // Bound first because binding the index buffer changes whichever vertex array is current.
    glBindVertexArray(vertexArray_);
    upload(GL_ARRAY_BUFFER, vertexBuffer_, vertexCapacity_, mesh.Vertices().data(),
           static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)));
    upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexCapacity_, mesh.Indices().data(),
           static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)));
    glBindVertexArray(0);
}

bool UiPass::WarmNext() {
    const bool* cold = std::find(std::begin(warm_), std::end(warm_), false);
    if (!ready_ || cold == std::end(warm_)) {
        return false;
    }
    const auto index = static_cast<size_t>(cold - std::begin(warm_));
    // One triangle with its three corners at one point: nothing rasterised.
    const UiVertex corners[3] = {};
    const uint32_t indices[3] = {0, 1, 2};
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The capacities must follow the small sizes allocated here, or the next Upload would write
    // past the end of the buffers instead of growing them.
    vertexCapacity_ = static_cast<GLsizeiptr>(sizeof(corners));
    glBufferData(GL_ARRAY_BUFFER, vertexCapacity_, corners, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    indexCapacity_ = static_cast<GLsizeiptr>(sizeof(indices));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices, GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    // A sprite's texture is sampled with mipmaps: one of a single texel.
    GLuint sprite = 0;
    if (static_cast<UiProgram>(index) == UiProgram::Sprite) {
        const uint8_t texel[4] = {0, 0, 0, 0};
        glGenTextures(1, &sprite);
        glBindTexture(GL_TEXTURE_2D, sprite);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        gl::SetLinearClamped(GL_TEXTURE_2D, true);
    }
    BeginDraw();
    // Goes to unit 1, which BeginDraw leaves active; for the other programs it binds 0.
    glBindTexture(GL_TEXTURE_2D, sprite);
    glUseProgram(programs_[index].id);
    // The vertex shader divides by this size, so it must not be 0.
    glUniform2f(programs_[index].screen, 1.0f, 1.0f);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    EndDraw();
    glDeleteTextures(1, &sprite);
    warm_[index] = true;
    return true;
}

// Must end with unit 1 active: callers bind sprite textures without choosing a unit, and on unit 0
// they would replace the atlas.
void UiPass::BeginDraw() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps an opaque alpha, whatever the UI blends into it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindVertexArray(vertexArray_);
}

// Blending goes off and unit 0 becomes active again; depth testing and culling stay disabled.
void UiPass::EndDraw() {
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
}

// Commands run in mesh order, so later ones blend over earlier ones. The range must lie within
// mesh.Commands().
int UiPass::Draw(const UiMesh& mesh, size_t first, size_t end, int screenWidth, int screenHeight) {
    if (!ready_ || first >= end) {
        return 0;
    }
    BeginDraw();
    const GLuint none = 0;
    GLuint current = none;
    int drawCalls = 0;
    for (size_t i = first; i < end; ++i) {
        const UiCommand& command = mesh.Commands()[i];
        if (command.indexCount == 0) {
            continue;
        }
        const Program& program = programs_[static_cast<size_t>(command.program)];
        warm_[static_cast<size_t>(command.program)] = true;
        // Neighbouring commands with the same program share one switch. Ids of built programs are
        // not 0, so the first command drawn always sets its program and screen size.
        if (program.id != current) {
            current = program.id;
            glUseProgram(program.id);
            glUniform2f(program.screen, static_cast<float>(screenWidth),
                        static_cast<float>(screenHeight));
        }
        if (command.program == UiProgram::Sprite) {
            glBindTexture(GL_TEXTURE_2D, command.sprite);
        }
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(command.firstIndex * sizeof(uint32_t)));
        ++drawCalls;
    }
    EndDraw();
    return drawCalls;
}

}  // namespace cubefly
