// A UI text label: the string (UTF-8), its font and font size in canvas
// units, colour and alignment inside its rectangle. A disabled label is not
// drawn. Text lays itself out with its font (the shipped default unless one is
// set), on one line per '\n' or, with wrapping on, within its rectangle's
// width; the layout is kept until the string, font, size or width change.
// Labels let presses through unless made raycast targets.
#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/ui/Font.h"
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

    // The font in use: the one set, else the shipped default (null only when
    // that cannot be read; the label then measures and draws nothing).
    std::shared_ptr<const Font> GetFont() const;
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

    // The lines at the label's size, wrapped to `width` when wrapping is on.
    const TextLayout& GetLayout(float width) const;
    // The size the text needs unwrapped: the widest line by the lines' height.
    glm::vec2 GetPreferredSize() const;
    // Where line `line`'s pen starts, from the bottom left of a rectangle of
    // `size`, after alignment: x of the line's start and y of its baseline.
    glm::vec2 GetLineOrigin(const TextLayout& layout, size_t line, const glm::vec2& size) const;

private:
    std::string text_;
    float fontSize_;
    Color color_;
    TextAlign align_ = TextAlign::Center;
    TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
    bool wrap_ = false;
    std::shared_ptr<const Font> font_;

    struct CachedLayout {
        std::string text;
        std::shared_ptr<const Font> font;  // held, so that its address names it
        float fontSize = -1.0f;
        float width = -1.0f;
        TextLayout layout;
    };
    mutable CachedLayout cache_;
};

}  // namespace cubefly
