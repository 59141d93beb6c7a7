// The glyphs of the UI's labels, rasterised by their fonts into one 8-bit
// coverage texture, so that all text of a frame draws from one texture.
// Glyphs are kept per font, code point and pixel size; sizes are rounded to
// a few steps (whole pixels when small, coarser when large) so that a label
// that grows in a pop reuses its glyphs. When the texture is full, it is
// emptied and refilled with what the frame needs.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace cubefly {

class Font;

struct AtlasGlyph {
    glm::ivec2 position{0};  // top-left texel in the atlas
    glm::ivec2 size{0};      // texels; 0 × 0 for blanks (spaces)
    glm::ivec2 offset{0};    // top-left corner from the pen on the baseline, y down
    int pixelSize = 0;       // the size it was rasterised at
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kPadding = 1;  // empty texels around each glyph

    // The rounded size glyphs of `pixelSize` are rasterised at (at least 1).
    static int StepSize(float pixelSize);

    // The glyph at a step size, rasterised and packed on first use; null when
    // the atlas has no room left for it.
    const AtlasGlyph* Find(const std::shared_ptr<const Font>& font, char32_t codepoint,
                           int stepSize);
    // Empties the atlas (the texture must then be uploaded whole).
    void Clear();

    // kSize × kSize texels, rows from the top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Rows changed since the last MarkUploaded ([first, end), empty when none).
    int DirtyFirstRow() const { return dirtyFirst_; }
    int DirtyEndRow() const { return dirtyEnd_; }
    void MarkUploaded() { dirtyFirst_ = dirtyEnd_ = 0; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    using Key = std::tuple<const Font*, char32_t, int>;

    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize);
    std::map<Key, AtlasGlyph> glyphs_;
    std::vector<std::shared_ptr<const Font>> fonts_;  // keep the keys' fonts alive
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;
};

}  // namespace cubefly
