#include "scenes/GameScenes.h"

#include <algorithm>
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
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/GlobalData.h"
#include "game/HintManager.h"
#include "game/SettingUtils.h"
#include "game/TouchHandler.h"
#include "platform/Log.h"
#include "scenes/AdsScene.h"
#include "scenes/CrossPromotionScene.h"
#include "screens/BannerSafeArea.h"
#include "screens/BlinkMessage.h"
#include "screens/CameraSizeByScreenWidth.h"
#include "screens/ColorButton.h"
#include "screens/ColorPanel.h"
#include "screens/ConfirmPopup.h"
#include "screens/EndEffect.h"
#include "screens/EndPanel.h"
#include "screens/FitToText.h"
#include "screens/HintVideoPopup.h"
#include "screens/LevelMapPanel.h"
#include "screens/NotifyPopup.h"
#include "screens/PlayPanel.h"
#include "screens/PopupEffectFade.h"
#include "screens/PopupEffectMove.h"
#include "screens/PulseBeats.h"
#include "screens/RatePopup.h"
#include "screens/ScaleByScreenWidth.h"
#include "screens/ScaleToFit.h"
#include "screens/SettingPopup.h"
#include "screens/StartPanel.h"
#include "screens/ThemeInk.h"
#include "screens/UIManager.h"
#include "screens/UISineScale.h"
#include "screens/UISwitch.h"
#include "screens/VideoRewardPopup.h"

