#include "engine/ui/Text.h"

namespace cubefly {

std::shared_ptr<const Font> Text::GetFont() const {
    return font_ != nullptr ? font_ : Font::Default();
}

const TextLayout& Text::GetLayout(float width) const {
    const std::shared_ptr<const Font> font = GetFont();
    const float wrapWidth = wrap_ ? width : 0.0f;
    if (cache_.font == font && cache_.fontSize == fontSize_ && cache_.width == wrapWidth &&
        cache_.text == text_) {
        return cache_.layout;
    }
    cache_.text = text_;
    cache_.font = font;
    cache_.fontSize = fontSize_;
    cache_.width = wrapWidth;
    cache_.layout = font != nullptr ? font->Layout(text_, fontSize_, wrapWidth) : TextLayout{};
    return cache_.layout;
}

glm::vec2 Text::GetPreferredSize() const {
    const std::shared_ptr<const Font> font = GetFont();
    if (font == nullptr) {
        return glm::vec2(0.0f);
    }
    const TextLayout layout = font->Layout(text_, fontSize_);
    return {layout.Width(), layout.Height()};
}

glm::vec2 Text::GetLineOrigin(const TextLayout& layout, size_t line, const glm::vec2& size) const {
    const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0.0f;
    float x = 0.0f;
    switch (align_) {
        case TextAlign::Left:
            break;
        case TextAlign::Center:
            x = (size.x - lineWidth) * 0.5f;
            break;
        case TextAlign::Right:
            x = size.x - lineWidth;
            break;
    }
    // The top of the block, from the bottom of the rectangle.
    const float blockHeight = layout.Height();
    float top = size.y;
    switch (verticalAlign_) {
        case TextVerticalAlign::Top:
            break;
        case TextVerticalAlign::Middle:
            top = (size.y + blockHeight) * 0.5f;
            break;
        case TextVerticalAlign::Bottom:
            top = blockHeight;
            break;
    }
    const float baseline =
        top - layout.metrics.ascent - static_cast<float>(line) * layout.metrics.LineHeight();
    return {x, baseline};
}

}  // namespace cubefly
