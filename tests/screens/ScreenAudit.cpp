/*
 * Takes a snapshot of the scene in the constructor and answers questions about it afterwards. Each
 * enabled canvas's draw list goes into `draws_` in painting order, and labels, covers and buttons
 * are then distilled into `elements_` with areas in screen pixels. The findings methods read those
 * two lists: `order` decides what lies over what, and an index into `draws_` decides which colours
 * lie behind. Only the press test in LayoutFindings asks the running engine, so an audit should be
 * used before the scene moves on, and a new one made after any step.
 */
#include "tests/screens/ScreenAudit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ads/AdOverlayPresenter.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/EffectiveAlpha.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "screens/UISwitch.h"

namespace cubefly::test {

namespace {

constexpr float kVisible = 0.05f;  // alpha below which nothing is seen
constexpr float kSlack = 0.5f;     // pixels of rounding

// Only scales, so it takes the canvas's origin to be the screen's origin. With a scale of 0.5 a
// corner at (200, 100) becomes (100, 50).
UIRectArea ToScreen(const UIRectArea& canvas, float scale) {
    return {canvas.min * scale, canvas.max * scale};
}

// Edges that touch do not overlap: the shared part must exceed kSlack on both axes. Spans 0 to 100
// and 99.6 to 200 share 0.4 of a pixel and count as apart.
bool Overlaps(const UIRectArea& a, const UIRectArea& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    return high.x - low.x > kSlack && high.y - low.y > kSlack;
}

// The inner area may stick out by up to kSlack on each side and still count as contained.
bool Contains(const UIRectArea& outer, const UIRectArea& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The gap on an axis is 0 when the spans meet there, so areas side by side give the plain gap, and
// areas set diagonally the distance between corners: gaps of 3 and 4 give 5.
float Distance(const UIRectArea& a, const UIRectArea& b) {
    const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dy = std::max({0.0f, a.min.y - b.max.y, b.min.y - a.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

// A node counts as under itself. A null ancestor gives false, because the loop ends before it
// compares a null.
bool IsUnder(const Node* node, const Node* ancestor) {
    for (const Node* at = node; at != nullptr; at = at->GetParent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// True along one branch in either direction, as for a button and its caption. Siblings are not
// related, so they are still tested against each other.
bool Related(const Node* a, const Node* b) {
    return IsUnder(a, b) || IsUnder(b, a);
}

// Puts at most two ancestors before the name, as in "Panel/Row/Label", enough to find the node in
// a finding without the whole path.
std::string PathOf(const Node& node) {
    std::string path = node.GetName();
    int depth = 0;
    for (const Node* at = node.GetParent(); at != nullptr && depth < 2; at = at->GetParent()) {
        path = at->GetName() + "/" + path;
        ++depth;
    }
    return path;
}

// Says nothing about whether the node is active or visible, so the constructor checks that
// separately for targets.
Button* ButtonOf(const Node& node) {
    Button* button = node.GetComponent<Button>();
    return button != nullptr && button->IsEnabled() && !button->IsDestroyed() ? button : nullptr;
}

// The nodes of a canvas in drawing order, with the rules of its draw list.
void Walk(const Node& node, const Canvas& canvas, std::vector<const Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        const Node& child = *node.GetChild(i);
        // A child with a canvas of its own is left out with all below it. If that canvas is
        // enabled, the constructor walks it by itself, and walking it here too would number its
        // nodes twice.
        if (!child.IsActiveSelf() || child.IsDestroyed() || FindExact<Canvas>(child) != nullptr) {
            continue;
        }
        Walk(child, canvas, out);
    }
}

// Areas that do not meet give a result whose max lies below its min, so callers follow up with
// IsEmptyArea.
UIRectArea Clip(const UIRectArea& area, const UIRectArea& clip) {
    return {glm::max(area.min, clip.min), glm::min(area.max, clip.max)};
}

// Also true for the inverted areas Clip can return, since their size is negative.
bool IsEmptyArea(const UIRectArea& area) {
    return area.max.x - area.min.x <= kSlack || area.max.y - area.min.y <= kSlack;
}

}  // namespace

// What the RectMasks above the node leave in view, if there are any.
std::optional<UIRectArea> ScreenAudit::ClipOf(const Node& node) {
    // The search starts at the parent, so a mask on the node itself does not clip it. Nested masks
    // narrow the result to what they share. No value means nothing clips the node, which differs
    // from an empty area, where it is clipped away entirely.
    std::optional<UIRectArea> clip;
    for (const Node* at = node.GetParent(); at != nullptr; at = at->GetParent()) {
        const RectMask* mask = FindExact<RectMask>(*at);
        if (mask == nullptr || !mask->IsEnabled()) {
            continue;
        }
        if (const auto area = RectLayout::ScreenArea(*at)) {
            clip = clip ? Clip(*clip, *area) : *area;
        }
    }
    return clip;
}

// The ad canvas has to be known before the loop over the canvases, which compares against it to
// pick `gameScale_`. Without an active banner strip `banner_` stays unset and the banner checks
// are skipped.
ScreenAudit::ScreenAudit(Engine& engine) : engine_(engine) {
    if (Node* root = engine.GetPersistentScene().FindRoot("AdOverlayPresenter")) {
        if (auto* presenter = root->GetComponent<AdOverlayPresenter>()) {
            adCanvas_ = presenter->GetCanvas();
            if (Node* strip = presenter->GetBannerStrip();
                strip != nullptr && strip->IsActiveInHierarchy()) {
                banner_ = RectLayout::ScreenArea(*strip);
                bannerStrip_ = strip;
            }
        }
    }
    // Numbers run on from one canvas to the next, so nodes of different canvases can be compared
    // by `order` as well.
    std::map<const Node*, size_t> order;
    size_t next = 0;
    for (const Canvas* canvas : Canvas::GetEnabledCanvases(engine)) {
        canvases_.push_back(canvas);
        const float scale = canvas->GetScaleFactor();
        canvasAreas_.push_back(ToScreen(canvas->GetArea(), scale));
        if (canvas != adCanvas_) {
            // The last canvas that is not the ad canvas sets the scale used for every dp measure.
            // It stays 1 if there is none.
            gameScale_ = scale;
        }
        std::vector<UIDrawItem> items;
        canvas->CollectDrawList(items);
        for (const UIDrawItem& item : items) {
            // Each item is kept, even the nearly transparent ones skipped as elements below, so
            // that an index into `draws_` stays a position in the painting order.
            draws_.push_back({item, canvas, scale});
        }
        std::vector<const Node*> nodes;
        Walk(canvas->GetNode(), *canvas, nodes);
        for (const Node* node : nodes) {
            order[node] = next++;
        }
    }
    // Labels and covers from what is drawn; targets from the nodes.
    for (size_t i = 0; i < draws_.size(); ++i) {
        const Draw& draw = draws_[i];
        const UIDrawItem& item = draw.item;
        if (item.color.a < kVisible) {
            continue;
        }
        Element element;
        element.node = item.node;
        element.canvas = draw.canvas;
        // Relies on Walk having visited each node the draw lists hold. A node it missed would be
        // inserted here with order 0, beneath everything, and would then turn up in the loop over
        // targets too.
        element.order = order[item.node];
        element.name = PathOf(*item.node);
        element.draw = i;
        if (item.text != nullptr) {
            const Text& text = *item.text;
            if (text.GetText().empty() || text.GetFont() == nullptr) {
                continue;
            }
            const glm::vec2 box = item.frame.LocalSize();
            const TextLayout& layout = text.GetLayout(box);
            const UIRectArea block = text.GetBlockArea(layout, box);
            // Maps the text block from the item's local space to canvas units. On one axis, with
            // origin 100, scale 0.5, localMin -40 and a block starting at 10, the corner is 100 +
            // 0.5 * (-40 + 10) = 85. A negative scale swaps the corners, hence the min and max
            // when `area` is set.
            const glm::vec2 a =
                item.frame.origin + item.frame.scale * (item.frame.localMin + block.min);
            const glm::vec2 b =
                item.frame.origin + item.frame.scale * (item.frame.localMin + block.max);
            element.kind = Element::Kind::Text;
            element.text = &text;
            element.area = ToScreen({glm::min(a, b), glm::max(a, b)}, draw.scale);
            if (item.clipped) {
                // A list's label scrolled partly out of its view shows the rest.
                element.area = Clip(element.area, item.clip);
                if (IsEmptyArea(element.area)) {
                    continue;
                }
            }
            element.fits = text.Fits(box);
            element.icon = text.GetFont() == Font::Load(Font::kIconPath);
            // The size after fitting and scaling, so a label laid out at 80 on a node scaled to
            // 0.9 counts as 72 and still passes for large text.
            element.fontSize = layout.fontSize * std::fabs(item.frame.scale.y);
            element.color = item.color;
            elements_.push_back(element);
        } else if (item.image != nullptr && item.image->IsRaycastTarget() &&
                   ButtonOf(*item.node) == nullptr) {
            // An image that takes raycasts without being a button, such as a card or a dim. Images
            // that take none are not covers, though plain ones still count as colour in BehindAt.
            element.kind = Element::Kind::Cover;
            element.area = item.VisibleScreenArea();
            if (IsEmptyArea(element.area)) {
                continue;
            }
            elements_.push_back(element);
        }
    }
    // Buttons are taken from the nodes because one may draw nothing itself and still take presses.
    // The map is sorted by address, so the position in `elements_` says nothing about drawing
    // order; compare `order` instead.
    for (const auto& [node, at] : order) {
        if (ButtonOf(*node) == nullptr || !node->IsActiveInHierarchy() ||
            EffectiveAlpha::Of(*node) < kVisible) {
            continue;
        }
        const auto area = RectLayout::ScreenArea(*node);
        if (!area) {
            continue;
        }
        Element element;
        element.kind = Element::Kind::Target;
        element.node = node;
        element.canvas = RectLayout::FindCanvas(*node);
        element.order = at;
        element.area = *area;
        element.name = PathOf(*node);
        // `draws_.size()` stands for "draws nothing itself"; ContrastChecks tests for it before it
        // indexes.
        element.draw = draws_.size();
        for (size_t i = 0; i < draws_.size(); ++i) {
            if (draws_[i].item.node == node) {
                element.draw = i;
                break;
            }
        }
        // Kept before clipping: the size check uses the whole target, while the press, overlap and
        // distance checks use the part in view.
        element.fullArea = element.area;
        if (const auto clip = ClipOf(*node)) {
            // In a scrolling list: what is in view of it takes the presses.
            element.area = Clip(element.area, *clip);
            if (IsEmptyArea(element.area)) {
                continue;
            }
        }
        elements_.push_back(element);
    }
}

// The tutorial's hand points at the cube to tap, under the panels: it is
// neither read nor pressed, and may pass behind a control.
bool ScreenAudit::IsPointer(const Element& element) const {
    // A match on any ancestor exempts everything below the hand's node as well.
    for (const Node* at = element.node; at != nullptr; at = at->GetParent()) {
        if (at->GetName() == kPointerNode) {
            return true;
        }
    }
    return false;
}

// Without the null test, an element with no canvas would count as an ad whenever there is no ad
// canvas.
bool ScreenAudit::IsAd(const Element& element) const {
    return adCanvas_ != nullptr && element.canvas == adCanvas_;
}

// The cover drawn later than the element that lies over it, if any: all of
// it (hidden), or part of it (`partly`).
const ScreenAudit::Element* ScreenAudit::CoverOver(const Element& element, bool& partly) const {
    // The first partial cover is only remembered, because a later element in the list may still
    // hide all of it. Covers are not added up: two that each hide one half give "partly", not
    // hidden.
    const Element* partial = nullptr;
    for (const Element& other : elements_) {
        // Things drawn earlier cannot cover the element, and parts of the same control do not
        // count against each other.
        if (other.order <= element.order || Related(other.node, element.node) ||
            (other.kind == Element::Kind::Text)) {
            continue;
        }
        if (!Overlaps(other.area, element.area)) {
            continue;
        }
        if (other.kind == Element::Kind::Cover || other.kind == Element::Kind::Target) {
            if (Contains(other.area, element.area)) {
                partly = false;
                return &other;
            }
            // A button over part of the element is not reported here; the pairwise test in
            // LayoutFindings catches that overlap. A button over all of it does hide it.
            if (other.kind == Element::Kind::Cover && partial == nullptr) {
                partial = &other;
            }
        }
    }
    partly = partial != nullptr;
    return partial;
}

// Partly covered elements are not hidden, so their contrast is still checked.
bool ScreenAudit::IsHidden(const Element& element) const {
    bool partly = false;
    return CoverOver(element, partly) != nullptr && !partly;
}

// Works in three passes: pick the elements a player can see or reach, check each one alone, then
// check them in pairs. What the first pass drops takes no part in the others.
std::vector<std::string> ScreenAudit::LayoutFindings() const {
    std::vector<std::string> findings;
    std::vector<const Element*> shown;
    for (const Element& element : elements_) {
        // The banner's lines stay inside its strip, however short the network makes it.
        if (IsAd(element) && banner_ && element.kind == Element::Kind::Text &&
            IsUnder(element.node, bannerStrip_) && !Contains(*banner_, element.area)) {
            findings.push_back(fmt::format("{} \"{}\" spills out of the banner", element.name,
                                           element.text->GetText()));
        }
        if (IsAd(element) || element.kind == Element::Kind::Cover || IsPointer(element)) {
            continue;
        }
        bool partly = false;
        const Element* cover = CoverOver(element, partly);
        if (cover != nullptr && !partly) {
            continue;  // out of sight and reach while the cover is up
        }
        if (cover != nullptr) {
            // The element still goes on to `shown`, so its other faults are reported too.
            findings.push_back(element.name + " lies partly under " + cover->name);
        }
        shown.push_back(&element);
    }
    // The inverse of Px. At a `gameScale_` of 0.5 a dp is 1.5 pixels, so 60 pixels read as 40 dp.
    const auto dp = [this](float pixels) { return pixels / (kUnitsPerDp * gameScale_); };
    for (const Element* element : shown) {
        // `canvases_` and `canvasAreas_` are filled side by side, so one index serves both. A
        // canvas that is not found gives an index past the end, and the screen check is skipped.
        const size_t canvasIndex = static_cast<size_t>(
            std::find(canvases_.begin(), canvases_.end(), element->canvas) - canvases_.begin());
        if (element->kind == Element::Kind::Text) {
            if (!element->fits) {
                findings.push_back(fmt::format("{} \"{}\" does not fit its box", element->name,
                                               element->text->GetText()));
            }
            if (canvasIndex < canvasAreas_.size() &&
                !Contains(canvasAreas_[canvasIndex], element->area)) {
                findings.push_back(fmt::format("{} \"{}\" leaves the screen", element->name,
                                               element->text->GetText()));
            }
        } else {
            // Its whole size: a target scrolled partly out of view is as big as ever.
            const glm::vec2 size = element->fullArea.Size();
            // The shorter side decides. At a `gameScale_` of 0.5 the limit is 48 * 3 * 0.5 = 72
            // pixels, less the half pixel of slack.
            if (std::min(size.x, size.y) < Px(kMinTargetDp) - kSlack) {
                findings.push_back(fmt::format("{} is {:.0f} x {:.0f} dp, under {:.0f} dp",
                                               element->name, dp(size.x), dp(size.y),
                                               kMinTargetDp));
            }
            // Asks the engine's own hit test at the centre of the part in view. The hit must be
            // this very node, so a child or neighbour that takes the press is a finding too.
            PointerTarget* hit = engine_.Input().FindTarget(element->area.Center());
            if (hit == nullptr || &hit->GetNode() != element->node) {
                findings.push_back(element->name + " does not take the presses at its centre (" +
                                   (hit != nullptr ? PathOf(hit->GetNode()) : "nothing") + ")");
            }
        }
        // Labels may sit close to the banner as long as they do not overlap it; only targets must
        // keep the gap.
        if (banner_) {
            if (Overlaps(*banner_, element->area)) {
                findings.push_back(element->name + " is under the banner");
            } else if (element->kind == Element::Kind::Target &&
                       Distance(*banner_, element->area) < Px(kBannerGapDp) - kSlack) {
                findings.push_back(fmt::format("{} is {:.1f} dp from the banner", element->name,
                                               dp(Distance(*banner_, element->area))));
            }
        }
    }
    // Starting at i + 1 tests each pair once and no element against itself.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Element& a = *shown[i];
            const Element& b = *shown[j];
            if (Related(a.node, b.node)) {
                continue;
            }
            // Overlap counts for any two elements, the gap only between two targets: a label may
            // stand right beside a button.
            const bool targets = a.kind == Element::Kind::Target && b.kind == Element::Kind::Target;
            if (Overlaps(a.area, b.area)) {
                findings.push_back(a.name + " overlaps " + b.name);
            } else if (targets && Distance(a.area, b.area) < Px(kMinGapDp) - kSlack) {
                findings.push_back(fmt::format("{} and {} are {:.1f} dp apart", a.name, b.name,
                                               dp(Distance(a.area, b.area))));
            }
        }
    }
    return findings;
}

// Repaints one point from the bottom up, starting at the backdrop's colour and laying over it each
// plain image that contains the point. Images with a sprite and labels are left out. `beforeDraw`
// is exclusive, so passing an element's own index gives what lies beneath it.
Color ScreenAudit::BehindAt(size_t beforeDraw, const glm::vec2& point) const {
    Color color = Backdrop::kDefaultColor;
    for (size_t i = 0; i < beforeDraw && i < draws_.size(); ++i) {
        const UIDrawItem& item = draws_[i].item;
        if (item.image != nullptr && item.image->GetSprite().empty() &&
            item.VisibleScreenArea().Contains(point)) {
            color = Composite(item.color, color);
        }
    }
    return color;
}

// The lowest contrast of `color` drawn over what lies behind it, sampled over
// the inner part of the area (clear of rounded corners).
float ScreenAudit::MinContrast(const Color& color, size_t beforeDraw,
                               const UIRectArea& area) const {
    // 21:1, black on white, is the highest ratio there is, so any sample can only lower it.
    float lowest = 21.0f;
    const glm::vec2 size = area.Size();
    for (const glm::vec2 at :
         {glm::vec2(0.5f, 0.5f), glm::vec2(0.25f, 0.3f), glm::vec2(0.75f, 0.3f),
          glm::vec2(0.25f, 0.7f), glm::vec2(0.75f, 0.7f)}) {
        // For an area of 200 x 100 at the origin the samples are (100, 50), (50, 30), (150, 30),
        // (50, 70) and (150, 70).
        const Color behind = BehindAt(beforeDraw, area.min + size * at);
        // The colour may be translucent, so it is blended with what lies behind before the two are
        // compared.
        lowest = std::min(lowest, ContrastRatio(Composite(color, behind), behind));
    }
    return lowest;
}

std::vector<ContrastCheck> ScreenAudit::ContrastChecks() const {
    std::vector<ContrastCheck> checks;
    for (const Element& element : elements_) {
        if (IsAd(element) || element.kind == Element::Kind::Cover || IsHidden(element)) {
            continue;
        }
        if (element.kind == Element::Kind::Text) {
            // The 0.01 keeps a size of exactly 72 from falling under the limit through float
            // rounding.
            const bool large = element.icon || element.fontSize >= kLargeTextUnits - 0.01f;
            checks.push_back({fmt::format("{} \"{}\"", element.name, element.text->GetText()),
                              MinContrast(element.color, element.draw, element.area),
                              large ? 3.0f : 4.5f});
            continue;
        }
        // A control stands out from what is around it by its outline (its
        // outer shape) or, with none, by its caption or icon.
        if (element.draw >= draws_.size() || draws_[element.draw].item.image == nullptr) {
            continue;
        }
        const UIRectArea& area = element.area;
        const glm::vec2 size = area.Size();
        const float inset = 3.0f;
        // Takes the lowest contrast at the middles of the four sides, 3 pixels inside the edge, so
        // one side that blends into its surroundings decides.
        float outline = 21.0f;
        const Color outer = draws_[element.draw].item.color;
        for (const glm::vec2 at : {glm::vec2(area.min.x + inset, area.min.y + size.y * 0.5f),
                                   glm::vec2(area.max.x - inset, area.min.y + size.y * 0.5f),
                                   glm::vec2(area.min.x + size.x * 0.5f, area.min.y + inset),
                                   glm::vec2(area.min.x + size.x * 0.5f, area.max.y - inset)}) {
            const Color behind = BehindAt(element.draw, at);
            outline = std::min(outline, ContrastRatio(Composite(outer, behind), behind));
        }
        // The captions are compared with what lies behind the control, not with its face; the
        // label's own check covers the face. With no label this stays 0 and the outline decides
        // alone.
        float caption = 0.0f;
        for (const Element& label : elements_) {
            if (label.kind == Element::Kind::Text && IsUnder(label.node, element.node)) {
                const Color behind = BehindAt(element.draw, area.min + glm::vec2(inset));
                caption = std::max(caption, ContrastRatio(Composite(label.color, behind), behind));
            }
        }
        // One of the two is enough: an outline of 1.2 with a caption of 5 is recorded as 5 and
        // meets the 3 needed.
        checks.push_back({element.name + " outline", std::max(outline, caption), 3.0f});
        // A switch shows its state by the knob on the track.
        if (const auto* widget = element.node->GetComponent<UISwitch>();
            widget != nullptr && widget->border != nullptr && widget->circle != nullptr) {
            const auto track = RectLayout::ScreenArea(widget->border->GetNode());
            const auto knob = RectLayout::ScreenArea(widget->circle->GetNode());
            // Stays at `draws_.size()` when the track is not drawn, and both switch checks are
            // then skipped.
            size_t trackDraw = draws_.size();
            for (size_t i = 0; i < draws_.size(); ++i) {
                if (draws_[i].item.image == widget->border) {
                    trackDraw = i;
                }
            }
            if (track && knob && trackDraw < draws_.size()) {
                const Color trackColor = draws_[trackDraw].item.color;
                const Color behind = BehindAt(trackDraw, {track->min.x + inset, track->Center().y});
                checks.push_back({element.name + " track",
                                  ContrastRatio(Composite(trackColor, behind), behind), 3.0f});
                // The + 1 takes in the track itself, so the knob is measured against the track as
                // painted and not against the panel behind it.
                const Color onTrack = BehindAt(trackDraw + 1, knob->Center());
                checks.push_back(
                    {element.name + " knob",
                     ContrastRatio(Composite(widget->circle->GetColor(), onTrack), onTrack), 3.0f});
            }
        }
    }
    return checks;
}

std::vector<std::string> ScreenAudit::ContrastFindings() const {
    std::vector<std::string> findings;
    for (const ContrastCheck& check : ContrastChecks()) {
        // A ratio exactly equal to what is needed passes.
        if (check.ratio < check.needed) {
            findings.push_back(
                fmt::format("{}: {:.2f}:1, needs {:.1f}:1", check.what, check.ratio, check.needed));
        }
    }
    return findings;
}

// Does not ask whether a cover hides the label, so one beneath an open card is found too. In a
// scrolling list the area is only the part in view.
UIRectArea ScreenAudit::LabelArea(const std::string& nodeName) const {
    for (const Element& element : elements_) {
        if (element.kind == Element::Kind::Text && element.node->GetName() == nodeName) {
            return element.area;
        }
    }
    return {};
}

}  // namespace cubefly::test