namespace cubefly {

namespace {

constexpr const char* kNoAdManagerLog = "No ad manager: the run goes on without ads";

// Colours that do not follow the theme. Everything drawn straight on the
// theme's background takes its colour from ThemeInk instead.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftText{0.79f, 0.81f, 0.87f, 1.0f};  // #C9CFDD, secondary text on the dark card
const Color kCard{0.122f, 0.141f, 0.2f, 1.0f};     // #1F2433, popups and the result card
const Color kRow{0.165f, 0.188f, 0.259f, 1.0f};    // #2A3042, a switch row on a card
const Color kPlate = ThemeInk::DarkRing;           // chips and plates on the background
const Color kAccent{1.0f, 0.784f, 0.239f, 1.0f};   // #FFC83D, the calls to action
const Color kOnAccent = ThemeInk::DarkInk;
const Color kTrackOff{0.541f, 0.565f, 0.635f, 1.0f};  // #8A90A2
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kEndShade{0.0f, 0.0f, 0.0f, 0.45f};

// One type scale, in canvas units (3 a dp at the 1080-wide reference).
constexpr float kTextCaption = 42.0f;  // 14 dp
constexpr float kTextBody = 54.0f;     // 18 dp
constexpr float kTextButton = 60.0f;   // 20 dp
constexpr float kTextHeading = 84.0f;  // 28 dp
constexpr float kTextTitle = 120.0f;   // 40 dp
constexpr float kTextHero = 132.0f;    // 44 dp
constexpr float kTextLogo = 160.0f;
// Labels shrink to this share of their size where their box is short.
constexpr float kShrinkLimit = 0.6f;

// Targets are at least 48 dp (144 units) and 8 dp (24 units) apart.
constexpr float kTarget = 156.0f;
constexpr float kGap = 30.0f;
constexpr float kEdge = 36.0f;  // from the edges of the screen
constexpr float kRing = 8.0f;   // the frame of a control on the background
constexpr float kCorner = 44.0f;
constexpr float kPad = 48.0f;  // inside cards

constexpr int kPopupSortOrder = 100;
constexpr float kBeyond = 6000.0f;  // wider than any letterbox's bars
constexpr const char* kSoundFolder = "assets/sounds/";
constexpr const char* kHandIcon = "\uF0A6";  // a hand pointing up
constexpr const char* kTitle = "CUBEFLY";
constexpr const char* kTotalScoreCaption = "TOTAL SCORE";
constexpr const char* kComingSoon = "MORE LEVELS COMING SOON";

// The 2D camera sees the reference height; narrower screens see more of it,
// wider ones up to 3:4 less, and a wider screen still gets a 3:4 column.
constexpr float kWidestAspect = 3.0f / 4.0f;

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

// A child over the whole screen: the canvas, and the bars beside it where a
// landscape window letterboxes it.
Node* Screen(Node& parent, const char* name) {
    Node* node = parent.CreateChild(name);
    Place(*node, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {kBeyond, 0.0f});
    return node;
}

std::shared_ptr<const Font> Bold() {
    return Font::Load(Font::kBoldPath);
}

std::shared_ptr<const Font> IconFont() {
    return Font::Load(Font::kIconPath);
}

// A label that shrinks rather than spill out of its box.
Text* Label(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, float fontSize,
            const std::string& text = {}, Color color = kWhite, glm::vec2 size = {900.0f, 120.0f},
            glm::vec2 pivot = {0.5f, 0.5f}) {
    Node* node = parent.CreateChild(name);
    Place(*node, anchor, anchor, position, size, pivot);
    auto* label = node->AddComponent<Text>(text, fontSize, color);
    label->SetMinFontSize(fontSize * kShrinkLimit);
    return label;
}

Text* BoldLabel(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                float fontSize, const std::string& text = {}, Color color = kWhite,
                glm::vec2 size = {900.0f, 120.0f}) {
    Text* label = Label(parent, name, anchor, position, fontSize, text, color, size);
    label->SetFont(Bold());
    return label;
}

// A label of several lines, wrapped in its box.
Text* Paragraph(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                float fontSize, const std::string& text, glm::vec2 size,
                glm::vec2 pivot = {0.5f, 0.5f}) {
    Text* label = Label(parent, name, anchor, position, fontSize, text, kWhite, size, pivot);
    label->SetWrap(true);
    return label;
}

Text* Icon(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, float size,
           const char* icon, Color color) {
    Text* label =
        Label(parent, name, anchor, position, size, icon, color, {size * 1.4f, size * 1.4f});
    label->SetFont(IconFont());
    return label;
}

// How a control looks: the colour inside, its caption's, and its frame (a
// ring on the background takes the theme's ring colour; none: no frame).
struct Look {
    Color fill;
    Color caption;
    bool framed;          // a ring around the fill, coloured by the theme's ink
    Color ring = kWhite;  // a fixed ring colour when not framed by the ink
    bool ringed = false;
};

const Look kPrimaryOnBackground{kAccent, kOnAccent, true};
const Look kChip{kPlate, kWhite, true};
const Look kPrimaryOnCard{kAccent, kOnAccent, false};
const Look kGhostOnCard{kCard, kWhite, false, kWhite, true};

// The rings of the game scene's controls, handed to its ThemeInk.
struct InkTargets {
    std::vector<Text*> texts;
    std::vector<Image*> rings;
    std::vector<Text*> outlines;
};

// A shape with an optional frame: the outer image on the node (it takes the
// presses), the fill inside it. Returns the fill.
Image* Shape(Node& node, glm::vec2 size, const Look& look, InkTargets* ink, float corner) {
    const float radius = std::min(corner, std::min(size.x, size.y) * 0.5f);
    const bool framed = (look.framed && ink != nullptr) || look.ringed;
    auto* outer = node.AddComponent<Image>(framed ? (look.ringed ? look.ring : kPlate) : look.fill);
    outer->SetCornerRadius(radius);
    if (!framed) {
        return outer;
    }
    if (look.framed && ink != nullptr) {
        ink->rings.push_back(outer);
    }
    Node* fillNode = node.CreateChild("Fill");
    Place(*fillNode, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * kRing, -2.0f * kRing});
    auto* fill = fillNode->AddComponent<Image>(look.fill);
    fill->SetCornerRadius(std::max(0.0f, radius - kRing));
    fill->SetRaycastTarget(false);
    return fill;
}

struct MadeButton {
    Button* button = nullptr;
    Text* caption = nullptr;
};

// A button with a caption (bold) or an icon of the icon font that runs onClick.
MadeButton MakeButton(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& caption, Action onClick, const Look& look,
                      InkTargets* ink, bool icon = false) {
    Node* node = parent.CreateChild(name);
    Place(*node, anchor, anchor, position, size);
    Image* fill = Shape(*node, size, look, ink, icon ? kCorner : size.y * 0.5f);
    auto* button = node->AddComponent<Button>(std::move(onClick));
    button->targetGraphic = fill;
    const glm::vec2 box = size - glm::vec2(2.0f * (kRing + 12.0f), 2.0f * kRing);
    Text* label =
        Label(*node, "Label", {0.5f, 0.5f}, {0.0f, 0.0f},
              icon ? std::min(size.x, size.y) * 0.44f : kTextButton, caption, look.caption, box);
    label->SetFont(icon ? IconFont() : Bold());
    return {button, label};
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

// An on/off switch in a row with its caption: the whole row takes the press.
UISwitch* MakeSwitch(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                     float width, const std::string& caption, const Look& look, InkTargets* ink) {
    Node* row = parent.CreateChild(std::string(name) + "Switch");
    const glm::vec2 size{width, kTarget};
    Place(*row, anchor, anchor, position, size);
    Shape(*row, size, look, ink, kCorner);
    Text* label = Label(*row, "Caption", {0.0f, 0.5f}, {40.0f, 0.0f}, kTextBody, caption,
                        look.caption, {width - 300.0f, kTarget - 2.0f * kRing}, {0.0f, 0.5f});
    label->SetAlign(TextAlign::Left);
    label->SetFont(Bold());
    Node* track = row->CreateChild("Track");
    Place(*track, {1.0f, 0.5f}, {1.0f, 0.5f}, {-140.0f, 0.0f}, {208.0f, 104.0f});
    auto* border = track->AddComponent<Image>(kTrackOff);
    border->SetCornerRadius(52.0f);
    border->SetRaycastTarget(false);
    Node* knob = track->CreateChild("Knob");
    Place(*knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {UISwitch::KnobOffX, 0.0f}, {84.0f, 84.0f});
    auto* circle = knob->AddComponent<Image>(kPlate);
    circle->SetCornerRadius(42.0f);
    circle->SetRaycastTarget(false);
    auto* widget = row->AddComponent<UISwitch>();
    widget->border = border;
    widget->circle = circle;
    widget->colorOn = kAccent;
    widget->colorOff = kTrackOff;
    row->AddComponent<Button>(Call(widget, &UISwitch::OnClick))->targetGraphic = nullptr;
    return widget;
}

// A breathing pulse on a call to action: a few beats each time it is shown,
// then still, so that a screen left alone stops drawing.
void Pulse(Node& node) {
    auto* pulse = node.AddComponent<UISineScale>();
    pulse->half = 0.04f;
    pulse->angleSpeed = SinePulse::twoPI / 1.4f;
    node.AddComponent<PulseBeats>()->pulse = pulse;
}

// A 2D camera that keeps the canvas's width on every portrait screen and
// letterboxes wider ones.
void AddCanvasCamera(Node& cameraNode, Canvas& canvas) {
    auto* camera = cameraNode.AddComponent<Camera>();
    camera->SetProjection(Camera::Projection::Orthographic);
    camera->SetOrthographicSize(canvas.GetReferenceResolution().y * 0.5f);
    auto* fit = cameraNode.AddComponent<CameraSizeByScreenWidth>();
    fit->canvasScaler = &canvas;
    fit->minScale = 0.5f;
    const glm::vec2 reference = canvas.GetReferenceResolution();
    fit->maxScale = kWidestAspect / (reference.x / reference.y);
    canvas.SetCamera(camera);
}

// The part of a panel or popup clear of the banner.
Node& SafeArea(Node& parent, const SceneSettings& settings) {
    Node* node = parent.CreateChild("SafeArea");
    Stretch(*node);
    bool banner = true;
    if (const auto ads = settings.raw.find("ads"); ads != settings.raw.end() && ads->is_object()) {
        banner = ads->value("enableBanner", true);
    }
    node->AddComponent<BannerSafeArea>()->reserveBanner = banner;
    return *node;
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

// A popup: a dimmed screen that fades, and a card that slides in on it,
// centred above the banner.
template <class T>
T* MakePopup(Node& parent, const char* name, float cardHeight, Node*& card,
             const SceneSettings& settings) {
    Node* node = parent.CreateChild(name);
    Stretch(*node);
    Screen(*node, "Dim")->AddComponent<Image>(kDim);  // takes the presses behind the card
    node->AddComponent<GroupAlpha>();
    node->AddComponent<PopupEffectFade>();
    Node& safe = SafeArea(*node, settings);
    card = safe.CreateChild("Card");
    Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, cardHeight});
    card->AddComponent<Image>(kCard)->SetCornerRadius(kCorner);
    node->AddComponent<PopupEffectMove>()->moveContent = card;
    T* popup = node->AddComponent<T>();
    node->SetActive(false);
    return popup;
}

// The two buttons along a card's bottom: the call to action on the left.
void ButtonPair(Node& card, const char* yesName, const char* yesCaption, Action yes,
                const char* noName, const char* noCaption, Action no) {
    constexpr float width = 390.0f;
    const float y = kPad + kTarget * 0.5f;
    MakeButton(card, yesName, {0.5f, 0.0f}, {-(width + kGap + 6.0f) * 0.5f, y}, {width, kTarget},
               yesCaption, std::move(yes), kPrimaryOnCard, nullptr);
    MakeButton(card, noName, {0.5f, 0.0f}, {(width + kGap + 6.0f) * 0.5f, y}, {width, kTarget},
               noCaption, std::move(no), kGhostOnCard, nullptr);
}

// A message that the card grows to hold, under `above` units of the card's top.
Text* CardMessage(Node& card, float above, float fontSize, const std::string& text,
                  float minHeight) {
    Text* label = Paragraph(card, "Text", {0.5f, 1.0f}, {0.0f, -above}, fontSize, text,
                            {800.0f, minHeight}, {0.5f, 1.0f});
    auto* fit = card.AddComponent<FitToText>();
    fit->text = label;
    fit->fixedHeight = above + kGap + 6.0f + kTarget + kPad;
    fit->minTextHeight = minHeight;
    return label;
}

void BuildPopups(Node& root, const SceneSettings& settings) {
    Stretch(root);
    auto* canvas = root.AddComponent<Canvas>(settings.referenceResolution, settings.match);
    canvas->SetSortOrder(kPopupSortOrder);
    root.AddComponent<UIManager>();

    // Confirmations and notices come last: they open over the other popups.
    Node* card = nullptr;
    // Four switch rows under the title, the version, the close button: the
    // card fits the height above the banner of a landscape window too.
    auto* setting = MakePopup<SettingPopup>(root, "SettingPopup", 1100.0f, card, settings);
    BoldLabel(*card, "Title", {0.5f, 1.0f}, {0.0f, -86.0f}, kTextHeading, "SETTINGS", kWhite,
              {800.0f, 100.0f});
    const float rowWidth = 820.0f;
    const float rowStep = kTarget + 24.0f;
    const auto row = [&](const char* name, int index, const char* caption) {
        return MakeSwitch(*card, name, {0.5f, 1.0f},
                          {0.0f, -222.0f - rowStep * static_cast<float>(index)}, rowWidth, caption,
                          {kRow, kWhite, false}, nullptr);
    };
    setting->soundSwitch = row("Sound", 0, "SOUND");
    setting->batterySavingSwitch = row("BatterySaving", 1, "BATTERY SAVING");
    setting->darkBackgroundSwitch = row("DarkBackground", 2, "DARK BACKGROUND");
    setting->hapticsSwitch = row("Vibration", 3, "VIBRATION");
    setting->version = Label(*card, "Version", {0.5f, 1.0f}, {0.0f, -869.0f}, kTextCaption, {},
                             kSoftText, {800.0f, 56.0f});
    MakeButton(*card, "SettingCloseButton", {0.5f, 0.0f}, {0.0f, 42.0f + kTarget * 0.5f},
               {480.0f, kTarget}, "CLOSE", Call<UIPopup>(setting, &UIPopup::Hide), kPrimaryOnCard,
               nullptr);

    auto* rate = MakePopup<RatePopup>(root, "RatePopup", 600.0f, card, settings);
    Icon(*card, "Stars", {0.5f, 1.0f}, {0.0f, -110.0f}, 84.0f, "\uF005\uF005\uF005\uF005\uF005",
         kAccent)
        ->GetNode()
        .GetRect()
        ->sizeDelta = {700.0f, 110.0f};
    CardMessage(*card, 190.0f, kTextBody, "Enjoying the game? Rate it!", 70.0f);
    ButtonPair(*card, "RateNowButton", "RATE", Call(rate, &RatePopup::OnClickRate),
               "RateCloseButton", "LATER", Call<UIPopup>(rate, &UIPopup::Hide));

    auto* video = MakePopup<VideoRewardPopup>(root, "VideoRewardPopup", 600.0f, card, settings);
    Icon(*card, "Icon", {0.5f, 1.0f}, {0.0f, -115.0f}, 100.0f, Icons::Video, kAccent);
    CardMessage(*card, 200.0f, kTextBody, "Watch a video for 5 more errors?", 70.0f);
    ButtonPair(*card, "WatchButton", "WATCH",
               Call<RewardedVideoPopup>(video, &RewardedVideoPopup::OnClickWatch),
               "VideoCloseButton", "NO", Call<UIPopup>(video, &UIPopup::Hide));

    auto* hintVideo = MakePopup<HintVideoPopup>(root, "HintVideoPopup", 600.0f, card, settings);
    Icon(*card, "Icon", {0.5f, 1.0f}, {0.0f, -115.0f}, 100.0f, Icons::Video, kAccent);
    CardMessage(*card, 200.0f, kTextBody, "Watch a video for a hint?", 70.0f);
    ButtonPair(*card, "HintWatchButton", "WATCH",
               Call<RewardedVideoPopup>(hintVideo, &RewardedVideoPopup::OnClickWatch),
               "HintVideoCloseButton", "NO", Call<UIPopup>(hintVideo, &UIPopup::Hide));

    auto* confirm = MakePopup<ConfirmPopup>(root, "ConfirmPopup", 480.0f, card, settings);
    confirm->text = CardMessage(*card, kPad + 12.0f, kTextButton, {}, 140.0f);
    ButtonPair(*card, "YesButton", "YES", Call<ConfirmPopup>(confirm, &ConfirmPopup::OnClickYes),
               "NoButton", "NO", Call<ConfirmPopup>(confirm, &ConfirmPopup::OnClickNo));

    auto* notify = MakePopup<NotifyPopup>(root, "NotifyPopup", 480.0f, card, settings);
    notify->text = CardMessage(*card, kPad + 12.0f, kTextBody, {}, 140.0f);
    MakeButton(*card, "OkButton", {0.5f, 0.0f}, {0.0f, kPad + kTarget * 0.5f}, {480.0f, kTarget},
               "OK", Call<UIPopup>(notify, &UIPopup::Hide), kPrimaryOnCard, nullptr);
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
    Node* popups = scene.CreateRoot("UIManager");
    BuildPopups(*popups, settings);
    // The popups' camera stays with them across scene loads.
    Node* popupCamera = scene.CreateRoot("PopupCamera");
    scene.GetEngine().MarkSurviveLoads(*popupCamera);
    AddCanvasCamera(*popupCamera, *popups->GetComponent<Canvas>());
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

// A dark plate with a line of white text on it (a status of the play panel);
// the text keeps to the right of the plate's warning mark.
Text* StatusPlate(Node& parent, const char* name, glm::vec2 position, Node*& warning) {
    Node* node = parent.CreateChild(name);
    const glm::vec2 size{560.0f, 96.0f};
    Place(*node, {0.5f, 1.0f}, {0.5f, 1.0f}, position, size);
    auto* plate = node->AddComponent<Image>(kPlate);
    plate->SetCornerRadius(48.0f);
    plate->SetRaycastTarget(false);
    auto* text = node->AddComponent<Text>("", 48.0f, kWhite);
    text->SetMinFontSize(48.0f * kShrinkLimit);
    text->SetFont(Bold());
    text->SetPadding({92.0f, 28.0f, 8.0f, 8.0f});
    Text* mark = Icon(*node, "Warning", {0.0f, 0.5f}, {52.0f, 0.0f}, 44.0f, Icons::Warning,
                      Color(1.0f, 0.42f, 0.42f, 1.0f));
    auto* pulse = mark->GetNode().AddComponent<UISineScale>();
    pulse->half = 0.15f;
    pulse->angleSpeed = SinePulse::twoPI * 1.5f;
    pulse->startOnAwake = true;
    warning = &mark->GetNode();
    warning->SetActive(false);
    return text;
}

StartPanel* BuildStartPanel(Node& canvas, const SceneSettings& settings, InkTargets& ink) {
    Node* node = canvas.CreateChild("StartPanel");
    Stretch(*node);
    auto* panel = node->AddComponent<StartPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    Node& safe = SafeArea(*node, settings);

    // The player's score on a plate at the top left.
    Node* score = node->CreateChild("TotalScorePlate");
    Place(*score, {0.0f, 1.0f}, {0.0f, 1.0f}, {kEdge, -kEdge}, {480.0f, 168.0f}, {0.0f, 1.0f});
    auto* plate = score->AddComponent<Image>(kPlate);
    plate->SetCornerRadius(kCorner);
    plate->SetRaycastTarget(false);
    Icon(*score, "Trophy", {0.0f, 0.5f}, {78.0f, 0.0f}, 64.0f, Icons::Trophy, kAccent);
    Text* caption = Label(*score, "TotalScoreCaption", {0.0f, 1.0f}, {150.0f, -46.0f}, kTextCaption,
                          kTotalScoreCaption, kSoftText, {300.0f, 52.0f}, {0.0f, 0.5f});
    caption->SetAlign(TextAlign::Left);
    panel->totalScoreText = BoldLabel(*score, "TotalScore", {0.0f, 0.0f}, {300.0f, 50.0f}, 72.0f,
                                      {}, kWhite, {300.0f, 86.0f});
    panel->totalScoreText->SetAlign(TextAlign::Left);

    // From the bottom up: the random and start buttons, the hard-mode switch,
    // the level line; the title fills the room between them and the top.
    // The level map and random levels side by side under the call to play.
    const float half = (640.0f - kGap) * 0.5f;
    MakeButton(safe, "LevelsButton", {0.5f, 0.0f}, {-(half + kGap) * 0.5f, kTarget * 0.5f},
               {half, kTarget}, "LEVELS", Call(panel, &StartPanel::OnClickLevels), kChip, &ink);
    MakeButton(safe, "RandomButton", {0.5f, 0.0f}, {(half + kGap) * 0.5f, kTarget * 0.5f},
               {half, kTarget}, "RANDOM", Call(panel, &StartPanel::OnClickRandom), kChip, &ink);
    MadeButton start =
        MakeButton(safe, "StartButton", {0.5f, 0.0f}, {0.0f, 270.0f}, {640.0f, 168.0f}, "PLAY",
                   Call(panel, &StartPanel::OnClickStartGame), kPrimaryOnBackground, &ink);
    start.caption->SetFontSize(kTextHeading);
    start.caption->SetMinFontSize(kTextHeading * kShrinkLimit);
    Pulse(start.button->GetNode());
    panel->hardModeSwitch = MakeSwitch(safe, "HardMode", {0.5f, 0.0f}, {0.0f, 462.0f}, 640.0f,
                                       "HARD MODE", kChip, &ink);
    panel->levelInfo = BoldLabel(safe, "LevelInfo", {0.5f, 0.0f}, {0.0f, 619.0f}, kTextHeading, {},
                                 kWhite, {1000.0f, 100.0f});
    ink.texts.push_back(panel->levelInfo);

    Node* titleRoom = safe.CreateChild("TitleRoom");
    constexpr float top = kEdge + 200.0f + 66.0f;  // under the score plate and the icon's caption
    constexpr float bottom = 680.0f;
    Place(*titleRoom, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, (bottom - top) * 0.5f},
          {0.0f, -(top + bottom)});
    Node* title = titleRoom->CreateChild("Title");
    Place(*title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 420.0f});
    title->AddComponent<ScaleToFit>()->maxScale = 1.15f;  // fills more of a tall phone
    // A cube on a tile over the name, the name with an accent extrusion.
    Node* tile = title->CreateChild("Logo");
    Place(*tile, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {220.0f, 220.0f});
    auto* tileImage = tile->AddComponent<Image>(kPlate);
    tileImage->SetCornerRadius(56.0f);
    tileImage->SetRaycastTarget(false);
    Icon(*tile, "Cube", {0.5f, 0.5f}, {0.0f, 0.0f}, 130.0f, Icons::Cube, kAccent);
    Text* name = BoldLabel(*title, "TitleText", {0.5f, 0.0f}, {0.0f, 100.0f}, kTextLogo, kTitle,
                           kWhite, {820.0f, 190.0f});
    name->SetShadow(kAccent, {0.0f, -12.0f});
    ink.texts.push_back(name);

