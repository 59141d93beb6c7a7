#include "scenes/GameScenes.h"

#include <cassert>
#include <string>

#include "ads/AdManager.h"
#include "analytics/FirebaseManager.h"
#include "app/AppController.h"
#include "app/AudioManager.h"
#include "app/ConfigManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RunContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/GlobalData.h"
#include "game/SettingUtils.h"
#include "game/TouchHandler.h"
#include "platform/Log.h"
#include "scenes/AdsScene.h"
#include "scenes/CrossPromotionScene.h"
#include "screens/BlinkMessage.h"
#include "screens/ColorButton.h"
#include "screens/ColorPanel.h"
#include "screens/ConfirmPopup.h"
#include "screens/EndEffect.h"
#include "screens/EndPanel.h"
#include "screens/NotifyPopup.h"
#include "screens/PlayPanel.h"
#include "screens/PopupEffectFade.h"
#include "screens/PopupEffectMove.h"
#include "screens/RatePopup.h"
#include "screens/SettingPopup.h"
#include "screens/StartPanel.h"
#include "screens/UIManager.h"
#include "screens/UISwitch.h"
#include "screens/VideoRewardPopup.h"

namespace cubefly {

namespace {

constexpr const char* kNoAdManagerLog = "No ad manager: the run goes on without ads";

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.85f};
const Color kPanelShade{0.0f, 0.0f, 0.0f, 0.35f};
const Color kButtonColor{1.0f, 1.0f, 1.0f, 0.22f};
const Color kAccent{1.0f, 0.82f, 0.35f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kCard{0.16f, 0.18f, 0.24f, 0.97f};
constexpr float kCorner = 36.0f;
constexpr int kPopupSortOrder = 100;
constexpr const char* kSoundFolder = "assets/sounds/";
constexpr const char* kHandIcon = "\uF0A6";  // a hand pointing up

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

// A rounded button with a caption (or an icon of the icon font) that runs onClick.
Button* MakeButton(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& caption, Action onClick, bool icon = false,
                   Color color = kButtonColor) {
    Node* node = parent.CreateChild(name);
    Place(*node, anchor, anchor, position, size);
    auto* image = node->AddComponent<Image>(color);
    image->SetCornerRadius(
        std::min(size.x, size.y) * 0.5f > kCorner ? kCorner : std::min(size.x, size.y) * 0.5f);
    auto* button = node->AddComponent<Button>(std::move(onClick));
    button->targetGraphic = image;
    Text* label = Label(*node, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, icon ? size.y * 0.5f : 56.0f,
                        caption, kWhite, size);
    if (icon) {
        label->SetFont(Font::Load(Font::kIconPath));
    }
    return button;
}

// Calls a method of a component of the scene, if it still exists.
template <class T>
Action Call(T* component, void (T::*method)()) {
    const Weak<T> target(component);
    return [target, method] {
        if (T* alive = target.Get()) {
            (alive->*method)();
        }
    };
}

// An on/off switch with a caption to its left.
UISwitch* MakeSwitch(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                     const std::string& caption) {
    Node* row = parent.CreateChild(name);
    Place(*row, anchor, anchor, position, {760.0f, 140.0f});
    Text* label = Label(*row, "Caption", {0.0f, 0.5f}, {230.0f, 0.0f}, 44.0f, caption, kWhite,
                        {460.0f, 120.0f});
    label->SetAlign(TextAlign::Left);
    Node* track = row->CreateChild(std::string(name) + "Switch");
    Place(*track, {1.0f, 0.5f}, {1.0f, 0.5f}, {-130.0f, 0.0f}, {220.0f, 110.0f});
    auto* border = track->AddComponent<Image>(kWhite);
    border->SetCornerRadius(55.0f);
    Node* knob = track->CreateChild("Knob");
    Place(*knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {UISwitch::KnobOffX, 0.0f}, {96.0f, 96.0f});
    auto* circle = knob->AddComponent<Image>(kWhite);
    circle->SetCornerRadius(48.0f);
    circle->SetRaycastTarget(false);
    auto* widget = track->AddComponent<UISwitch>();
    widget->border = border;
    widget->circle = circle;
    widget->colorOn = kAccent;
    widget->colorOff = Color(0.45f, 0.47f, 0.52f, 1.0f);
    track->AddComponent<Button>(Call(widget, &UISwitch::OnClick))->targetGraphic = nullptr;
    return widget;
}

std::vector<std::shared_ptr<AudioClip>> LoadClips(RunContext& context,
                                                  const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& name : names) {
        if (auto clip = AudioClip::FromResource(context.AudioShared(), context.Res(),
                                                kSoundFolder + name + ".wav")) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

// A popup: a dimmed screen that fades, and a card that slides in on it.
template <class T>
T* MakePopup(Node& parent, const char* name, glm::vec2 cardSize, Node*& card) {
    Node* node = parent.CreateChild(name);
    Stretch(*node);
    node->AddComponent<Image>(kDim);  // takes the presses behind the card
    node->AddComponent<GroupAlpha>();
    node->AddComponent<PopupEffectFade>();
    card = node->CreateChild("Card");
    Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    card->AddComponent<Image>(kCard)->SetCornerRadius(kCorner);
    node->AddComponent<PopupEffectMove>()->moveContent = card;
    T* popup = node->AddComponent<T>();
    node->SetActive(false);
    return popup;
}

void BuildPopups(Node& root, const SceneSettings& settings) {
    (void)settings;
    Stretch(root);
    root.AddComponent<Canvas>(settings.referenceResolution, settings.match)
        ->SetSortOrder(kPopupSortOrder);
    root.AddComponent<UIManager>();

    // Confirmations and notices come last: they open over the other popups.
    Node* card = nullptr;
    auto* setting = MakePopup<SettingPopup>(root, "SettingPopup", {900.0f, 960.0f}, card);
    Label(*card, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, 76.0f, "SETTINGS");
    setting->soundSwitch = MakeSwitch(*card, "Sound", {0.5f, 1.0f}, {0.0f, -270.0f}, "SOUND");
    setting->batterySavingSwitch =
        MakeSwitch(*card, "BatterySaving", {0.5f, 1.0f}, {0.0f, -430.0f}, "BATTERY SAVING");
    setting->darkBackgroundSwitch =
        MakeSwitch(*card, "DarkBackground", {0.5f, 1.0f}, {0.0f, -590.0f}, "DARK BACKGROUND");
    setting->version = Label(*card, "Version", {0.5f, 0.0f}, {0.0f, 250.0f}, 40.0f, {}, kSoftWhite);
    MakeButton(*card, "SettingCloseButton", {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 140.0f}, "CLOSE",
               Call<UIPopup>(setting, &UIPopup::Hide), false, kAccent);

    auto* rate = MakePopup<RatePopup>(root, "RatePopup", {900.0f, 640.0f}, card);
    Label(*card, "Stars", {0.5f, 1.0f}, {0.0f, -120.0f}, 90.0f,
          std::string(Icons::Star) + Icons::Star + Icons::Star + Icons::Star + Icons::Star, kAccent)
        ->SetFont(Font::Load(Font::kIconPath));
    Label(*card, "Text", {0.5f, 0.55f}, {0.0f, 0.0f}, 52.0f, "Enjoying the game? Rate it!", kWhite,
          {800.0f, 160.0f});
    MakeButton(*card, "RateNowButton", {0.5f, 0.0f}, {-190.0f, 120.0f}, {320.0f, 140.0f}, "RATE",
               Call(rate, &RatePopup::OnClickRate), false, kAccent);
    MakeButton(*card, "RateCloseButton", {0.5f, 0.0f}, {190.0f, 120.0f}, {320.0f, 140.0f}, "LATER",
               Call<UIPopup>(rate, &UIPopup::Hide));

    auto* video = MakePopup<VideoRewardPopup>(root, "VideoRewardPopup", {900.0f, 640.0f}, card);
    Label(*card, "Icon", {0.5f, 1.0f}, {0.0f, -130.0f}, 110.0f, Icons::Video, kAccent)
        ->SetFont(Font::Load(Font::kIconPath));
    Label(*card, "Text", {0.5f, 0.55f}, {0.0f, 0.0f}, 52.0f, "Watch a video for 5 more errors?",
          kWhite, {800.0f, 160.0f});
    MakeButton(*card, "WatchButton", {0.5f, 0.0f}, {-190.0f, 120.0f}, {320.0f, 140.0f}, "WATCH",
               Call(video, &VideoRewardPopup::OnClickWatch), false, kAccent);
    MakeButton(*card, "VideoCloseButton", {0.5f, 0.0f}, {190.0f, 120.0f}, {320.0f, 140.0f}, "NO",
               Call<UIPopup>(video, &UIPopup::Hide));
    auto* confirm = MakePopup<ConfirmPopup>(root, "ConfirmPopup", {900.0f, 560.0f}, card);
    confirm->text =
        Label(*card, "Text", {0.5f, 0.65f}, {0.0f, 0.0f}, 56.0f, {}, kWhite, {800.0f, 240.0f});
    MakeButton(*card, "YesButton", {0.5f, 0.0f}, {-190.0f, 120.0f}, {320.0f, 140.0f}, "YES",
               Call<ConfirmPopup>(confirm, &ConfirmPopup::OnClickYes), false, kAccent);
    MakeButton(*card, "NoButton", {0.5f, 0.0f}, {190.0f, 120.0f}, {320.0f, 140.0f}, "NO",
               Call<ConfirmPopup>(confirm, &ConfirmPopup::OnClickNo));

    auto* notify = MakePopup<NotifyPopup>(root, "NotifyPopup", {900.0f, 520.0f}, card);
    notify->text =
        Label(*card, "Text", {0.5f, 0.62f}, {0.0f, 0.0f}, 52.0f, {}, kWhite, {800.0f, 260.0f});
    MakeButton(*card, "OkButton", {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 140.0f}, "OK",
               Call<UIPopup>(notify, &UIPopup::Hide), false, kAccent);
}

void BuildBoot(Scene& scene, const SceneSettings& settings) {
    scene.CreateRoot("GlobalData")->AddComponent<GlobalData>();
    auto* audio = scene.CreateRoot("AudioManager")->AddComponent<AudioManager>();
    RunContext& context = scene.GetEngine().Context();
    audio->sounds = LoadClips(context, settings.sounds);
    audio->musics = LoadClips(context, settings.musics);
    scene.CreateRoot("FirebaseManager")->AddComponent<FirebaseManager>();
    scene.CreateRoot("ConfigManager")->AddComponent<ConfigManager>()->configUrl =
        settings.configUrl;
    BuildPopups(*scene.CreateRoot("UIManager"), settings);
    auto* app = scene.CreateRoot("AppController")->AddComponent<AppController>();
    app->applyBatterySaving = [] { SettingUtils::SetupBatterySavingOnStart(); };
    app->startAdvertising = [](bool isInReview) {
        if (AdManager* ads = AdManager::Instance()) {
            ads->Init(isInReview);
        } else {
            Log::Error(kNoAdManagerLog);
        }
    };
    AddAdvertising(scene, settings);
    AddCrossPromotionManager(scene, settings);
}

StartPanel* BuildStartPanel(Node& canvas) {
    Node* node = canvas.CreateChild("StartPanel");
    Stretch(*node);
    auto* panel = node->AddComponent<StartPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    Label(*node, "Title", {0.5f, 0.75f}, {0.0f, 0.0f}, 150.0f, "CUBEFLY");
    Label(*node, "TotalScoreCaption", {0.5f, 0.9f}, {0.0f, 40.0f}, 40.0f, "TOTAL SCORE",
          kSoftWhite);
    panel->totalScoreText = Label(*node, "TotalScore", {0.5f, 0.9f}, {0.0f, -30.0f}, 72.0f);
    panel->levelInfo = Label(*node, "LevelInfo", {0.5f, 0.25f}, {0.0f, 120.0f}, 80.0f);
    MakeButton(*node, "StartButton", {0.5f, 0.25f}, {0.0f, -40.0f}, {560.0f, 160.0f}, "PLAY",
               Call(panel, &StartPanel::OnClickStartGame), false, kAccent);
    MakeButton(*node, "RandomButton", {0.5f, 0.25f}, {0.0f, -230.0f}, {560.0f, 140.0f}, "RANDOM",
               Call(panel, &StartPanel::OnClickRandom));
    panel->hardModeSwitch =
        MakeSwitch(*node, "HardMode", {0.5f, 0.25f}, {0.0f, 290.0f}, "HARD MODE");
    AddCrossPromotionIcon(*node);
    return panel;
}

ColorPanel* BuildColorPanel(Node& playPanel, const SceneSettings& settings) {
    Node* node = playPanel.CreateChild("ColorPanel");
    Place(*node, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 800.0f}, {960.0f, 680.0f});
    node->AddComponent<Image>(kCard)->SetCornerRadius(kCorner);
    auto* picker = node->AddComponent<ColorPanel>();
    Node* grid = node->CreateChild("Buttons");
    Place(*grid, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 60.0f}, {-80.0f, -260.0f});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {140.0f, 140.0f};
    layout->spacing = {30.0f, 30.0f};
    layout->columns = 5;
    picker->colorButtonsParent = grid;
    picker->colorButtonPrefab = [](Node& parent) {
        Node* buttonNode = parent.CreateChild("ColorButton");
        buttonNode->AddRect().sizeDelta = {140.0f, 140.0f};
        auto* image = buttonNode->AddComponent<Image>(kWhite);
        image->SetCornerRadius(40.0f);
        auto* colorButton = buttonNode->AddComponent<ColorButton>();
        colorButton->image = image;
        auto* button = buttonNode->AddComponent<Button>(Call(colorButton, &ColorButton::OnTouch));
        button->targetGraphic = image;
        Text* mark = Label(*buttonNode, "CheckMark", {0.5f, 0.5f}, {0.0f, 0.0f}, 64.0f,
                           Icons::Check, kWhite, {140.0f, 140.0f});
        mark->SetFont(Font::Load(Font::kIconPath));
        colorButton->checkMark = &mark->GetNode();
        return colorButton;
    };
    Button* random =
        MakeButton(*node, "RandomThemeButton", {0.5f, 0.0f}, {-150.0f, 80.0f}, {260.0f, 130.0f},
                   Icons::Random, Call(picker, &ColorPanel::OnClickRandom), true);
    Text* randomMark = Label(random->GetNode(), "CheckMark", {1.0f, 1.0f}, {-10.0f, -10.0f}, 48.0f,
                             Icons::Check, kAccent, {70.0f, 70.0f});
    randomMark->SetFont(Font::Load(Font::kIconPath));
    picker->randomCheckMark = &randomMark->GetNode();
    MakeButton(*node, "CloseThemesButton", {0.5f, 0.0f}, {150.0f, 80.0f}, {260.0f, 130.0f},
               Icons::Close, Call(picker, &ColorPanel::OnClickClose), true);
    (void)settings;
    node->SetActive(false);
    return picker;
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

    // The view buttons, in a row along the bottom.
    const float size = 150.0f;
    const float y = 300.0f;  // above the banner strip
    struct Entry {
        const char* name;
        const char* icon;
        void (PlayPanel::*handler)();
    };
    const Entry row[] = {{"DarkBgButton", Icons::Moon, &PlayPanel::OnClickDarkBg},
                         {"ZoomInButton", Icons::ZoomIn, &PlayPanel::OnClickZoonIn},
                         {"ZoomOutButton", Icons::ZoomOut, &PlayPanel::OnClickZoomOut},
                         {"ResetButton", Icons::ResetView, &PlayPanel::OnClickResetTransform},
                         {"ThemeButton", Icons::Palette, &PlayPanel::OnClickShowColorPanel}};
    const float step = 190.0f;
    float x = -step * 2.0f;
    for (const Entry& entry : row) {
        MakeButton(*node, entry.name, {0.5f, 0.0f}, {x, y}, {size, size}, entry.icon,
                   Call(panel, entry.handler), true);
        x += step;
    }
    // Along the top: settings and rating on the left, home and replay on the right.
    const Entry top[] = {{"SettingButton", Icons::Settings, &PlayPanel::OnClickSetting},
                         {"RateButton", Icons::Star, &PlayPanel::OnClickRate},
                         {"HomeButton", Icons::Home, &PlayPanel::OnClickHome},
                         {"ReplayButton", Icons::Replay, &PlayPanel::OnClickReload}};
    const float topX[] = {-440.0f, -270.0f, 270.0f, 440.0f};
    for (size_t i = 0; i < std::size(top); ++i) {
        Button* button = MakeButton(*node, top[i].name, {0.5f, 1.0f}, {topX[i], -110.0f},
                                    {size, size}, top[i].icon, Call(panel, top[i].handler), true);
        if (i == 1) {
            panel->rateButton = &button->GetNode();
        }
    }
    MakeButton(*node, "AddErrorsButton", {0.5f, 1.0f}, {340.0f, -290.0f}, {130.0f, 130.0f},
               Icons::Plus, Call(panel, &PlayPanel::OnClickAddInvalidMoveLimit), true, kAccent);
    panel->colorPanel = BuildColorPanel(*node, settings);
    return panel;
}

EndPanel* BuildEndPanel(Node& canvas) {
    Node* node = canvas.CreateChild("EndPanel");
    Stretch(*node);
    node->AddComponent<Image>(kPanelShade);
    auto* panel = node->AddComponent<EndPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    // The effects sit behind the texts and start hidden.
    const std::vector<Color> festive = {{1.0f, 0.82f, 0.35f, 1.0f},
                                        {0.98f, 0.45f, 0.52f, 1.0f},
                                        {0.4f, 0.8f, 1.0f, 1.0f},
                                        {0.55f, 0.9f, 0.55f, 1.0f},
                                        {1.0f, 1.0f, 1.0f, 1.0f}};
    const std::pair<const char*, EndEffect::Style> wins[] = {
        {"ConfettiEffect", EndEffect::Style::Confetti},
        {"StarsEffect", EndEffect::Style::Stars},
        {"FireworksEffect", EndEffect::Style::Fireworks}};
    for (const auto& [name, style] : wins) {
        Node* effect = node->CreateChild(name);
        Place(*effect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        effect->AddComponent<EndEffect>(style, festive);
        effect->SetActive(false);
        panel->winEffects.push_back(effect);
    }
    Node* drizzle = node->CreateChild("DrizzleEffect");
    Place(*drizzle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    drizzle->AddComponent<EndEffect>(EndEffect::Style::Drizzle,
                                     std::vector<Color>{{0.75f, 0.78f, 0.85f, 1.0f}});
    drizzle->SetActive(false);
    panel->loseEffects.push_back(drizzle);
    panel->titleText = Label(*node, "Title", {0.5f, 0.78f}, {0.0f, 0.0f}, 120.0f);
    panel->levelText = Label(*node, "Level", {0.5f, 0.7f}, {0.0f, 0.0f}, 60.0f);
    panel->totalScoreText = Label(*node, "TotalScore", {0.5f, 0.6f}, {0.0f, 0.0f}, 56.0f);
    panel->highScoreText = Label(*node, "HighScore", {0.5f, 0.54f}, {0.0f, 0.0f}, 56.0f);
    panel->scoreText = Label(*node, "Score", {0.5f, 0.48f}, {0.0f, 0.0f}, 56.0f);
    panel->scoreRatingText = Label(*node, "Rating", {0.5f, 0.42f}, {0.0f, 0.0f}, 56.0f);
    Button* next = MakeButton(*node, "NextButton", {0.5f, 0.3f}, {0.0f, 0.0f}, {560.0f, 160.0f}, "",
                              Call(panel, &EndPanel::OnClickNext), false, kAccent);
    panel->nextButtonText = next->GetNode().GetChild(0)->GetComponent<Text>();
    MakeButton(*node, "HomeButton", {0.5f, 0.3f}, {0.0f, -200.0f}, {160.0f, 160.0f}, Icons::Home,
               Call(panel, &EndPanel::OnClickHome), true);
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
    // A pointing hand from the icon font, its fingertip at the rect's top.
    Text* handIcon = Label(*hand, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, 150.0f, kHandIcon, kWhite,
                           {160.0f, 160.0f});
    handIcon->SetFont(Font::Load(Font::kIconPath));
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

StartPanel& StartPanelOf(const GameManager& game) {
    auto* panel = dynamic_cast<StartPanel*>(game.startPanel);
    assert(panel != nullptr && "the scene builder wires the start panel");
    return *panel;
}

PlayPanel& PlayPanelOf(const GameManager& game) {
    auto* panel = dynamic_cast<PlayPanel*>(game.playPanel);
    assert(panel != nullptr && "the scene builder wires the play panel");
    return *panel;
}

EndPanel& EndPanelOf(const GameManager& game) {
    auto* panel = dynamic_cast<EndPanel*>(game.endPanel);
    assert(panel != nullptr && "the scene builder wires the end panel");
    return *panel;
}

}  // namespace cubefly
