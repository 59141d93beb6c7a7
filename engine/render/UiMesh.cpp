#include "engine/render/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <iterator>

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cubefly {

namespace {

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    bounds_.clear();
    quadCommands_.clear();
    layerFirstCommand_ = 0;
    coveredPixels_ = 0.0;
}

size_t UiMesh::BeginLayer() {
    layerFirstCommand_ = commands_.size();
    return commands_.size();
}

bool UiMesh::Add(const std::vector<UiItem>& items, GlyphAtlas& atlas, const SpriteLookup& sprites) {
    bool fitted = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const UiItem& item = items[i];
        if (item.draw.color.a <= 0.0f) {
            continue;
        }
        clip_ = item.draw.clipped ? &item.draw.clip : nullptr;
        if (item.draw.image != nullptr) {
            ImageQuad quad;
            if (!ImageQuadOf(item, sprites, quad)) {
                continue;
            }
            // The next item may be a face on this rim: then one quad paints both.
            ImageQuad face;
            std::optional<float> inset;
            if (i + 1 < items.size() && FaceOn(item, quad, items[i + 1], face)) {
                inset = RingInset(quad, face);
            }
            AddImage(quad, inset ? &face : nullptr, inset.value_or(0.0f));
            i += inset ? 1 : 0;
        } else if (item.draw.text != nullptr && !AddText(item, atlas)) {
            fitted = false;
            break;
        }
    }
    clip_ = nullptr;
    Finish();
    return fitted;
}

uint32_t UiMesh::CommandFor(UiProgram program, unsigned sprite, const glm::vec2& min,
                            const glm::vec2& max) {
    // Half a pixel of slack: quads that only touch may share an edge pixel.
    constexpr float kSlack = 0.5f;
    size_t looked = 0;
    for (size_t i = commands_.size(); i > layerFirstCommand_ && looked < kLookBack; --i, ++looked) {
        const size_t at = i - 1;
        const UiCommand& command = commands_[at];
        Bounds& bounds = bounds_[at];
        if (command.program == program && command.sprite == sprite) {
            bounds.min = glm::min(bounds.min, min);
            bounds.max = glm::max(bounds.max, max);
            return static_cast<uint32_t>(at);
        }
        const bool overlaps = min.x < bounds.max.x + kSlack && bounds.min.x < max.x + kSlack &&
                              min.y < bounds.max.y + kSlack && bounds.min.y < max.y + kSlack;
        if (overlaps) {
            break;  // drawn over by that command: it must come after it
        }
    }
    commands_.push_back({0, 0, sprite, program});
    bounds_.push_back({min, max});
    return static_cast<uint32_t>(commands_.size() - 1);
}

void UiMesh::Finish() {
    // Counting sort of the quads by command, stable: each command keeps its
    // quads in the items' order.
    commandQuads_.assign(commands_.size() + 1, 0);
    for (const uint32_t command : quadCommands_) {
        ++commandQuads_[command + 1];
    }
    for (size_t i = 1; i < commandQuads_.size(); ++i) {
        commandQuads_[i] += commandQuads_[i - 1];
    }
    for (size_t i = 0; i < commands_.size(); ++i) {
        commands_[i].firstIndex = commandQuads_[i] * 6;
        commands_[i].indexCount = (commandQuads_[i + 1] - commandQuads_[i]) * 6;
    }
    indices_.resize(quadCommands_.size() * 6);
    for (size_t quad = 0; quad < quadCommands_.size(); ++quad) {
        const uint32_t slot = commandQuads_[quadCommands_[quad]]++;
        const auto base = static_cast<uint32_t>(quad * 4);
        uint32_t* out = indices_.data() + static_cast<size_t>(slot) * 6;
        for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            *out++ = base + corner;
        }
    }
}

bool UiMesh::ImageQuadOf(const UiItem& item, const SpriteLookup& sprites, ImageQuad& quad) {
    const Image& image = *item.draw.image;
    const UIRectArea& area = item.draw.screenArea;
    const glm::vec2 size = area.Size();
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        return false;
    }
    quad.sprite = 0;
    if (!image.GetSprite().empty()) {
        quad.sprite = sprites ? sprites(image.GetSprite()) : 0;
        if (quad.sprite == 0) {
            return false;
        }
    }
    // The radius is in the node's canvas units; the frame scales it with the node.
    const float scale =
        std::min(std::fabs(item.draw.frame.scale.x), std::fabs(item.draw.frame.scale.y));
    quad.radius = std::clamp(image.GetCornerRadius() * scale * item.canvasScale, 0.0f,
                             std::min(size.x, size.y) * 0.5f);
    quad.min = area.min;
    quad.max = area.max;
    quad.color = item.draw.color;
    return true;
}