    AddCrossPromotionIcon(*node);
    if (Node* icon = node->FindChild("CrossPromotionIcon")) {
        // At its own size (its picture is decoded for it), far enough from the
        // edge for its caption, which is wider than the icon.
        UIRect& rect = icon->AddRect();
        rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 1.0f};
        rect.anchoredPosition = {-84.0f + (168.0f - rect.sizeDelta.x) * 0.5f, -kEdge};
        if (Node* captionNode = icon->FindChild("Caption")) {
            Place(*captionNode, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -32.0f}, {300.0f, 52.0f});
            if (auto* text = captionNode->GetComponent<Text>()) {
                text->SetFontSize(kTextCaption);
                text->SetMinFontSize(kTextCaption * kShrinkLimit);
                text->SetFont(Bold());
                text->SetColor(kWhite);  // opaque: the ink sets its colour
                ink.texts.push_back(text);
            }
        }
    }
    return panel;
}

LevelMapPanel* BuildLevelMap(Node& canvas, const SceneSettings& settings, InkTargets& ink,
                             StartPanel& startPanel) {
    Node* node = canvas.CreateChild("LevelMapPanel");
    Stretch(*node);
    auto* map = node->AddComponent<LevelMapPanel>();
    map->canvasGroup = node->AddComponent<GroupAlpha>();
    map->startPanel = &startPanel;
    startPanel.levelMap = map;

    // Along the top: back to the start panel on the left, the title and the
    // player's progress in the middle.
    MakeButton(*node, "LevelMapCloseButton", {0.0f, 1.0f},
               {kEdge + kTarget * 0.5f, -kEdge - kTarget * 0.5f}, {kTarget, kTarget}, Icons::Close,
               Call(map, &LevelMapPanel::OnClickClose), kChip, &ink, true);
    Text* title = BoldLabel(*node, "LevelMapTitle", {0.5f, 1.0f}, {0.0f, -kEdge - kTarget * 0.5f},
                            kTextHeading, "LEVELS", kWhite, {560.0f, 110.0f});
    ink.texts.push_back(title);
    map->progressText =
        BoldLabel(*node, "LevelMapProgress", {0.5f, 1.0f}, {0.0f, -kEdge - kTarget - 44.0f},
                  kTextBody, {}, kWhite, {900.0f, 64.0f});
    ink.texts.push_back(map->progressText);

    // The grid, clipped to the room under the title and above the banner.
    Node& safe = SafeArea(*node, settings);
    constexpr float top = kEdge + kTarget + 112.0f;
    constexpr float bottom = 24.0f;
    Node* viewport = safe.CreateChild("LevelGrid");
    Place(*viewport, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, (bottom - top) * 0.5f},
          {0.0f, -(top + bottom)});
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollView>();
    Node* content = viewport->CreateChild("Content");
    Place(*content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    scroll->content = content;
    map->scrollView = scroll;
    map->content = content;
    map->completedLook = {kPlate, kWhite};
    map->nextLook = {kAccent, kOnAccent};
    map->lockedLook = {Color(0.0f, 0.0f, 0.0f, 0.0f), kSoftText};  // a frame only
    map->starColor = kAccent;
    map->cellPrefab = [](Node& parent) {
        LevelMapPanel::Cell cell;
        const glm::vec2 size{LevelMapPanel::CellWidth, LevelMapPanel::CellHeight};
        Node* cellNode = parent.CreateChild("LevelButton");
        Place(*cellNode, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, size);
        cell.node = cellNode;
        cell.fill = Shape(*cellNode, size, kChip, nullptr, kCorner);
        // Shape without the ink makes no frame: this one has its own, which
        // the map hands to the ink.
        cell.ring = cell.fill;
        Node* fillNode = cellNode->CreateChild("Fill");
        Place(*fillNode, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * kRing, -2.0f * kRing});
        cell.fill = fillNode->AddComponent<Image>(kPlate);
        cell.fill->SetCornerRadius(kCorner - kRing);
        cell.fill->SetRaycastTarget(false);
        cellNode->AddComponent<Button>()->targetGraphic = cell.fill;
        const glm::vec2 middle{0.5f, 0.5f};
        cell.number = BoldLabel(*cellNode, "Number", middle, {0.0f, 46.0f}, kTextHeading, {},
                                kWhite, {size.x - 40.0f, 100.0f});
        cell.mark = Icon(*cellNode, "Mark", middle, {0.0f, -30.0f}, 40.0f, "", kWhite);
        cell.mark->GetNode().GetRect()->sizeDelta = {size.x - 40.0f, 56.0f};
        cell.caption = BoldLabel(*cellNode, "Caption", middle, {0.0f, -82.0f}, kTextCaption, {},
                                 kWhite, {size.x - 40.0f, 50.0f});
        return cell;
    };
    node->SetActive(false);
    return map;
}

