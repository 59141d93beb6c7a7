/*
 * Walks the node tree under a canvas for two purposes: to find the pointer target at a screen
 * point, and to flatten the visible graphics into a draw list. Both walks derive each child's
 * frame from its parent's and skip the same children, but hits go front to back while drawing goes
 * back to front. Layout is in canvas units, and the scale factor is the bridge to screen pixels.
 * Enabling a canvas registers it with its engine's input and in a list shared by all engines;
 * disabling undoes both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/input/PointerReceiver.h"
#include "engine/ui/EffectiveAlpha.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace cubefly {

namespace {

// The enabled canvases of every engine, in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// What a node offers to a press on its rectangle.
struct NodeTargets {
    PointerTarget* handler = nullptr;  // an enabled target that is not a graphic
    UIGraphic* graphic = nullptr;      // an enabled raycast-target graphic
};

// The first enabled target of each kind wins. A graphic that is not a raycast target is dropped
// here rather than taken for a handler, so it lets the press through.
NodeTargets TargetsOf(const Node& node) {
    NodeTargets found;
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        auto* target = dynamic_cast<PointerTarget*>(node.GetComponentAt(i));
        if (target == nullptr || target->IsDestroyed() || !target->IsEnabled()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<UIGraphic*>(target)) {
            if (graphic->IsRaycastTarget() && found.graphic == nullptr) {
                found.graphic = graphic;
            }
        } else if (dynamic_cast<PointerReceiver*>(target) == nullptr && found.handler == nullptr) {
            found.handler = target;  // receivers sit behind the UI, not in it
        }
    }
    return found;
}

// A disabled canvas counts too, as only destroyed ones are passed over: its subtree does not fall
// back to the canvas above.
bool HasOwnCanvas(const Node& node) {
    return FindExact<Canvas>(node) != nullptr;
}

bool IsMask(const Node& node) {
    const RectMask* mask = FindExact<RectMask>(node);
    return mask != nullptr && mask->IsEnabled();
}

// Areas that do not meet give a max below the min, such as x 20 to 10 from 0..10 and 20..30, which
// IsEmpty recognises.
UIRectArea Intersect(const UIRectArea& a, const UIRectArea& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Negated so that a NaN edge also counts as empty.
bool IsEmpty(const UIRectArea& area) {
    return !(area.max.x > area.min.x && area.max.y > area.min.y);
}

PointerTarget* HitNode(const Node& node, const UIFrame& frame, const glm::vec2& point,
                       const Node& root) {
    // Only a mask ends the search here; without one, children may reach outside their parent's
    // rectangle and are still tried.
    if (IsMask(node) && !frame.CanvasArea().Contains(point)) {
        return nullptr;  // nothing below shows here
    }
    // Last child first, since it is drawn on top.
    for (size_t i = node.GetChildCount(); i-- > 0;) {
        const Node& child = *node.GetChild(i);
        if (!child.IsActiveSelf() || child.IsDestroyed() || HasOwnCanvas(child)) {
            continue;
        }
        if (PointerTarget* hit =
                HitNode(child, RectLayout::ChildFrame(frame, child), point, root)) {
            return hit;
        }
    }
    if (!frame.CanvasArea().Contains(point)) {
        return nullptr;
    }
    const NodeTargets own = TargetsOf(node);
    if (own.handler != nullptr) {
        return own.handler;
    }
    if (own.graphic == nullptr) {
        return nullptr;
    }
    // A graphic hands the press to the nearest handler above it, up to the canvas.
    for (const Node* at = &node; at != &root && at->GetParent() != nullptr;) {
        // Steps up before looking, as the node itself has no handler, and tries the root last. The
        // handler's own rectangle is not tested.
        at = at->GetParent();
        if (PointerTarget* handler = TargetsOf(*at).handler) {
            return handler;
        }
    }
    return own.graphic;
}

void CollectNode(const Node& node, const UIFrame& frame, float parentAlpha, float scaleFactor,
                 const UIRectArea* parentClip, std::vector<UIDrawItem>& out) {
    float alpha = parentAlpha;
    if (const GroupAlpha* group = FindExact<GroupAlpha>(node); group && group->IsEnabled()) {
        alpha *= group->GetAlpha();
    }
    if (alpha <= 0.0f) {
        return;  // nothing below can be seen
    }
    const UIRectArea area = frame.CanvasArea();
    const UIRectArea screen{area.min * scaleFactor, area.max * scaleFactor};
    // Lives in this call's frame, which outlasts the recursion below that reads it through `clip`;
    // draw items take a copy.
    UIRectArea ownClip;
    const UIRectArea* clip = parentClip;
    if (IsMask(node)) {
        ownClip = parentClip != nullptr ? Intersect(*parentClip, screen) : screen;
        clip = &ownClip;
    }
    // A graphic wholly outside the clip is not drawn; its children may still show.
    const bool clippedAway = clip != nullptr && IsEmpty(Intersect(*clip, screen));
    // Under a mask a zero-size graphic is dropped here, whereas without one it is still listed.
    for (size_t i = 0; !clippedAway && i < node.GetComponentCount(); ++i) {
        const Component* component = node.GetComponentAt(i);
        if (component->IsDestroyed() || !component->IsEnabled()) {
            continue;
        }
        UIDrawItem item;
        if (IsExactly<Image>(*component)) {
            const auto* image = static_cast<const Image*>(component);
            item.image = image;
            item.color = image->GetColor() * image->GetStateTint();
        } else if (IsExactly<Text>(*component)) {
            const auto* text = static_cast<const Text*>(component);
            item.text = text;
            item.color = text->GetColor();
        } else {
            continue;
        }
        item.node = &node;
        item.frame = frame;
        item.canvasArea = area;
        item.screenArea = screen;
        item.alpha = alpha;
        // The group alpha is folded in here, so a reader must not multiply by item.alpha again:
        // 0.5 in a 0.5 group is already 0.25.
        item.color.a *= alpha;
        if (clip != nullptr) {
            item.clipped = true;
            item.clip = *clip;
        }
        out.push_back(item);
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        const Node& child = *node.GetChild(i);
        if (!child.IsActiveSelf() || child.IsDestroyed() || HasOwnCanvas(child)) {
            continue;
        }
        CollectNode(child, RectLayout::ChildFrame(frame, child), alpha, scaleFactor, clip, out);
    }
}

}  // namespace

void Canvas::SetCamera(Camera* camera) {
    camera_ = camera;
}

Camera* Canvas::GetCamera() const {
    Camera* camera = camera_.Get();
    // A size of zero or less is refused because GetScaleFactor divides by it.
    return camera != nullptr && camera->IsOrthographic() && camera->GetOrthographicSize() > 0.0f
               ? camera
               : nullptr;
}

float Canvas::GetScaleFactor() const {
    const glm::ivec2 screen = GetEngine().GetScreenSize();
    // The log2 of a zero side would be minus infinity, and GetSize divides by the result.
    if (screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    if (const Camera* camera = GetCamera()) {
        return static_cast<float>(screen.y) / (2.0f * camera->GetOrthographicSize());
    }
    // Blend in log space, so that a match of 0.5 treats width and height alike.
    const float widthScale = static_cast<float>(screen.x) / referenceResolution_.x;
    const float heightScale = static_cast<float>(screen.y) / referenceResolution_.y;
    const float match = std::clamp(match_, 0.0f, 1.0f);
    // Scales of 2 and 0.5 have logs 1 and -1, which a match of 0.5 averages to 0, a scale of 1; a
    // plain average would give 1.25.
    const float logScale = std::log2(widthScale) * (1.0f - match) + std::log2(heightScale) * match;
    return std::exp2(logScale);
}

glm::vec2 Canvas::GetSize() const {
    const glm::ivec2 screen = GetEngine().GetScreenSize();
    return glm::vec2(screen) / GetScaleFactor();
}

UIRectArea Canvas::GetArea() const {
    const glm::vec2 size = GetSize();
    if (GetCamera() == nullptr || size.x <= referenceResolution_.x) {
        return {glm::vec2(0.0f), size};
    }
    // A width of 1400 against a reference of 1080 leaves a margin of 160, so the column runs from
    // 160 to 1240.
    const float margin = (size.x - referenceResolution_.x) * 0.5f;
    return {{margin, 0.0f}, {margin + referenceResolution_.x, size.y}};
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screenPoint) const {
    return screenPoint / GetScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvasPoint) const {
    return canvasPoint * GetScaleFactor();
}

void Canvas::SetSortOrder(int order) {
    sortOrder_ = order;
    // While disabled only the number is stored, and OnEnable registers with it.
    if (registered_) {
        GetEngine().Input().AddHitTester(*this, sortOrder_);  // moves it to its new place
    }
}

void Canvas::OnEnable() {
    GetEngine().Input().AddHitTester(*this, sortOrder_);
    registered_ = true;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    GetEngine().Input().RemoveHitTester(*this);
    registered_ = false;
    auto& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

PointerTarget* Canvas::HitTest(const glm::vec2& screenPoint) {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    const Node& root = GetNode();
    return HitNode(root, RectLayout::CanvasFrame(*this), ScreenToCanvas(screenPoint), root);
}

void Canvas::CollectDrawList(std::vector<UIDrawItem>& out) const {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Node& root = GetNode();
    // Groups above the canvas count as well.
    const float above = root.GetParent() != nullptr ? EffectiveAlpha::Of(*root.GetParent()) : 1.0f;
    // `above` starts at the parent because CollectNode applies the root's own group itself. The
    // null clip means masks above the canvas do not cut it.
    CollectNode(root, RectLayout::CanvasFrame(*this), above, GetScaleFactor(), nullptr, out);
}

UIRectArea UIDrawItem::VisibleScreenArea() const {
    if (!clipped) {
        return screenArea;
    }
    const UIRectArea visible = Intersect(screenArea, clip);
    // A negative extent collapses to zero size at its min corner, so callers never see max below
    // min.
    return IsEmpty(visible) ? UIRectArea{visible.min, visible.min} : visible;
}

std::vector<Canvas*> Canvas::GetEnabledCanvases(const Engine& engine) {
    std::vector<Canvas*> found;
    GetEnabledCanvases(engine, found);
    return found;
}

void Canvas::GetEnabledCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->GetEngine() == &engine) {
            out.push_back(canvas);
        }
    }
    // An insertion sort: stable, in place (std::stable_sort may take a
    // buffer), and quick for the few canvases there are.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t at = i;
        // The strict comparison keeps equal orders as enabled: orders 2, 0, 2, 1 become 0, 1, 2, 2
        // with the first 2 still ahead.
        while (at > 0 && out[at - 1]->GetSortOrder() > canvas->GetSortOrder()) {
            out[at] = out[at - 1];
            --at;
        }
        out[at] = canvas;
    }
}

}  // namespace cubefly
