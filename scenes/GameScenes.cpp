#include "scenes/GameScenes.h"

#include <string>

#include "analytics/FirebaseManager.h"
#include "app/AppController.h"
#include "app/AudioManager.h"
#include "app/ConfigManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/GlobalData.h"
#include "game/TouchHandler.h"
#include "platform/Platform.h"
#include "ui/BlinkMessage.h"
#include "ui/EndPanel.h"
#include "ui/PlayPanel.h"
#include "ui/StartPanel.h"

namespace cubefly {

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.85f};
const Color kPanelShade{0.0f, 0.0f, 0.0f, 0.35f};
constexpr const char* kSoundFolder = "assets/sounds/";
constexpr const char* kHandSprite = "hand";

// Places a UI node in its parent's rectangle.
UIRect& Place(Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
              glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    UIRect& rect = node.AddRect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Node& Stretch(Node& node) {
    Place(node, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return node;
}

Text* Label(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, float fontSize,
            const std::string& text = {}, Color color = kWhite, glm::vec2 size = {900.0f, 120.0f}) {
    Node* node = parent.CreateChild(name);
    Place(*node, anchor, anchor, position, size);
    return node->AddComponent<Text>(text, fontSize, color);
}

std::vector<std::shared_ptr<AudioClip>> LoadClips(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    const Resources& resources = Platform::Current().Res();
    for (const auto& name : names) {
        if (auto clip = AudioClip::FromResource(resources, kSoundFolder + name + ".wav")) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

void BuildBoot(Scene& scene, const SceneSettings& settings) {
    scene.CreateRoot("GlobalData")->AddComponent<GlobalData>();
    auto* audio = scene.CreateRoot("AudioManager")->AddComponent<AudioManager>();
    audio->sounds = LoadClips(settings.sounds);
    audio->musics = LoadClips(settings.musics);
    scene.CreateRoot("FirebaseManager")->AddComponent<FirebaseManager>();
    scene.CreateRoot("ConfigManager")->AddComponent<ConfigManager>()->configUrl = settings.configUrl;
    scene.CreateRoot("AppController")->AddComponent<AppController>();
}

StartPanel* BuildStartPanel(Node& canvas) {
    Node* node = canvas.CreateChild("StartPanel");
    Stretch(*node);
    auto* panel = node->AddComponent<StartPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    Label(*node, "Title", {0.5f, 0.75f}, {0.0f, 0.0f}, 150.0f, "CUBEFLY");
    Label(*node, "TotalScoreCaption", {0.5f, 0.9f}, {0.0f, 40.0f}, 40.0f, "TOTAL SCORE", kSoftWhite);
    panel->totalScoreText = Label(*node, "TotalScore", {0.5f, 0.9f}, {0.0f, -30.0f}, 72.0f);
    panel->levelInfo = Label(*node, "LevelInfo", {0.5f, 0.25f}, {0.0f, 0.0f}, 80.0f);
    return panel;
}

PlayPanel* BuildPlayPanel(Node& canvas, const SceneSettings& settings) {
    Node* node = canvas.CreateChild("PlayPanel");
    Stretch(*node);
    auto* panel = node->AddComponent<PlayPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    panel->redColor = settings.redColor;
    panel->totalScoreTxt = Label(*node, "TotalScore", {0.5f, 1.0f}, {0.0f, -90.0f}, 56.0f);
    panel->levelText = Label(*node, "Level", {0.5f, 1.0f}, {0.0f, -190.0f}, 64.0f);
    panel->invalidMoveLimitText = Label(*node, "ErrorLimit", {0.5f, 1.0f}, {0.0f, -290.0f}, 52.0f);
    panel->timeText = Label(*node, "Time", {0.5f, 1.0f}, {0.0f, -370.0f}, 52.0f);
    Text* comingSoon = Label(*node, "ComingSoon", {0.5f, 0.0f}, {0.0f, 260.0f}, 44.0f,
                             "MORE LEVELS COMING SOON", kSoftWhite);
    panel->levelComingSoon = &comingSoon->GetNode();
    return panel;
}

EndPanel* BuildEndPanel(Node& canvas) {
    Node* node = canvas.CreateChild("EndPanel");
    Stretch(*node);
    node->AddComponent<Image>(kPanelShade);
    auto* panel = node->AddComponent<EndPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    panel->titleText = Label(*node, "Title", {0.5f, 0.78f}, {0.0f, 0.0f}, 120.0f);
    panel->levelText = Label(*node, "Level", {0.5f, 0.68f}, {0.0f, 0.0f}, 60.0f);
    panel->totalScoreText = Label(*node, "TotalScore", {0.5f, 0.55f}, {0.0f, 0.0f}, 56.0f);
    panel->highScoreText = Label(*node, "HighScore", {0.5f, 0.49f}, {0.0f, 0.0f}, 56.0f);
    panel->scoreText = Label(*node, "Score", {0.5f, 0.43f}, {0.0f, 0.0f}, 56.0f);
    panel->scoreRatingText = Label(*node, "Rating", {0.5f, 0.37f}, {0.0f, 0.0f}, 56.0f);
    panel->nextButtonText = Label(*node, "NextLabel", {0.5f, 0.22f}, {0.0f, 0.0f}, 72.0f);
    return panel;
}

BlinkMessage* BuildBlinkMessage(Node& canvas) {
    Node* node = canvas.CreateChild("BlinkMessage");
    Place(*node, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 200.0f});
    auto* blink = node->AddComponent<BlinkMessage>();
    blink->canvasGroup = node->AddComponent<GroupAlpha>();
    blink->text = Label(*node, "Message", {0.5f, 0.5f}, {0.0f, 0.0f}, 130.0f);
    return blink;
}

void BuildGame(Scene& scene, const SceneSettings& settings) {
    // The block and the camera that looks at it from the viewer's side (-z).
    Node* cameraNode = scene.CreateRoot("Main Camera");
    cameraNode->SetLocalPosition(glm::vec3(0.0f, 0.0f, -settings.cameraDistance));
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetFieldOfView(settings.cameraFieldOfView);

    auto* material = scene.CreateRoot("CubeMaterial")->AddComponent<Material>();
    Node* cubeRoot = scene.CreateRoot("CubeRoot");
    Node* cubeParent = cubeRoot->CreateChild("CubeParent");

    // The UI, drawn in this order: background, receiver, panels, message, hand.
    Node* canvasNode = scene.CreateRoot("Canvas");
    Stretch(*canvasNode);
    auto* canvas = canvasNode->AddComponent<Canvas>(settings.referenceResolution, settings.match);
    auto* background = Stretch(*canvasNode->CreateChild("Background")).AddComponent<Image>();
    background->SetRaycastTarget(false);  // presses go through to the board
    auto* touch = Stretch(*canvasNode->CreateChild("TouchHandler")).AddComponent<TouchHandler>();
    StartPanel* startPanel = BuildStartPanel(*canvasNode);
    PlayPanel* playPanel = BuildPlayPanel(*canvasNode, settings);
    EndPanel* endPanel = BuildEndPanel(*canvasNode);
    BlinkMessage* blink = BuildBlinkMessage(*canvasNode);
    Node* hand = canvasNode->CreateChild("TutorialHand");
    Place(*hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f}, {0.3f, 1.0f});
    hand->AddComponent<Image>(kWhite, kHandSprite)->SetRaycastTarget(false);
    hand->SetActive(false);

    auto* game = scene.CreateRoot("GameManager")->AddComponent<GameManager>();
    game->cubeRoot = cubeRoot;
    game->cubeParent = cubeParent;
    game->cubePrefab = [material](Node& parent) {
        Node* cube = parent.CreateChild("Cube");
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<MeshRenderer>(MeshKind::Cube, material);
        return cube->AddComponent<CubeObject>();
    };
    game->startPanel = startPanel;
    game->playPanel = playPanel;
    game->endPanel = endPanel;
    game->background = background;
    game->tutorialHand = hand;
    game->blinkMessage = blink;
    game->touchHandler = touch;
    game->canvasRect = canvas;
    game->camera3d = camera;
    game->cubeMaterial = material;
    game->themes = settings.themes;
}

}  // namespace

void RegisterGameScenes(Engine& engine, const SceneSettings& settings) {
    engine.RegisterScene(kBootSceneName, [settings](Scene& scene) { BuildBoot(scene, settings); });
    engine.RegisterScene(kGameSceneName, [settings](Scene& scene) { BuildGame(scene, settings); });
}

}  // namespace cubefly