ColorPanel* BuildColorPanel(Node& playPanel, const SceneSettings& settings) {
    // A sheet along the bottom, over the view buttons, that leaves the block
    // in view while it recolours it.
    Node* node = playPanel.CreateChild("ColorPanel");
    Stretch(*node);
    auto* safe = node->AddComponent<BannerSafeArea>();
    if (const auto ads = settings.raw.find("ads"); ads != settings.raw.end() && ads->is_object()) {
        safe->reserveBanner = ads->value("enableBanner", true);
    }
    auto* picker = node->AddComponent<ColorPanel>();
    constexpr float swatch = 144.0f;
    constexpr float spacing = 26.0f;
    constexpr float pad = 30.0f;
    constexpr float gridWidth = 5.0f * swatch + 4.0f * spacing;
    constexpr float height = 2.0f * swatch + spacing + 2.0f * pad;
    Node* sheet = node->CreateChild("Sheet");
    Place(*sheet, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
          {gridWidth + swatch + 3.0f * pad, height}, {0.5f, 0.0f});
    sheet->AddComponent<Image>(kCard)->SetCornerRadius(kCorner);
    picker->sheet = sheet;
    Node* grid = sheet->CreateChild("Buttons");
    Place(*grid, {0.0f, 0.5f}, {0.0f, 0.5f}, {pad, 0.0f}, {gridWidth, height - 2.0f * pad},
          {0.0f, 0.5f});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {swatch, swatch};
    layout->spacing = {spacing, spacing};
    layout->columns = 5;
    layout->alignment = {0.0f, 1.0f};
    picker->colorButtonsParent = grid;
    picker->colorButtonPrefab = [](Node& parent) {
        // A white frame around the theme's cube colour; the selected one
        // carries a check on a dark badge, which reads on every colour.
        Node* buttonNode = parent.CreateChild("ColorButton");
        buttonNode->AddRect().sizeDelta = {swatch, swatch};
        auto* frame = buttonNode->AddComponent<Image>(kWhite);
        frame->SetCornerRadius(40.0f);
        Node* fillNode = buttonNode->CreateChild("Fill");
        Place(*fillNode, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-16.0f, -16.0f});
        auto* image = fillNode->AddComponent<Image>(kWhite);
        image->SetCornerRadius(32.0f);
        image->SetRaycastTarget(false);
        auto* colorButton = buttonNode->AddComponent<ColorButton>();
        colorButton->image = image;
        auto* button = buttonNode->AddComponent<Button>(Call(colorButton, &ColorButton::OnTouch));
        button->targetGraphic = image;
        Node* mark = buttonNode->CreateChild("CheckMark");
        Place(*mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f});
        auto* badge = mark->AddComponent<Image>(kPlate);
        badge->SetCornerRadius(38.0f);
        badge->SetRaycastTarget(false);
        Icon(*mark, "Check", {0.5f, 0.5f}, {0.0f, 0.0f}, 40.0f, Icons::Check, kWhite);
        colorButton->checkMark = mark;
        return colorButton;
    };
    const float columnX = pad + gridWidth + pad + swatch * 0.5f;
    const glm::vec2 corner{0.0f, 0.5f};
    MadeButton random = MakeButton(
        *sheet, "RandomThemeButton", corner, {columnX, (swatch + spacing) * 0.5f}, {swatch, swatch},
        Icons::Random, Call(picker, &ColorPanel::OnClickRandom), kGhostOnCard, nullptr, true);
    Node* randomMark = random.button->GetNode().CreateChild("CheckMark");
    Place(*randomMark, {1.0f, 1.0f}, {1.0f, 1.0f}, {-26.0f, -26.0f}, {52.0f, 52.0f});
    auto* randomBadge = randomMark->AddComponent<Image>(kAccent);
    randomBadge->SetCornerRadius(26.0f);
    randomBadge->SetRaycastTarget(false);
    Icon(*randomMark, "Check", {0.5f, 0.5f}, {0.0f, 0.0f}, 30.0f, Icons::Check, kOnAccent);
    picker->randomCheckMark = randomMark;
    MakeButton(*sheet, "CloseThemesButton", corner, {columnX, -(swatch + spacing) * 0.5f},
               {swatch, swatch}, Icons::Close, Call(picker, &ColorPanel::OnClickClose),
               kGhostOnCard, nullptr, true);
    node->SetActive(false);
    return picker;
}

