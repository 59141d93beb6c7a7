// The 2D pass: the UI's quads from one vertex buffer, blended over what is
// drawn already, one draw call per command of the layer, each with the
// command's program (see UiMesh); glyphs from the
// atlas texture, sprites from the engine's store of runtime sprites (icons
// made from downloads) or the assets ("assets/sprites/NAME.png"), uploaded
// on first use. Owns its GL objects; needs a current context throughout.
#pragma once

#include <map>
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiMesh.h"

namespace cubefly {

class Resources;
class SpriteStore;

class UiPass {
public:
    static constexpr const char* kSpriteFolder = "assets/sprites/";

    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool IsReady() const { return ready_; }

    GlyphAtlas& Atlas() { return atlas_; }
    // The texture of a sprite: a runtime one from the store, an asset from the
    // resources (either may be null: none); 0 (logged once) when it cannot be read.
    unsigned Sprite(const SpriteStore* store, const Resources* resources, const std::string& name);

    // Sends the frame's mesh and the atlas's new glyphs to the GPU.
    void Upload(const UiMesh& mesh);
    // Draws commands [first, end) of the uploaded mesh on a screen of the
    // given size; returns the draw calls made.
    int Draw(const UiMesh& mesh, size_t first, size_t end, int screenWidth, int screenHeight);
    // One draw of nothing visible, in the state of Draw, with the first
    // program that has not drawn yet, so that the driver makes its code now
    // rather than in a frame. False when every program has drawn.
    bool WarmNext();

private:
    struct Program {
        GLuint id = 0;
        GLint screen = -1;
    };
    static constexpr size_t kPrograms = 4;  // one per UiProgram

    // The state of a draw (texture units, blending, vertex arrays); and back.
    void BeginDraw();
    void EndDraw();

    Program programs_[kPrograms];
    bool warm_[kPrograms] = {};  // drawn once
    bool ready_ = false;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizeiptr vertexCapacity_ = 0;
    GLsizeiptr indexCapacity_ = 0;
    GLuint atlasTexture_ = 0;
    GlyphAtlas atlas_;
    std::map<std::string, GLuint, std::less<>> sprites_;  // 0: known to be missing
};

}  // namespace cubefly
