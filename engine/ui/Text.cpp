/*
 * Lays out a label's text, shrinks it to a box if allowed and finds where its lines go. The box
 * version of GetLayout does the fitting, with Inner taking off the padding and LinesFit judging
 * each trial; GetLineOrigin and GetBlockArea then place the resulting layout in a rectangle. Two
 * separate caches, one for each GetLayout, are refilled inside const methods, and both return
 * references into them, so a later call with other inputs overwrites what an earlier reference
 * shows.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <glm/common.hpp>

namespace cubefly {

namespace {

// Layout sizes are floats; a hair of slack keeps exact fits fitting.
constexpr float kSlack = 0.01f;
// Shrinking searches the size to this fraction of the label's own.
constexpr float kShrinkPrecision = 0.005f;

}  // namespace

std::shared_ptr<const Font> Text::GetFont() const {
    return font_ != nullptr ? font_ : Font::Default();
}

const TextLayout& Text::GetLayout(float width) const {
    const std::shared_ptr<const Font> font = GetFont();
    // Zero stands for no wrapping, so without wrap a change of width still hits the cache.
    const float wrapWidth = wrap_ ? width : 0.0f;
    if (cache_.font == font && cache_.fontSize == fontSize_ && cache_.box.x == wrapWidth &&
        cache_.text == text_) {
        return cache_.layout;
    }
    cache_.text = text_;
    cache_.font = font;
    cache_.fontSize = fontSize_;
    cache_.box = {wrapWidth, 0.0f};
    cache_.layout = font != nullptr ? font->Layout(text_, fontSize_, wrapWidth) : TextLayout{};
    return cache_.layout;
}

// Never below zero, even when the padding is larger than the box.
glm::vec2 Text::Inner(const glm::vec2& box) const {
    return glm::max(box - glm::vec2(padding_.x + padding_.y, padding_.z + padding_.w),
                    glm::vec2(0.0f));
}

// Size alone isn't enough when wrapping: a long word broken across lines can stay inside the box,
// so each word is also measured whole. With fewer than two lines nothing was broken and the words
// are skipped.
bool Text::LinesFit(const Font& font, const TextLayout& layout, const glm::vec2& inner) const {
    if (layout.Width() > inner.x + kSlack || layout.Height() > inner.y + kSlack) {
        return false;
    }
    if (!wrap_ || layout.lines.size() < 2) {
        return true;
    }
    // A wrapped word wider than the line is broken between characters.
    std::string word;
    const auto wordFits = [&] {
        const bool fits =
            word.empty() || font.MeasureWidth(word, layout.fontSize) <= inner.x + kSlack;
        // Emptied on each check, ready for the next word; runs of blanks give empty words, which
        // pass.
        word.clear();
        return fits;
    };
    for (const char c : text_) {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (!wordFits()) {
                return false;
            }
        } else {
            word.push_back(c);
        }
    }
    // The last word has no blank after it to trigger its check.
    return wordFits();
}

const TextLayout& Text::GetLayout(const glm::vec2& box) const {
    const std::shared_ptr<const Font> font = GetFont();
    // Every input that affects the result must be compared here and stored below, or a change to
    // it would return a stale layout.
    if (fitted_.font == font && fitted_.fontSize == fontSize_ &&
        fitted_.minFontSize == minFontSize_ && fitted_.wrap == wrap_ && fitted_.box == box &&
        fitted_.padding == padding_ && fitted_.text == text_) {
        return fitted_.layout;
    }
    fitted_.text = text_;
    fitted_.font = font;
    fitted_.fontSize = fontSize_;
    fitted_.minFontSize = minFontSize_;
    fitted_.wrap = wrap_;
    fitted_.box = box;
    fitted_.padding = padding_;
    if (font == nullptr) {
        fitted_.layout = {};
        return fitted_.layout;
    }
    const glm::vec2 inner = Inner(box);
    // Kept above zero, since zero would turn wrapping off in a box with no room left.
    const float wrapWidth = wrap_ ? std::max(inner.x, kSlack) : 0.0f;
    TextLayout layout = font->Layout(text_, fontSize_, wrapWidth);
    if (minFontSize_ > 0.0f && minFontSize_ < fontSize_ && !LinesFit(*font, layout, inner)) {
        // The largest size that fits: fitting grows less likely with size.
        TextLayout smallest = font->Layout(text_, minFontSize_, wrapWidth);
        if (LinesFit(*font, smallest, inner)) {
            float low = minFontSize_;
            float high = fontSize_;
            layout = std::move(smallest);
            // Halves the range between low, which fits, and high, which doesn't; layout always
            // holds the one for low. From 20 to 40 it stops once the gap is at most 40 * 0.005 =
            // 0.2, after 7 trials.
            while (high - low > fontSize_ * kShrinkPrecision) {
                const float middle = (low + high) * 0.5f;
                TextLayout trial = font->Layout(text_, middle, wrapWidth);
                if (LinesFit(*font, trial, inner)) {
                    low = middle;
                    layout = std::move(trial);
                } else {
                    high = middle;
                }
            }
        } else {
            layout = std::move(smallest);  // as small as it may get
        }
    }
    fitted_.layout = std::move(layout);
    return fitted_.layout;
}

bool Text::Fits(const glm::vec2& box) const {
    const std::shared_ptr<const Font> font = GetFont();
    if (font == nullptr || text_.empty()) {
        return true;
    }
    const glm::vec2 inner = Inner(box);
    // Tests the layout after shrinking, so it is false only if the text overflows even at the size
    // finally chosen.
    return LinesFit(*font, GetLayout(box), inner);
}

glm::vec2 Text::GetPreferredSize() const {
    const std::shared_ptr<const Font> font = GetFont();
    if (font == nullptr) {
        return glm::vec2(0.0f);
    }
    // One pass at full size with no wrap width: neither wrapping nor the minimum size affects the
    // preferred size.
    const TextLayout layout = font->Layout(text_, fontSize_);
    return {layout.Width() + padding_.x + padding_.y, layout.Height() + padding_.z + padding_.w};
}

// Gives the left end of a line's baseline, from the bottom left of the rectangle with y up. In a
// height of 100 without padding, a block 40 high set to Middle has its top at (100 + 40) / 2 = 70;
// with ascent 16 and line height 20 the baselines are 54 and 34.
glm::vec2 Text::GetLineOrigin(const TextLayout& layout, size_t line, const glm::vec2& size) const {
    // Not clamped as in Inner: text wider than the room stays centred and spills over both sides
    // equally.
    const glm::vec2 inner = size - glm::vec2(padding_.x + padding_.y, padding_.z + padding_.w);
    // A line index past the end counts as a line of width zero.
    const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0.0f;
    float x = padding_.x;
    switch (align_) {
        case TextAlign::Left:
            break;
        case TextAlign::Center:
            x += (inner.x - lineWidth) * 0.5f;
            break;
        case TextAlign::Right:
            x += inner.x - lineWidth;
            break;
    }
    // The top of the block, from the bottom of the rectangle.
    const float blockHeight = layout.Height();
    float top = size.y - padding_.z;
    switch (verticalAlign_) {
        case TextVerticalAlign::Top:
            break;
        case TextVerticalAlign::Middle:
            top = padding_.w + (inner.y + blockHeight) * 0.5f;
            break;
        case TextVerticalAlign::Bottom:
            top = padding_.w + blockHeight;
            break;
    }
    const float baseline =
        top - layout.metrics.ascent - static_cast<float>(line) * layout.metrics.LineHeight();
    return {x, baseline};
}

UIRectArea Text::GetBlockArea(const TextLayout& layout, const glm::vec2& size) const {
    if (layout.lines.empty()) {
        return {};
    }
    UIRectArea area;
    area.min.x = size.x;
    area.max.x = 0.0f;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const glm::vec2 origin = GetLineOrigin(layout, i, size);
        area.min.x = std::min(area.min.x, origin.x);
        area.max.x = std::max(area.max.x, origin.x + layout.lines[i].width);
    }
    const glm::vec2 first = GetLineOrigin(layout, 0, size);
    // Adding the ascent back to the first baseline recovers the top of the block, whatever the
    // vertical alignment.
    area.max.y = first.y + layout.metrics.ascent;
    area.min.y = area.max.y - layout.Height();
    return area;
}

}  // namespace cubefly