PlayPanel* BuildPlayPanel(Node& canvas, const SceneSettings& settings, InkTargets& ink) {
    Node* node = canvas.CreateChild("PlayPanel");
    Stretch(*node);
    auto* panel = node->AddComponent<PlayPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    panel->redColor = settings.redColor;

    struct Entry {
        const char* name;
        const char* icon;
        void (PlayPanel::*handler)();
    };
    // Along the top: settings and rating on the left (the rating button goes
    // once the player has rated, and the row closes up), home and replay on
    // the right, the score between them.
    const auto cluster = [&](const char* name, float side, std::initializer_list<Entry> entries) {
        Node* group = node->CreateChild(name);
        Place(*group, {side, 1.0f}, {side, 1.0f}, {side == 0.0f ? kEdge : -kEdge, -kEdge},
              {2.0f * kTarget + kGap, kTarget}, {side, 1.0f});
        auto* layout = group->AddComponent<GridLayout>();
        layout->cellSize = {kTarget, kTarget};
        layout->spacing = {kGap, 0.0f};
        layout->columns = 2;
        layout->alignment = {side, 1.0f};
        std::vector<Node*> made;
        for (const Entry& entry : entries) {
            made.push_back(&MakeButton(*group, entry.name, {0.0f, 1.0f}, {0.0f, 0.0f},
                                       {kTarget, kTarget}, entry.icon, Call(panel, entry.handler),
                                       kChip, &ink, true)
                                .button->GetNode());
        }
        return made;
    };
    panel->rateButton = cluster("LeftButtons", 0.0f,
                                {{"SettingButton", Icons::Settings, &PlayPanel::OnClickSetting},
                                 {"RateButton", Icons::Star, &PlayPanel::OnClickRate}})[1];
    cluster("RightButtons", 1.0f,
            {{"HomeButton", Icons::Home, &PlayPanel::OnClickHome},
             {"ReplayButton", Icons::Replay, &PlayPanel::OnClickReload}});
    ink.texts.push_back(
        Icon(*node, "Trophy", {0.5f, 1.0f}, {0.0f, -kEdge - 30.0f}, 44.0f, Icons::Trophy, kWhite));
    panel->totalScoreTxt = BoldLabel(*node, "TotalScore", {0.5f, 1.0f}, {0.0f, -kEdge - 112.0f},
                                     72.0f, {}, kWhite, {270.0f, 88.0f});
    ink.texts.push_back(panel->totalScoreTxt);
    panel->levelText = BoldLabel(*node, "Level", {0.5f, 1.0f}, {0.0f, -264.0f}, kTextHeading, {},
                                 kWhite, {1000.0f, 100.0f});
    ink.texts.push_back(panel->levelText);
    Text* comingSoon = BoldLabel(*node, "ComingSoon", {0.5f, 1.0f}, {0.0f, -346.0f}, kTextCaption,
                                 kComingSoon, kWhite, {1000.0f, 56.0f});
    ink.texts.push_back(comingSoon);
    panel->levelComingSoon = &comingSoon->GetNode();
    // The errors left, with the add button beside them: the label pops to
    // 1.5 times its size, so the button stands clear of its popped width.
    panel->invalidMoveLimitText =
        StatusPlate(*node, "ErrorLimit", {-80.0f, -484.0f}, panel->invalidMoveLimitWarning);
    MakeButton(*node, "AddErrorsButton", {0.5f, 1.0f}, {442.0f, -484.0f}, {kTarget, kTarget},
               Icons::Plus, Call(panel, &PlayPanel::OnClickAddInvalidMoveLimit),
               kPrimaryOnBackground, &ink, true);
    panel->timeText = StatusPlate(*node, "Time", {-80.0f, -648.0f}, panel->timeWarning);
    // The hint between the replay button and the add button, beside the
    // level's name (lower, the theme picker's sheet would cover it on a
    // landscape window); a video mark on its corner once the next hint takes
    // a video.
    MadeButton hint = MakeButton(
        *node, "HintButton", {0.5f, 1.0f}, {442.0f, -300.0f}, {kTarget, kTarget}, Icons::Hint,
        Call(panel, &PlayPanel::OnClickHint), kPrimaryOnBackground, &ink, true);
    panel->hintButton = &hint.button->GetNode();
    Node* videoMark = panel->hintButton->CreateChild("VideoMark");
    Place(*videoMark, {1.0f, 1.0f}, {1.0f, 1.0f}, {-32.0f, -32.0f}, {56.0f, 56.0f});
    auto* videoBadge = videoMark->AddComponent<Image>(kPlate);
    videoBadge->SetCornerRadius(28.0f);
    videoBadge->SetRaycastTarget(false);
    Icon(*videoMark, "Video", {0.5f, 0.5f}, {0.0f, 0.0f}, 28.0f, Icons::Video, kWhite);
    panel->hintVideoMark = videoMark;
    videoMark->SetActive(false);

    // The view buttons, in a row along the bottom, above the banner.
    Node& bottom = SafeArea(*node, settings);
    const Entry row[] = {{"DarkBgButton", Icons::Moon, &PlayPanel::OnClickDarkBg},
                         {"ZoomInButton", Icons::ZoomIn, &PlayPanel::OnClickZoonIn},
                         {"ZoomOutButton", Icons::ZoomOut, &PlayPanel::OnClickZoomOut},
                         {"ResetButton", Icons::ResetView, &PlayPanel::OnClickResetTransform},
                         {"ThemeButton", Icons::Palette, &PlayPanel::OnClickShowColorPanel}};
    const float step = kTarget + 36.0f;
    float x = -step * 2.0f;
    for (const Entry& entry : row) {
        MakeButton(bottom, entry.name, {0.5f, 0.0f}, {x, kTarget * 0.5f}, {kTarget, kTarget},
                   entry.icon, Call(panel, entry.handler), kChip, &ink, true);
        x += step;
    }
    panel->colorPanel = BuildColorPanel(*node, settings);
    return panel;
}

