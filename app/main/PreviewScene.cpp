/*
 * Builds a small scene around one level's cubes. Register ties the Build function to a scene name
 * and asks the engine to load it; Build then creates the backdrop, the shared material, the
 * camera, the block, the intro turn, the drag input and the labels. Cube Root is the node that
 * both the intro and DragToTurn rotate, while Cube Parent below it only shifts the cubes so that
 * they turn about their common centre.
 */
#include "app/main/PreviewScene.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/input/PointerReceiver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Backdrop.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelText.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace cubefly {

namespace {

constexpr const char* kSceneName = "Preview";
constexpr glm::vec3 kCameraPosition{0.0f, 0.0f, -10.0f};
constexpr float kFieldOfView = 60.0f;
constexpr Color kBackgroundColor{0.96f * 0.95f, 0.85f * 0.95f, 0.66f * 0.95f, 1.0f};
constexpr Color kCubeColor{0.35f, 0.62f, 0.90f, 1.0f};
constexpr float kIntroStepSeconds = 0.8f;
constexpr float kDragDegreesPerPixel = 0.3f;

// Turns the block while the pointer drags anywhere on the screen.
class DragToTurn final : public PointerReceiver {
public:
    explicit DragToTurn(Node& block) : block_(block) {}
    void OnDrag(const PointerEvent& event) override {
        // Scaled by screen height so that a swipe over the same share of the screen turns the
        // block equally far: 0.3 degrees per pixel at a height of 960, 0.15 at 1920, and 288
        // degrees for the full height on both. The lower bound of 1 prevents a division by zero.
        const float scale = kDragDegreesPerPixel * 960.0f /
                            static_cast<float>(std::max(1, GetEngine().GetScreenSize().y));
        // World axes keep the drag directions the same on screen however far the block has already
        // turned; local axes would turn with it.
        block_.Rotate({0.0f, -event.delta.x * scale, 0.0f}, Space::World);
        block_.Rotate({event.delta.y * scale, 0.0f, 0.0f}, Space::World);
    }

private:
    Node& block_;
};

Node* AddLabel(Node& parent, const char* name, std::string text, float y, float size) {
    Node* node = parent.CreateChild(name);
    // The anchors span the top edge, so the width is the canvas width less 80, and with the pivot
    // at the top, y is the distance down to the label's upper edge. A label of size 64 at -70 is
    // 83.2 high and ends at 153.2, just above the next one at 170.
    UIRect& rect = node->AddRect();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {-80.0f, size * 1.3f};
    node->AddComponent<Text>(std::move(text), size, Color(1.0f));
    return node;
}

void Build(Scene& scene) {
    Engine& engine = scene.GetEngine();

    Node* backdrop = scene.CreateRoot("Background Canvas");
    backdrop->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
    backdrop->AddComponent<Backdrop>();
    Node* background = backdrop->CreateChild("Background");
    UIRect& backgroundRect = background->AddRect();
    backgroundRect.anchorMin = {0.0f, 0.0f};
    backgroundRect.anchorMax = {1.0f, 1.0f};
    backgroundRect.sizeDelta = {0.0f, 0.0f};
    background->AddComponent<Image>(kBackgroundColor);

    Node* materialNode = scene.CreateRoot("Cube Material");
    // One material is shared by all the cubes, so a colour change here shows on the whole block.
    Material* material = materialNode->AddComponent<Material>();
    material->SetColor(kCubeColor);

    Node* cameraNode = scene.CreateRoot("Main Camera");
    cameraNode->SetLocalPosition(kCameraPosition);
    Camera* camera = cameraNode->AddComponent<Camera>();
    camera->SetFieldOfView(kFieldOfView);

    Node* cubeRoot = scene.CreateRoot("Cube Root");
    Node* cubeParent = cubeRoot->CreateChild("Cube Parent");
    const auto level = LevelText::Load(Platform::Current().Res(), PreviewScene::kLevel);
    if (!level) {
        // A level that fails to load is not fatal: the scene still gets its intro, input and
        // labels, only without cubes.
        Log::Error(level.Error().ToLogLine());
    } else {
        const LevelData& data = level.Value();
        // The bounds start inside out, so the first cube sets both of them.
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const LevelCube& cube : data.cubes) {
            Node* node = cubeParent->CreateChild("Cube");
            node->SetLocalPosition(glm::vec3(cube.cell));
            node->SetLocalEulerAngles(glm::vec3(cube.angles));
            node->AddComponent<MeshRenderer>(MeshKind::Cube, material);
            node->AddComponent<BoxCollider>();
            low = glm::min(low, glm::vec3(cube.cell));
            high = glm::max(high, glm::vec3(cube.cell));
        }
        if (!data.cubes.empty()) {
            // Moves the middle of the bounds to the root's origin: cells from 0 to 3 along an axis
            // shift by -1.5.
            cubeParent->SetLocalPosition(-(low + high) * 0.5f);
        }
        // Framing as the game does it: two units back per step beyond 3.
        const int across = static_cast<int>(
            std::nearbyint(1.3f * static_cast<float>(std::max(data.size.x, data.size.z))));
        // The height counts as it is, the larger horizontal side 1.3 times. A 4 x 4 x 4 level
        // gives 5.2, rounded to 5, so n is 5 and the camera moves from z -10 to -14.
        const int n = std::max(data.size.y, across);
        if (n > 3) {
            cameraNode->SetLocalPosition(kCameraPosition +
                                         glm::vec3(0.0f, 0.0f, static_cast<float>(3 - n) * 2.0f));
        }
    }
    // Appended steps run one after the other, so the tilt about X begins once the turn about Y has
    // ended, and the intro lasts 1.6 seconds.
    Sequence intro = engine.Tweens().CreateSequence();
    intro.Append(Tweens::RotateAddWorld(*cubeRoot, {0.0f, 30.0f, 0.0f}, kIntroStepSeconds));
    intro.Append(Tweens::RotateAddWorld(*cubeRoot, {-30.0f, 0.0f, 0.0f}, kIntroStepSeconds));

    Node* input = scene.CreateRoot("Touch");
    input->AddComponent<DragToTurn>(*cubeRoot);

    Node* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
    AddLabel(*canvas, "Total Score", "1250", -70.0f, 64.0f);
    AddLabel(*canvas, "Level", "LEVEL " + std::to_string(PreviewScene::kLevel), -170.0f, 84.0f);
    AddLabel(*canvas, "Error Limit", "ERROR LIMIT: 3", -290.0f, 52.0f);
}

}  // namespace

void PreviewScene::Register(Engine& engine) {
    // Registration comes first because LoadScene refers to the scene by name alone.
    engine.RegisterScene(kSceneName, Build);
    engine.LoadScene(kSceneName);
}

}  // namespace cubefly
