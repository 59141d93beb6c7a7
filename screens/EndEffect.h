// A celebration (or a commiseration) behind the end panel's texts: a burst of
// small shapes that plays once each time its node is activated.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Node;

class EndEffect final : public Component {
public:
    enum class Style {
        Confetti,   // coloured pieces bursting upward, then falling
        Stars,      // a ring of stars popping out and turning gold
        Fireworks,  // three rings of sparks opening one after another
        Drizzle,    // grey drops falling slowly (a lost level)
    };

    explicit EndEffect(Style style, std::vector<Color> palette)
        : style_(style), palette_(std::move(palette)) {}

    Style GetStyle() const { return style_; }
    size_t GetPieceCount() const { return pieces_.size(); }

protected:
    void OnEnable() override;

private:
    void Build();
    void Play();

    Style style_;
    std::vector<Color> palette_;
    std::vector<Node*> pieces_;
};

}  // namespace cubefly