bool UiMesh::FaceOn(const UiItem& rim, const ImageQuad& rimQuad, const UiItem& next,
                    ImageQuad& face) {
    // Plain shapes only (no sprite is looked up here), under the same clip.
    const bool sameClip = next.draw.clipped == rim.draw.clipped &&
                          (!rim.draw.clipped || (next.draw.clip.min == rim.draw.clip.min &&
                                                 next.draw.clip.max == rim.draw.clip.max));
    return rimQuad.sprite == 0 && next.draw.image != nullptr &&
           next.draw.image->GetSprite().empty() && next.draw.color.a > 0.0f && sameClip &&
           ImageQuadOf(next, {}, face);
}

std::optional<float> UiMesh::RingInset(const ImageQuad& outer, const ImageQuad& inner) {
    // A hundredth of a pixel: what layout arithmetic leaves of an exact fit.
    constexpr float kTolerance = 0.01f;
    if (outer.sprite != 0 || inner.sprite != 0 || inner.radius <= 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 low = inner.min - outer.min;
    const glm::vec2 high = outer.max - inner.max;
    const float inset = low.x;
    const bool even = std::fabs(low.y - inset) < kTolerance &&
                      std::fabs(high.x - inset) < kTolerance &&
                      std::fabs(high.y - inset) < kTolerance;
    // The inner edge lies one inset inside the outer one all round only where
    // its corners are smaller by the inset: then its distance is the outer
    // one's plus the inset.
    if (!even || inset <= 0.0f || std::fabs(outer.radius - inner.radius - inset) >= kTolerance) {
        return std::nullopt;
    }
    return inset;
}

void UiMesh::AddImage(const ImageQuad& quad, const ImageQuad* inner, float inset) {
    if (quad.sprite == 0 && inner == nullptr && AddRoundedInParts(quad)) {
        return;
    }
    // Sprite rows run from the top, screen rows from the bottom.
    AddQuad(quad.min, quad.max, {0.0f, 1.0f}, {1.0f, 0.0f}, quad.color, quad.radius,
            quad.sprite != 0 ? UiQuadKind::Sprite : UiQuadKind::Shape, quad.sprite,
            inner != nullptr ? inner->color : glm::vec4(0.0f), inset);
}

bool UiMesh::AddRoundedInParts(const ImageQuad& quad) {
    // Only the border of a rounded shape needs its distance maths: inside a
    // margin of the radius and a pixel every pixel is the plain colour. A
    // large one (a panel) is drawn as a plain middle and four rounded strips
    // round it; each strip is the whole shape clipped to the strip, so its
    // outline is the one the whole shape would have.
    constexpr float kLeastMiddle = 64.0f;  // a side of the middle, in pixels
    if (quad.radius <= 0.0f) {
        return false;
    }
    const float margin = std::ceil(quad.radius) + 1.0f;
    const glm::vec2 low = quad.min + margin;
    const glm::vec2 high = quad.max - margin;
    if (high.x - low.x < kLeastMiddle || high.y - low.y < kLeastMiddle) {
        return false;
    }
    const UIRectArea* const clip = clip_;
    const UIRectArea parts[] = {
        {low, high},                              // the middle, plain
        {quad.min, {quad.max.x, low.y}},          // the bottom strip
        {{quad.min.x, high.y}, quad.max},         // the top strip
        {{quad.min.x, low.y}, {low.x, high.y}},   // the left strip
        {{high.x, low.y}, {quad.max.x, high.y}},  // the right strip
    };
    for (size_t i = 0; i < std::size(parts); ++i) {
        UIRectArea part = parts[i];
        if (clip != nullptr) {
            part.min = glm::max(part.min, clip->min);
            part.max = glm::min(part.max, clip->max);
        }
        clip_ = &part;
        AddQuad(quad.min, quad.max, {0.0f, 1.0f}, {1.0f, 0.0f}, quad.color,
                i == 0 ? 0.0f : quad.radius, UiQuadKind::Shape, 0);
    }
    clip_ = clip;
    return true;
}

bool UiMesh::AddText(const UiItem& item, GlyphAtlas& atlas) {
    const Text& text = *item.draw.text;
    const std::shared_ptr<const Font> font = text.GetFont();
    if (!font || text.GetText().empty()) {
        return true;
    }
    const UIFrame& frame = item.draw.frame;
    const glm::vec2 size = frame.LocalSize();
    // Wrapped, and shrunk where the label may shrink, to its rectangle.
    const TextLayout& layout = text.GetLayout(size);
    // Screen pixels per unit of the node.
    const glm::vec2 toScreen = frame.scale * item.canvasScale;
    const float pixelSize = layout.fontSize * std::fabs(toScreen.y);
    const int step = GlyphAtlas::StepSize(pixelSize);
    if (pixelSize < 1.0f) {
        return true;
    }
    const float k = pixelSize / static_cast<float>(step);
    const bool exact = std::fabs(k - 1.0f) < 1e-3f && std::fabs(toScreen.x - toScreen.y) < 1e-4f;
    const glm::vec4 color = item.draw.color;
    // A label's own shadow, else one for light text only (under dark text it
    // would only blur it).
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const bool own = text.GetShadowColor().a > 0.0f;
    const bool shadowed = own || luma > 0.5f;
    const glm::vec4 shadow =
        own ? glm::vec4(glm::vec3(text.GetShadowColor()), text.GetShadowColor().a * item.draw.alpha)
            : glm::vec4(0.0f, 0.0f, 0.0f, color.a * kShadowAlpha);
    const glm::vec2 drop = own ? text.GetShadowOffset() * toScreen
                               : glm::vec2(0.0f, -std::max(1.0f, kShadowDrop * pixelSize / 48.0f));
    constexpr float kTexel = 1.0f / static_cast<float>(GlyphAtlas::kSize);
    // An outline is the glyphs drawn around them in eight directions.
    const bool outlined = text.GetOutlineWidth() > 0.0f && text.GetOutlineColor().a > 0.0f;
    const float outline = text.GetOutlineWidth() * std::fabs(toScreen.y);
    const glm::vec4 outlineColor(glm::vec3(text.GetOutlineColor()),
                                 text.GetOutlineColor().a * item.draw.alpha);
    static const glm::vec2 kOutlineDirections[] = {
        {1.0f, 0.0f},       {-1.0f, 0.0f},       {0.0f, 1.0f},        {0.0f, -1.0f},
        {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};

    for (size_t line = 0; line < layout.lines.size(); ++line) {
        const glm::vec2 origin = text.GetLineOrigin(layout, line, size);
        for (const PlacedGlyph& placed : layout.lines[line].glyphs) {
            const AtlasGlyph* glyph = atlas.Find(font, placed.codepoint, step);
            if (glyph == nullptr) {
                return false;
            }
            if (glyph->size.x == 0) {
                continue;
            }
            const glm::vec2 local = frame.localMin + origin + glm::vec2(placed.x, 0.0f);
            glm::vec2 pen = (frame.origin + frame.scale * local) * item.canvasScale;
            if (exact) {
                pen = glm::round(pen);  // whole pixels keep unscaled glyphs sharp
            }
            const glm::vec2 topLeft = pen + glm::vec2(glyph->offset.x, -glyph->offset.y) * k;
            const glm::vec2 min(topLeft.x, topLeft.y - static_cast<float>(glyph->size.y) * k);
            const glm::vec2 max(topLeft.x + static_cast<float>(glyph->size.x) * k, topLeft.y);
            const glm::vec2 uvTop = glm::vec2(glyph->position) * kTexel;
            const glm::vec2 uvBottom = glm::vec2(glyph->position + glyph->size) * kTexel;
            const glm::vec2 uvMin(uvTop.x, uvBottom.y);
            const glm::vec2 uvMax(uvBottom.x, uvTop.y);
            if (outlined) {
                for (const glm::vec2& direction : kOutlineDirections) {
                    const glm::vec2 shift = direction * outline;
                    AddQuad(min + shift, max + shift, uvMin, uvMax, outlineColor, 0.0f,
                            UiQuadKind::Glyph, 0);
                }
            }
            if (shadowed) {
                AddQuad(min + drop, max + drop, uvMin, uvMax, shadow, 0.0f, UiQuadKind::Glyph, 0);
            }
            AddQuad(min, max, uvMin, uvMax, color, 0.0f, UiQuadKind::Glyph, 0);
        }
    }
    return true;
}

void UiMesh::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                     const glm::vec2& uvMax, const glm::vec4& color, float radius, UiQuadKind kind,
                     unsigned sprite, const glm::vec4& inner, float inset) {
    UiProgram program = UiProgram::Fill;
    if (kind == UiQuadKind::Glyph) {
        program = UiProgram::Glyph;
    } else if (kind == UiQuadKind::Sprite) {
        program = UiProgram::Sprite;
    } else if (radius > 0.0f) {
        program = UiProgram::Rounded;
    }
    // A clipped quad keeps its own coordinates (the corners are cut from
    // them) and its texture's mapping; only its extent shrinks.
    glm::vec2 low = min;
    glm::vec2 high = max;
    if (clip_ != nullptr) {
        low = glm::max(min, clip_->min);
        high = glm::min(max, clip_->max);
        if (!(high.x > low.x && high.y > low.y)) {
            return;
        }
    }
    quadCommands_.push_back(CommandFor(program, sprite, low, high));
    coveredPixels_ += static_cast<double>((high.x - low.x) * (high.y - low.y));
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 centre = (min + max) * 0.5f;
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const uint8_t innerBytes[4] = {ToByte(inner.r), ToByte(inner.g), ToByte(inner.b),
                                   ToByte(inner.a)};
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& corner : corners) {
        UiVertex vertex{};
        vertex.position = low + (high - low) * corner;
        const glm::vec2 along = (vertex.position - min) / glm::max(max - min, glm::vec2(1e-6f));
        vertex.uv = uvMin + (uvMax - uvMin) * along;
        std::copy(bytes, bytes + 4, vertex.color);
        std::copy(innerBytes, innerBytes + 4, vertex.inner);
        vertex.local = vertex.position - centre;
        vertex.halfSize = half;
        vertex.radius = radius;
        vertex.kind = static_cast<float>(kind);
        vertex.inset = inset;
        vertices_.push_back(vertex);
    }
}

}  // namespace cubefly
