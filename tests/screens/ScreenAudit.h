// What a phone player can read and reach on the frame as it would be drawn
// now, measured from the scene: every visible label (its lines as laid out
// in its box), every target that takes presses, the covers (cards, dims) and
// the banner. It reports the layout's faults (a label that does not fit its
// box or leaves the screen, overlaps of elements a player reads or presses,
// targets under 48 dp, closer than 8 dp, under the banner or within 16 dp of
// it) and the contrast of every label, icon and control against the colours
// actually drawn behind it (the block of cubes, drawn between the UI's
// layers, is not counted). In a clipped (scrolling) list only the part of an
// element in view counts, and a target keeps its whole size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {
class Engine;
class Node;
class Text;
}  // namespace cubefly

namespace cubefly::test {

struct ContrastCheck {
    std::string what;  // the element and what of it is measured
    float ratio = 0.0f;
    float needed = 0.0f;
};

class ScreenAudit {
public:
    // Canvas units a dp at the 1080-wide reference.
    static constexpr float kUnitsPerDp = 3.0f;
    static constexpr float kMinTargetDp = 48.0f;
    static constexpr float kMinGapDp = 8.0f;
    static constexpr float kBannerGapDp = 16.0f;
    // Text of 24 dp or more, icons and control outlines need 3:1, other text 4.5:1.
    static constexpr float kLargeTextUnits = 72.0f;
    static constexpr const char* kPointerNode = "TutorialHand";

    explicit ScreenAudit(Engine& engine);

    std::vector<std::string> LayoutFindings() const;
    std::vector<ContrastCheck> ContrastChecks() const;
    // The checks that fall short of what they need.
    std::vector<std::string> ContrastFindings() const;

    // The screen area of a visible label's lines, by its node's name (the
    // first such label); empty when none is drawn.
    UIRectArea LabelArea(const std::string& nodeName) const;

private:
    struct Draw {
        UIDrawItem item;
        const Canvas* canvas = nullptr;
        float scale = 1.0f;
    };
    struct Element {
        enum class Kind { Text, Target, Cover };
        Kind kind = Kind::Text;
        const Node* node = nullptr;
        const Canvas* canvas = nullptr;
        size_t order = 0;     // in drawing order over all canvases
        UIRectArea area;      // screen pixels, the part in view
        UIRectArea fullArea;  // of a target, all of it
        std::string name;
        // Labels.
        const Text* text = nullptr;
        bool fits = true;
        bool icon = false;
        float fontSize = 0.0f;  // as drawn, in canvas units
        Color color{1.0f};
        size_t draw = 0;  // its entry in draws_
    };

    Color BehindAt(size_t beforeDraw, const glm::vec2& point) const;
    float MinContrast(const Color& color, size_t beforeDraw, const UIRectArea& area) const;
    bool IsHidden(const Element& element) const;
    const Element* CoverOver(const Element& element, bool& partly) const;
    bool IsAd(const Element& element) const;
    bool IsPointer(const Element& element) const;
    static std::optional<UIRectArea> ClipOf(const Node& node);
    float Px(float dp) const { return dp * kUnitsPerDp * gameScale_; }

    Engine& engine_;
    std::vector<Draw> draws_;
    std::vector<Element> elements_;
    std::vector<UIRectArea> canvasAreas_;  // screen pixels, by canvas
    std::vector<const Canvas*> canvases_;
    const Canvas* adCanvas_ = nullptr;
    std::optional<UIRectArea> banner_;
    const Node* bannerStrip_ = nullptr;
    float gameScale_ = 1.0f;  // screen pixels per unit of the game's canvases
};

}  // namespace cubefly::test