EndPanel* BuildEndPanel(Node& canvas, const SceneSettings& settings) {
    Node* node = canvas.CreateChild("EndPanel");
    Stretch(*node);
    Screen(*node, "Shade")->AddComponent<Image>(kEndShade);
    auto* panel = node->AddComponent<EndPanel>();
    panel->canvasGroup = node->AddComponent<GroupAlpha>();
    // The effects sit behind the card and start hidden.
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

    // The result card: the title, the level, the score large, the rating on
    // its pill, the totals, and the buttons.
    Node& safe = SafeArea(*node, settings);
    Node* card = safe.CreateChild("Card");
    Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1000.0f});
    card->AddComponent<Image>(kCard)->SetCornerRadius(kCorner);
    const glm::vec2 top{0.5f, 1.0f};
    panel->titleText =
        BoldLabel(*card, "Title", top, {0.0f, -118.0f}, kTextTitle, {}, kWhite, {880.0f, 140.0f});
    panel->levelText =
        Label(*card, "Level", top, {0.0f, -226.0f}, kTextBody, {}, kSoftText, {880.0f, 66.0f});
    panel->scoreText =
        BoldLabel(*card, "Score", top, {0.0f, -360.0f}, kTextHero, {}, kAccent, {880.0f, 156.0f});
    Node* pill = card->CreateChild("RatingPill");
    Place(*pill, top, top, {0.0f, -512.0f}, {760.0f, 108.0f});
    auto* pillImage = pill->AddComponent<Image>(kAccent);
    pillImage->SetCornerRadius(54.0f);
    pillImage->SetRaycastTarget(false);
    panel->scoreRatingText = BoldLabel(*pill, "Rating", {0.5f, 0.5f}, {0.0f, 0.0f}, kTextButton, {},
                                       kOnAccent, {700.0f, 96.0f});
    panel->totalScoreText =
        Label(*card, "TotalScore", top, {0.0f, -628.0f}, kTextBody, {}, kWhite, {880.0f, 66.0f});
    panel->highScoreText =
        Label(*card, "HighScore", top, {0.0f, -698.0f}, kTextBody, {}, kWhite, {880.0f, 66.0f});
    const float buttonsY = kPad + 84.0f;
    MadeButton home =
        MakeButton(*card, "HomeButton", {0.5f, 0.0f}, {-318.0f, buttonsY}, {168.0f, 168.0f},
                   Icons::Home, Call(panel, &EndPanel::OnClickHome), kGhostOnCard, nullptr, true);
    (void)home;
    MadeButton next =
        MakeButton(*card, "NextButton", {0.5f, 0.0f}, {102.0f, buttonsY}, {600.0f, 168.0f}, "",
                   Call(panel, &EndPanel::OnClickNext), kPrimaryOnCard, nullptr);
    next.caption->SetFontSize(kTextHeading);
    next.caption->SetMinFontSize(kTextHeading * kShrinkLimit);
    Pulse(next.button->GetNode());
    panel->nextButtonText = next.caption;
    return panel;
}

