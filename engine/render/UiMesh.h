// The vertices of the 2D pass: one quad per image (its rounded corners cut
// in the shader from the quad's own coordinates) and per glyph (from the
// glyph atlas; light text over a soft shadow that keeps it legible on light
// backgrounds). Quads follow the items' order; a run of quads that needs the
// same texture is one command, so a frame of plain panels and text is one
// draw call, and each switch of sprite starts another.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/UiLayers.h"

namespace cubefly {

class GlyphAtlas;

enum class UiQuadKind : uint8_t { Shape = 0, Glyph = 1, Sprite = 2 };

struct UiVertex {
    glm::vec2 position;  // screen pixels from the bottom left
    glm::vec2 uv;        // atlas or sprite coordinates
    uint8_t color[4];    // straight alpha
    glm::vec2 local;     // pixels from the quad's centre
    glm::vec2 halfSize;  // of the quad, in pixels
    float radius;        // of the corners, in pixels
    float kind;          // a UiQuadKind
};

struct UiCommand {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    unsigned sprite = 0;  // the sprite's texture; 0 for the atlas only
};

class UiMesh {
public:
    // Pixels the shadow of a glyph falls below it, per 48 pixels of text.
    static constexpr float kShadowDrop = 2.5f;
    static constexpr float kShadowAlpha = 0.28f;

    // The texture of a sprite by name, 0 when there is none (nothing is drawn).
    using SpriteLookup = std::function<unsigned(const std::string& sprite)>;

    void Clear();
    // Starts a layer: its quads begin a new command, so that the layer can
    // be drawn apart from the one before. Returns its first command's index.
    size_t BeginLayer();
    // Adds the items' quads. Returns false when the atlas ran out of room
    // (the caller clears it and builds the frame again); true otherwise.
    bool Add(const std::vector<UiItem>& items, GlyphAtlas& atlas, const SpriteLookup& sprites);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<UiCommand>& Commands() const { return commands_; }

private:
    void AddImage(const UiItem& item, const SpriteLookup& sprites);
    bool AddText(const UiItem& item, GlyphAtlas& atlas);
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                 const glm::vec2& uvMax, const glm::vec4& color, float radius, UiQuadKind kind,
                 unsigned sprite);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiCommand> commands_;
    bool newCommand_ = true;
};

}  // namespace cubefly
