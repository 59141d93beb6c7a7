// The vertices of the 2D pass: one quad per image (its rounded corners cut
// in the shader from the quad's own coordinates) and per glyph (from the
// glyph atlas; light text over a soft shadow that keeps it legible on light
// backgrounds). Each quad is drawn by the cheapest program that can: square
// plain shapes by one that only fills, glyphs by one that reads the atlas,
// rounded shapes by one that cuts the corners, sprites by one that reads the
// sprite and cuts its corners. A command is a run of quads of one program and
// texture, drawn in one call; a quad joins an earlier command of its kind
// when nothing drawn after that command overlaps it, so the picture is the
// one the items' order paints, in few calls (a row of buttons with labels is
// two: the buttons, then their labels). A rounded shape with a concentric
// one drawn right on it (a button's rim and its face: the inner one inset by
// as much as its corners are smaller) is one quad whose program paints both,
// so the pixels under the face are shaded once.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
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
    uint8_t inner[4];    // a rounded shape's inner shape, straight alpha (0: none)
    glm::vec2 local;     // pixels from the quad's centre
    glm::vec2 halfSize;  // of the quad, in pixels
    float radius;        // of the corners, in pixels
    float kind;          // a UiQuadKind
    float inset;         // pixels from the outer edge to the inner shape's
};

// The programs of the 2D pass, cheapest first.
enum class UiProgram : uint32_t { Fill = 0, Glyph = 1, Rounded = 2, Sprite = 3 };

struct UiCommand {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    unsigned sprite = 0;  // the sprite's texture; 0 for the other programs
    UiProgram program = UiProgram::Fill;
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
    // Screen pixels covered by the quads, counted once per quad that covers
    // them (the pass's overdraw is this over the screen's area).
    double CoveredPixels() const { return coveredPixels_; }

    // How many commands back a quad looks for one of its kind.
    static constexpr size_t kLookBack = 16;

private:
    // What an image item draws: its screen rectangle, corner radius, colour
    // and texture; false when it draws nothing.
    struct ImageQuad {
        glm::vec2 min;
        glm::vec2 max;
        float radius = 0.0f;
        glm::vec4 color;
        unsigned sprite = 0;
    };
    static bool ImageQuadOf(const UiItem& item, const SpriteLookup& sprites, ImageQuad& quad);
    // Whether the item after a rim's may be drawn with it: a plain shape,
    // visible, under the rim's clip; its quad in `face`.
    static bool FaceOn(const UiItem& rim, const ImageQuad& rimQuad, const UiItem& next,
                       ImageQuad& face);
    // Whether `inner` is a rounded shape concentric with the rounded shape
    // `outer`, whose edge it follows at one inset all round; the inset.
    static std::optional<float> RingInset(const ImageQuad& outer, const ImageQuad& inner);
    // Adds the image item; with `inner`, the inner shape painted by the same quad.
    void AddImage(const ImageQuad& quad, const ImageQuad* inner = nullptr, float inset = 0.0f);
    // A large rounded shape as a plain middle and rounded strips; false
    // (nothing added) when it is too small to be worth it.
    bool AddRoundedInParts(const ImageQuad& quad);
    bool AddText(const UiItem& item, GlyphAtlas& atlas);
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                 const glm::vec2& uvMax, const glm::vec4& color, float radius, UiQuadKind kind,
                 unsigned sprite, const glm::vec4& inner = glm::vec4(0.0f), float inset = 0.0f);

    // The command a quad of this program and sprite over [min, max] joins.
    uint32_t CommandFor(UiProgram program, unsigned sprite, const glm::vec2& min,
                        const glm::vec2& max);
    // Lays the indices out command after command.
    void Finish();

    struct Bounds {
        glm::vec2 min;
        glm::vec2 max;
    };

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiCommand> commands_;
    std::vector<Bounds> bounds_;          // of each command's quads
    std::vector<uint32_t> quadCommands_;  // the command of each quad
    std::vector<uint32_t> commandQuads_;  // scratch of Finish
    size_t layerFirstCommand_ = 0;
    double coveredPixels_ = 0.0;
    const UIRectArea* clip_ = nullptr;  // the clip of the item being added, if any
};

}  // namespace cubefly