BlinkMessage* BuildBlinkMessage(Node& canvas, InkTargets& ink) {
    // A ribbon in the middle of the screen; the end panel's card opens over it.
    Node* node = canvas.CreateChild("BlinkMessage");
    Place(*node, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {960.0f, 220.0f});
    auto* ribbon = node->AddComponent<Image>(kPlate);
    ribbon->SetCornerRadius(kCorner);
    ribbon->SetRaycastTarget(false);
    ink.rings.push_back(ribbon);
    Node* inside = node->CreateChild("Inside");
    Place(*inside, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * kRing, -2.0f * kRing});
    auto* fill = inside->AddComponent<Image>(kPlate);
    fill->SetCornerRadius(kCorner - kRing);
    fill->SetRaycastTarget(false);
    auto* blink = node->AddComponent<BlinkMessage>();
    blink->canvasGroup = node->AddComponent<GroupAlpha>();
    blink->text = BoldLabel(*node, "Message", {0.5f, 0.5f}, {0.0f, 0.0f}, kTextTitle, {}, kWhite,
                            {900.0f, 180.0f});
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

    // The UI, drawn in this order: background, receiver, the tutorial's hand,
    // panels, message, end panel.
    Node* canvasNode = scene.CreateRoot("Canvas");
    Stretch(*canvasNode);
    auto* canvas = canvasNode->AddComponent<Canvas>(settings.referenceResolution, settings.match);
    AddCanvasCamera(*scene.CreateRoot("UICamera"), *canvas);
    // The block keeps the design's width on narrower screens (the camera's
    // view is as tall as the screen), and its size on wider ones.
    auto* blockFit = cubeRoot->AddComponent<ScaleByScreenWidth>();
    blockFit->canvasScaler = canvas;
    blockFit->minScale = 0.5f;
    blockFit->maxScale = 1.0f;

    auto* background = Stretch(*canvasNode->CreateChild("Background")).AddComponent<Image>();
    background->SetRaycastTarget(false);  // presses go through to the board
    auto* touch = Stretch(*canvasNode->CreateChild("TouchHandler")).AddComponent<TouchHandler>();
    InkTargets ink;
    Node* hand = canvasNode->CreateChild("TutorialHand");
    Place(*hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f}, {0.3f, 1.0f});
    // A pointing hand from the icon font, its fingertip at the rect's top,
    // outlined in the opposite colour so that it reads on the block too;
    // under the panels, so that it never hides a control.
    Text* handIcon = Label(*hand, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, 150.0f, kHandIcon, kWhite,
                           {160.0f, 160.0f});
    handIcon->SetFont(IconFont());
    handIcon->SetOutline(kWhite, 9.0f);
    ink.texts.push_back(handIcon);
    ink.outlines.push_back(handIcon);
    hand->SetActive(false);
    StartPanel* startPanel = BuildStartPanel(*canvasNode, settings, ink);
    LevelMapPanel* levelMap = BuildLevelMap(*canvasNode, settings, ink, *startPanel);
    PlayPanel* playPanel = BuildPlayPanel(*canvasNode, settings, ink);
    BlinkMessage* blink = BuildBlinkMessage(*canvasNode, ink);
    EndPanel* endPanel = BuildEndPanel(*canvasNode, settings);

    auto* themeInk = canvasNode->AddComponent<ThemeInk>();
    themeInk->background = background;
    themeInk->texts = std::move(ink.texts);
    themeInk->rings = std::move(ink.rings);
    themeInk->outlines = std::move(ink.outlines);
    levelMap->ink = themeInk;
    levelMap->background = background;

    auto* hints = scene.CreateRoot("HintManager")->AddComponent<HintManager>();
    hints->onHintsChanged = Call(playPanel, &PlayPanel::UpdateHintButton);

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
