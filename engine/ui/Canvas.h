// The root of a UI tree. Its scaler turns the screen into canvas units: the
// canvas keeps the reference resolution's width (match 0) or height (match 1),
// or a blend of the two, and stretches the other side to the screen's aspect.
// The canvas covers the whole screen, origin at the bottom left.
//
// A canvas seen through a 2D camera (an orthographic one) instead shows
// twice the camera's orthographic size in height, whatever the screen: the
// camera's size decides the scale. Its rectangle is then the reference width
// at most, centred, so that a screen wider than the camera shows (a landscape
// window) gets the canvas in a column with bars at its sides: letterboxed.
// Canvas units still run from the screen's bottom left.
//
// While enabled, the canvas is one of the pointer input's hit testers: a
// press goes to the topmost element under it (later siblings are drawn over
// earlier ones, children over their parent) that takes presses: an enabled
// pointer target (a button) or a raycast-target graphic (which hands the
// press to the nearest enabled target on its node or above, or keeps it).
// Presses on no such element fall through to canvases of lower sort order
// and, last, to the full-screen receiver. The renderer draws the enabled
// canvases in sort order, each from its draw list.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Weak.h"
#include "engine/input/PointerHitTester.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {

class Camera;
class Image;
class Text;

// One graphic to draw, with everything the renderer needs: where it lies
// (canvas units and screen pixels), its frame (for text: the size it wraps in
// and its scale), and its colour after the state tint and the group alphas.
struct UIDrawItem {
    const Node* node = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    UIFrame frame;
    UIRectArea canvasArea;
    UIRectArea screenArea;
    float alpha = 1.0f;  // the effective alpha of the node (groups above and on it)
    Color color{1.0f};   // the graphic's colour (× state tint), its alpha × `alpha`
    // Under a RectMask: only what lies inside `clip` (screen pixels) is drawn.
    bool clipped = false;
    UIRectArea clip;

    // The part of the graphic's rectangle that is drawn, in screen pixels.
    UIRectArea VisibleScreenArea() const;
};

class Canvas final : public Component, public PointerHitTester {
public:
    explicit Canvas(glm::vec2 referenceResolution = {1080.0f, 1920.0f}, float match = 0.0f)
        : referenceResolution_(referenceResolution), match_(match) {}

    const glm::vec2& GetReferenceResolution() const { return referenceResolution_; }
    float GetMatch() const { return match_; }

    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // The whole screen in canvas units.
    glm::vec2 GetSize() const;
    // The canvas's rectangle in canvas units, from the screen's bottom left:
    // the whole screen, or the column a 2D camera letterboxes it to.
    UIRectArea GetArea() const;

    // The 2D camera the canvas is seen through; null (the default), or one
    // that is gone or not orthographic: the scaler alone.
    void SetCamera(Camera* camera);
    Camera* GetCamera() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;

    // Higher sort orders are drawn later and take presses first.
    int GetSortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    PointerTarget* HitTest(const glm::vec2& screenPoint) override;

    // Appends the canvas's graphics in drawing order: the active, enabled
    // images and labels, node by node in hierarchy order (depth first,
    // parents before children), a node's own graphics in the order they were
    // attached. Subtrees that are inactive, fully transparent or under a
    // canvas of their own are left out, and so are graphics that a RectMask
    // above them clips away entirely.
    void CollectDrawList(std::vector<UIDrawItem>& out) const;

    // The enabled canvases of an engine in drawing order (sort order, then
    // the order in which they were enabled).
    static std::vector<Canvas*> GetEnabledCanvases(const Engine& engine);
    // The same into `out` (emptied first), whose storage is kept: a caller
    // that asks every frame allocates nothing once it has grown.
    static void GetEnabledCanvases(const Engine& engine, std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 referenceResolution_;
    float match_;
    Weak<Camera> camera_;
    int sortOrder_ = 0;
    bool registered_ = false;
};

}  // namespace cubefly
