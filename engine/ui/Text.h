// A UI text label: the string, its font size in canvas units, colour and
// alignment inside its rectangle. A disabled label is not drawn.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

enum class TextAlign { Left, Center, Right };

class Text final : public Component {
public:
    explicit Text(std::string text = {}, float fontSize = 48.0f, Color color = Color(1.0f))
        : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    TextAlign GetAlign() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }

private:
    std::string text_;
    float fontSize_;
    Color color_;
    TextAlign align_ = TextAlign::Center;
};

}  // namespace cubefly
