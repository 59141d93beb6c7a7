/*
 * Packs glyphs left to right on shelves that stack down one fixed texture. StepSize gives the size
 * that Find takes as part of its key, and Find widens a range of dirty rows until MarkUploaded
 * empties it. A null from Find caches nothing; Clear makes room again, but it ends the life of
 * every AtlasGlyph pointer handed out before.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Font.h"

namespace cubefly {

int GlyphAtlas::StepSize(float pixelSize) {
    // Written as a negation so that NaN gives 1 as well.
    if (!(pixelSize > 1.0f)) {
        return 1;
    }
    const int whole = static_cast<int>(std::lround(pixelSize));
    if (whole <= 40) {
        return whole;
    }
    // Adding half a step before the integer division rounds to the nearest multiple: 45 becomes 46
    // / 2 * 2 = 46, and 102 becomes 104 / 4 * 4 = 104.
    const int step = whole <= 80 ? 2 : whole <= 160 ? 4 : 8;
    return (whole + step / 2) / step * step;
}

const AtlasGlyph* GlyphAtlas::Find(const std::shared_ptr<const Font>& font, char32_t codepoint,
                                   int stepSize) {
    const Key key{font.get(), codepoint, stepSize};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    const GlyphBitmap bitmap = font->Rasterize(codepoint, static_cast<float>(stepSize));
    AtlasGlyph glyph;
    glyph.pixelSize = stepSize;
    glyph.offset = {bitmap.offsetX, bitmap.offsetY};
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int width = bitmap.width + kPadding;
        const int height = bitmap.height + kPadding;
        if (width + kPadding > kSize || height + kPadding > kSize) {
            return nullptr;
        }
        if (shelfX_ + width + kPadding > kSize) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + height + kPadding > kSize) {
            return nullptr;
        }
        glyph.position = {shelfX_ + kPadding, shelfY_ + kPadding};
        glyph.size = {bitmap.width, bitmap.height};
        for (int row = 0; row < bitmap.height; ++row) {
            std::memcpy(&pixels_[static_cast<size_t>(glyph.position.y + row) * kSize +
                                 static_cast<size_t>(glyph.position.x)],
                        &bitmap.pixels[static_cast<size_t>(row) * bitmap.width],
                        static_cast<size_t>(bitmap.width));
        }
        shelfX_ += width;
        shelfHeight_ = std::max(shelfHeight_, height);
        const int first = glyph.position.y;
        const int end = glyph.position.y + bitmap.height;
        // Equal bounds mean an empty range; a minimum taken with its 0 would drag every row from
        // the top into the upload.
        if (dirtyFirst_ == dirtyEnd_) {
            dirtyFirst_ = first;
            dirtyEnd_ = end;
        } else {
            dirtyFirst_ = std::min(dirtyFirst_, first);
            dirtyEnd_ = std::max(dirtyEnd_, end);
        }
    }
    // The key holds a bare pointer, so the font has to outlive it: a new font at a freed address
    // would find the old one's glyphs.
    if (std::find(fonts_.begin(), fonts_.end(), font) == fonts_.end()) {
        fonts_.push_back(font);
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    fonts_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyFirst_ = 0;
    dirtyEnd_ = kSize;
}

}  // namespace cubefly
