// A UI text label: the string (UTF-8), its font and font size in canvas
// units, colour and alignment inside its rectangle. A disabled label is not
// drawn. Text lays itself out with its font (the shipped default unless one is
// set), on one line per '\n' or, with wrapping on, within its rectangle's
// width less its padding. With a smallest size set, a label whose lines do
// not fit its box (a word wider than a line, or more lines than its height
// holds) is drawn at the largest size from its own down to that one at which
// they do: labels wrap or shrink, they never spill. The layout is kept until
// the string, font, size, padding or box change. Labels let presses through
// unless made raycast targets.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIGraphic.h"

namespace cubefly {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text final : public UIGraphic {
public:
    explicit Text(std::string text = {}, float fontSize = 48.0f, Color color = Color(1.0f))
        : UIGraphic(false), text_(std::move(text)), fontSize_(fontSize), color_(color) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    TextAlign GetAlign() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    TextVerticalAlign GetVerticalAlign() const { return verticalAlign_; }
    void SetVerticalAlign(TextVerticalAlign align) { verticalAlign_ = align; }
    bool GetWrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // The smallest size the label may shrink to in order to fit its box; 0
    // (the default) or a size not below its own: it never shrinks.
    float GetMinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) { minFontSize_ = size; }
    // Space kept free inside the rectangle: left, right, top, bottom.
    const glm::vec4& GetPadding() const { return padding_; }
    void SetPadding(const glm::vec4& padding) { padding_ = padding; }

    // A copy of the lines drawn under them, offset (in the node's units, y
    // up) and in its own colour: a drop or an extrusion. Without one (alpha
    // 0, the default) light text gets a faint dark drop of the renderer's.
    const Color& GetShadowColor() const { return shadowColor_; }
    const glm::vec2& GetShadowOffset() const { return shadowOffset_; }
    void SetShadow(const Color& color, const glm::vec2& offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }

    // An outline around the glyphs (width in the node's units), drawn under
    // them: a halo that keeps an icon apart from whatever lies behind it.
    const Color& GetOutlineColor() const { return outlineColor_; }
    float GetOutlineWidth() const { return outlineWidth_; }
    void SetOutline(const Color& color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    // The font in use: the one set, else the shipped default (null only when
    // that cannot be read; the label then measures and draws nothing).
    std::shared_ptr<const Font> GetFont() const;
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

    // The lines at the label's own size, wrapped to `width` when wrapping is on.
    const TextLayout& GetLayout(float width) const;
    // The lines as drawn in a rectangle of `box` (its size in the node's
    // units): wrapped to its width less padding, shrunk when they do not fit
    // and the label may shrink. The layout's fontSize is the size drawn.
    const TextLayout& GetLayout(const glm::vec2& box) const;
    // Whether the lines drawn in `box` lie inside it less its padding, with no
    // word broken across lines.
    bool Fits(const glm::vec2& box) const;
    // The size the text needs unwrapped: the widest line by the lines' height.
    glm::vec2 GetPreferredSize() const;
    // Where line `line`'s pen starts, from the bottom left of a rectangle of
    // `size`, after padding and alignment: x of the line's start and y of its
    // baseline.
    glm::vec2 GetLineOrigin(const TextLayout& layout, size_t line, const glm::vec2& size) const;
    // The block the lines of `layout` cover in a rectangle of `size`, from its
    // bottom left: each line's width by the lines' height.
    UIRectArea GetBlockArea(const TextLayout& layout, const glm::vec2& size) const;

private:
    glm::vec2 Inner(const glm::vec2& box) const;
    bool LinesFit(const Font& font, const TextLayout& layout, const glm::vec2& inner) const;

    std::string text_;
    float fontSize_;
    Color color_;
    TextAlign align_ = TextAlign::Center;
    TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
    bool wrap_ = false;
    float minFontSize_ = 0.0f;
    glm::vec4 padding_{0.0f};
    Color shadowColor_{0.0f};
    glm::vec2 shadowOffset_{0.0f};
    Color outlineColor_{0.0f};
    float outlineWidth_ = 0.0f;
    std::shared_ptr<const Font> font_;

    struct CachedLayout {
        std::string text;
        std::shared_ptr<const Font> font;  // held, so that its address names it
        float fontSize = -1.0f;
        float minFontSize = -1.0f;
        bool wrap = false;
        glm::vec2 box{-1.0f};
        glm::vec4 padding{0.0f};
        TextLayout layout;
    };
    mutable CachedLayout cache_;
    mutable CachedLayout fitted_;
};

}  // namespace cubefly
