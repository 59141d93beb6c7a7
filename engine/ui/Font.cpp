/*
 * Reads TrueType data through stb_truetype and turns UTF-8 text into placed glyphs and coverage
 * bitmaps. FromBytes checks the data and fills tables of ASCII glyphs, advances and kerning in
 * font units; Load wraps it in a cache that lasts for the run. Afterwards a font is only read:
 * layout and measuring take the tables where they can, ask stb for the rest, and scale to the
 * requested size through GetScale.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/RunContext.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace cubefly {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kAsciiCached = 128;
// Kerning pairs of printable ASCII, read once: the font's pair tables are
// slow to search, and most of the game's labels are ASCII.
constexpr char32_t kFirstKerned = 32;
constexpr char32_t kKerned = 95;

// Covers 32 up to and including 126, as 32 + 95 = 127 is excluded.
bool IsKernCached(char32_t c) {
    return c >= kFirstKerned && c < kFirstKerned + kKerned;
}

// These are also the only places where Layout breaks between words, so a no-break space keeps its
// neighbours together.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

struct Font::Impl {
    std::string bytes;  // stb reads the font from here for as long as it lives
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    float unitsPerEm = 1.0f;
    std::array<int, kAsciiCached> asciiGlyphs{};
    std::array<float, kAsciiCached> asciiAdvances{};
    std::vector<int16_t> asciiKerning;  // kKerned × kKerned, in font units

    // The table has one row per left character: 'A' (65) before 'V' (86) is at 33 * 95 + 54 =
    // 3189. If either character is outside it, the font is searched by glyph index instead.
    int KernUnits(char32_t left, int leftGlyph, char32_t right, int rightGlyph) const {
        if (IsKernCached(left) && IsKernCached(right)) {
            return asciiKerning[(left - kFirstKerned) * kKerned + (right - kFirstKerned)];
        }
        return stbtt_GetGlyphKernAdvance(&info, leftGlyph, rightGlyph);
    }
};

float TextLayout::Width() const {
    float width = 0.0f;
    for (const TextLine& line : lines) {
        width = std::max(width, line.width);
    }
    return width;
}

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}

// Defined here, where Impl is complete, because the unique_ptr has to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::FromBytes(std::string bytes, std::string name) {
    auto impl = std::make_unique<Impl>();
    // The bytes must be in their final place before stb sees them, as it keeps the pointer. Impl
    // sits on the heap, so handing it to the Font later does not move them.
    impl->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(impl->bytes.data());
    // Empty data takes the failure path without stb reading from it.
    const int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, data, offset) == 0) {
        Log::Error("Font is not a usable TrueType font: " + name);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    const float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    // An em of zero units would make the scale infinite. For a font of 2048 units per em it is
    // 1/2048, inverted below to 2048.
    if (!(emScale > 0.0f) || !std::isfinite(emScale)) {
        Log::Error("Font has no usable em size: " + name);
        return nullptr;
    }
    impl->unitsPerEm = 1.0f / emScale;
    for (int c = 0; c < kAsciiCached; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&impl->info, c);
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &bearing);
        impl->asciiGlyphs[static_cast<size_t>(c)] = glyph;
        // Kept unscaled, so that one table serves all sizes.
        impl->asciiAdvances[static_cast<size_t>(c)] = static_cast<float>(advance);
    }
    impl->asciiKerning.resize(static_cast<size_t>(kKerned * kKerned));
    for (char32_t l = 0; l < kKerned; ++l) {
        for (char32_t r = 0; r < kKerned; ++r) {
            // Goes through asciiGlyphs, so the loop above must have filled it first.
            impl->asciiKerning[l * kKerned + r] = static_cast<int16_t>(
                stbtt_GetGlyphKernAdvance(&impl->info, impl->asciiGlyphs[l + kFirstKerned],
                                          impl->asciiGlyphs[r + kFirstKerned]));
        }
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<const Font>(new Font(std::move(impl), std::move(name)));
}

std::shared_ptr<const Font> Font::Load(const Resources& resources, std::string_view path) {
    // One read per file; a broken or missing one is remembered too, so that
    // its error is logged once rather than every frame.
    static std::map<std::string, std::shared_ptr<const Font>> cache;
    // The root is part of the key, so the same relative path under two roots gives two fonts.
    const std::string key = (resources.Root() / std::string(path)).string();
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<const Font> font;
    if (auto bytes = resources.ReadText(path)) {
        font = FromBytes(std::move(*bytes), std::string(path));
    } else {
        Log::Error("Font file is missing: " + key);
    }
    // The cache holds a reference of its own, so a font stays loaded after its last user lets go.
    cache.emplace(key, font);
    return font;
}

std::shared_ptr<const Font> Font::Load(std::string_view path) {
    if (RunContext::HasCurrent()) {
        return Load(RunContext::Current().Res(), path);
    }
    // Looked up once, on the first call without a run context; the working directory stands in
    // when no root is found.
    static const Resources beside(
        Resources::FindDefaultRoot().value_or(std::filesystem::path(".")));
    return Load(beside, path);
}

std::shared_ptr<const Font> Font::Default() {
    static std::shared_ptr<const Font> font;
    // A null is not kept, so a later call asks Load again and can succeed under another root. Once
    // found, the font stays whatever context is current.
    if (font == nullptr) {
        font = Load(kDefaultPath);
    }
    return font;
}

// With 2048 units per em, a size of 48 gives 48 / 2048, so an advance of 1024 units becomes 24.
float Font::GetScale(float size) const {
    return size / impl_->unitsPerEm;
}

FontVMetrics Font::GetVMetrics(float size) const {
    const float scale = GetScale(size);
    return {static_cast<float>(impl_->ascent) * scale, static_cast<float>(impl_->descent) * scale,
            static_cast<float>(impl_->lineGap) * scale};
}

int Font::FindGlyph(char32_t codepoint) const {
    // char32_t is unsigned, so this one comparison bounds the index.
    if (codepoint < kAsciiCached) {
        return impl_->asciiGlyphs[codepoint];
    }
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::GlyphAdvanceUnits(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::GetAdvance(char32_t codepoint, float size) const {
    const float units = codepoint < kAsciiCached ? impl_->asciiAdvances[codepoint]
                                                 : GlyphAdvanceUnits(FindGlyph(codepoint));
    return units * GetScale(size);
}

float Font::GetKerning(char32_t left, char32_t right, float size) const {
    const int units = impl_->KernUnits(left, FindGlyph(left), right, FindGlyph(right));
    return static_cast<float>(units) * GetScale(size);
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    return Layout(utf8, size).Width();
}

// Places glyphs in one greedy pass. `pen` is where the next glyph goes, and a glyph that would
// pass maxWidth takes the word it belongs to down to a new line.
TextLayout Font::Layout(std::string_view utf8, float size, float maxWidth) const {
    TextLayout layout;
    layout.fontSize = size;
    layout.metrics = GetVMetrics(size);
    const float scale = GetScale(size);
    const bool wraps = maxWidth > 0.0f;

    TextLine line;
    float pen = 0.0f;
    char32_t previous = 0;
    int previousGlyph = 0;
    // Where the glyphs after the last space of the line begin (the word that
    // moves down when the line overflows).
    size_t wordStart = 0;
    bool lineHasBreak = false;

    auto lineWidth = [&](const TextLine& l, size_t end, float endPen) {
        // The pen at the end, less the advances of trailing spaces.
        float width = endPen;
        for (size_t i = end; i > 0 && IsSpace(l.glyphs[i - 1].codepoint); --i) {
            // Steps back to where the first trailing space began; a line of spaces alone has width
            // 0.
            width = l.glyphs[i - 1].x;
        }
        return width;
    };
    auto finish = [&] {
        line.width = lineWidth(line, line.glyphs.size(), pen);
        layout.lines.push_back(std::move(line));
        line = {};
        pen = 0.0f;
        // Zero means no left neighbour, so no kerning is applied across a line break.
        previous = 0;
        wordStart = 0;
        lineHasBreak = false;
    };

    for (const char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            finish();
            continue;
        }
        // Dropped, so that "\r\n" breaks the line once.
        if (c == U'\r') {
            continue;
        }
        const int glyph = FindGlyph(c);
        const float advance =
            (c < kAsciiCached ? impl_->asciiAdvances[c] : GlyphAdvanceUnits(glyph)) * scale;
        if (previous != 0) {
            pen += static_cast<float>(impl_->KernUnits(previous, previousGlyph, c, glyph)) * scale;
        }
        // Spaces may hang past the edge, as they do not count towards the width. An empty line
        // takes its first glyph however wide, or a narrow maxWidth would yield empty lines.
        if (wraps && !IsSpace(c) && pen + advance > maxWidth && !line.glyphs.empty()) {
            if (lineHasBreak && wordStart > 0) {
                // Move the current word to a new line.
                std::vector<PlacedGlyph> word(
                    line.glyphs.begin() + static_cast<std::ptrdiff_t>(wordStart),
                    line.glyphs.end());
                const float wordPen = pen;
                // With a word begun at x 60, the pen at 95, an advance of 10 and maxWidth 100, the
                // word shifts left by 60 and the new glyph lands at 35. After a space the word is
                // empty, and the glyph starts at 0.
                const float wordOrigin = word.empty() ? pen : word.front().x;
                line.glyphs.resize(wordStart);
                line.width = lineWidth(line, line.glyphs.size(), wordOrigin);
                layout.lines.push_back(std::move(line));
                line = {};
                for (PlacedGlyph& placed : word) {
                    placed.x -= wordOrigin;
                }
                line.glyphs = std::move(word);
                // `previous` is left alone: the pen already includes the kerning between the moved
                // word and this glyph.
                pen = wordPen - wordOrigin;
                wordStart = 0;
                lineHasBreak = false;
            } else {
                finish();  // no space to break at: break between characters
            }
        }
        line.glyphs.push_back({c, glyph, pen});
        pen += advance;
        previous = c;
        previousGlyph = glyph;
        if (IsSpace(c)) {
            // Points past the space, which therefore stays at the end of the old line.
            wordStart = line.glyphs.size();
            lineHasBreak = true;
        }
    }
    // Runs even with nothing pending, so empty text gives one empty line and "a\n" gives two
    // lines.
    finish();
    return layout;
}

GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelSize) const {
    GlyphBitmap bitmap;
    const int glyph = FindGlyph(codepoint);
    const float scale = GetScale(pixelSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // Blanks such as the space have an empty box; the bitmap keeps its zero size and no pixels.
    if (x1 <= x0 || y1 <= y0) {
        return bitmap;
    }
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    // Rows are packed without padding, so the width is also the stride passed to stb.
    bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.pixels.data(), bitmap.width, bitmap.height,
                          bitmap.width, scale, scale, glyph);
    return bitmap;
}

std::u32string Font::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Enough for any input, since each code point uses up at least one byte.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07u;
        } else {
            // A stray continuation byte or an impossible lead byte; skipping just this one lets
            // the next byte start afresh.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Read the continuation bytes that are there; a sequence cut short or
        // broken is one replacement character, and reading resumes after it.
        size_t read = 1;
        bool valid = true;
        // On a break `read` is not advanced, so it stops at the offending byte: E2 82 41 gives one
        // U+FFFD and then 'A'.
        for (int k = 0; k < extra; ++k, ++read) {
            if (i + read >= utf8.size() ||
                (static_cast<unsigned char>(utf8[i + read]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + read]) & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // The minimum is indexed by the number of continuation bytes: C0 80 decodes to 0, below
        // 0x80, and is refused.
        if (valid && (c < kMinimum[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) {
            valid = false;
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Overlong and out-of-range forms were read to their end, so the whole sequence
            // becomes one replacement.
            i += read;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace cubefly
