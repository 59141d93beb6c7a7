// A TrueType font, read once and shared: its metrics, the advances and
// kerning that measure and lay out text, and glyphs rasterised to 8-bit
// coverage bitmaps for the renderer's glyph atlas. Sizes are em sizes: a size
// of 48 maps the font's em square to 48 units (canvas units for layout,
// pixels for bitmaps). Fonts ship in assets/fonts; the game never reads the
// system's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

class Resources;

struct FontVMetrics {
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below the baseline, negative
    float lineGap = 0.0f;

    float LineHeight() const { return ascent - descent + lineGap; }
};

// One glyph's coverage, row by row from the top; offsetX/offsetY place the
// bitmap's top-left corner relative to the pen on the baseline, y down.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<uint8_t> pixels;  // width × height, 0 transparent to 255 covered
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    int glyph = 0;   // the font's glyph index (0: the missing-glyph box)
    float x = 0.0f;  // pen position from the start of the line
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;  // without trailing spaces
};

// Lines of text at one size; line i's baseline lies ascent + i × lineHeight
// below the top of the block.
struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0.0f;
    FontVMetrics metrics;

    float Width() const;
    float Height() const { return static_cast<float>(lines.size()) * metrics.LineHeight(); }
};

class Font {
public:
    static constexpr const char* kDefaultPath = "assets/fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "assets/fonts/DejaVuSans-Bold.ttf";
    static constexpr const char* kIconPath = "assets/fonts/fontawesome-webfont.ttf";

    // A font from the bytes of a TTF file; null, with an error in the log
    // naming `name`, when they are not a usable font.
    static std::shared_ptr<const Font> FromBytes(std::string bytes, std::string name);
    // A font resource such as kDefaultPath, read once per path and shared;
    // null, with an error in the log, when it is missing or broken. Without
    // explicit resources, the current platform's (or those beside the
    // executable) are read.
    static std::shared_ptr<const Font> Load(const Resources& resources, std::string_view path);
    static std::shared_ptr<const Font> Load(std::string_view path);
    // The default label font, kept once it has been read.
    static std::shared_ptr<const Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& GetName() const { return name_; }

    // Font units to units of the given em size.
    float GetScale(float size) const;
    FontVMetrics GetVMetrics(float size) const;
    int FindGlyph(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return FindGlyph(codepoint) != 0; }
    float GetAdvance(char32_t codepoint, float size) const;
    float GetKerning(char32_t left, char32_t right, float size) const;

    // The width of the widest line ('\n' breaks lines), without wrapping.
    float MeasureWidth(std::string_view utf8, float size) const;
    // Lines at a size; with maxWidth > 0, words that would pass it go to the
    // next line (a word wider than a line is broken between characters).
    TextLayout Layout(std::string_view utf8, float size, float maxWidth = 0.0f) const;

    // The glyph's coverage at an em size in pixels; empty for blanks.
    GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

    // UTF-8 to code points; a malformed sequence becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string name);

    float GlyphAdvanceUnits(int glyph) const;

    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace cubefly
