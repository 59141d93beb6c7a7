/*
 * Resolves the three per-store catalogue addresses from the scene settings and builds the
 * cross-promotion nodes that use them. At boot, the settings are read into plain strings and
 * copied onto a manager component on its own root node; a failed read is logged and leaves that
 * manager unconfigured. The icon is built separately under the start panel and takes nothing from
 * the settings here. Both halves share the icon's size constant, so the manager's icon side
 * matches the rectangle on screen.
 */
#include "scenes/CrossPromotionScene.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "crosspromotion/CrossPromotionIcon.h"
#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/UIRect.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "scenes/SceneSettings.h"

namespace cubefly {

namespace {

constexpr const char* kSettingsErrorLog = "Cross-promotion settings do not fit: ";
constexpr const char* kManagerNode = "CrossPromotionManager";
// BuildStartPanel finds the icon and its caption by these literal names to restyle them; after a
// rename here alone it would skip that step silently.
constexpr const char* kIconNode = "CrossPromotionIcon";
constexpr float kIconSize = 200.0f;
constexpr float kIconMargin = 50.0f;
constexpr float kIconCorner = 44.0f;
constexpr const char* kCaptionNode = "Caption";
constexpr const char* kCaption = "MORE GAMES";
constexpr float kCaptionFontSize = 34.0f;
constexpr float kCaptionHeight = 50.0f;

std::string Expand(std::string text, const std::string& resources) {
    const std::string token = CrossPromotionSettings::kResourcesToken;
    // The search resumes after the inserted text, so a root path that itself contains the token is
    // not expanded again and the loop ends.
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + resources.size())) {
        text.replace(at, token.size(), resources);
    }
    return text;
}

// Adds a slash only where the host lacks one: "h" and "h/" with path "p" both give "h/p". An empty
// host gives an empty address rather than a bare path, and the early return also keeps back() off
// an empty string.
std::string Joined(const std::string& host, const char* path) {
    if (host.empty()) {
        return {};
    }
    return host.back() == '/' ? host + path : host + "/" + path;
}

}  // namespace

// Missing settings are not an error: a root that is no object, or an absent or null key, yields
// empty addresses. Only a wrongly typed value gives nullopt, and only then is error written.
std::optional<CrossPromotionSettings> CrossPromotionSettings::Read(
    const nlohmann::json& root, const std::filesystem::path& resourceRoot, std::string& error) {
    try {
        CrossPromotionSettings settings;
        if (!root.is_object()) {
            return settings;
        }
        const auto object = root.find(kKey);
        if (object == root.end() || object->is_null()) {
            return settings;
        }
        if (!object->is_object()) {
            error = std::string(kKey) + " must be an object";
            return std::nullopt;
        }
        // A null value counts as absent, so the caller falls back to the host. A wrong type
        // throws, and the catch below turns that into the error text.
        const auto text = [&](const char* key) {
            const auto found = object->find(key);
            if (found == object->end() || found->is_null()) {
                return std::optional<std::string>();
            }
            if (!found->is_string()) {
                throw std::runtime_error(std::string(key) + " must be a text");
            }
            return std::optional<std::string>(found->get<std::string>());
        };
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(resourceRoot, ignored);
        // Normalised without touching the disk, and with forward slashes, as a file URL needs.
        const std::string resources =
            CrossPromotionManager::FileUrl(absolute.lexically_normal().generic_string());
        const std::string host = text("contentHost").value_or("");
        settings.androidConfig = Expand(
            text("androidConfig").value_or(Joined(host, CrossPromotionManager::kAndroidConfigPath)),
            resources);
        settings.iOSConfig =
            Expand(text("iOSConfig").value_or(Joined(host, CrossPromotionManager::kIosConfigPath)),
                   resources);
        settings.amazonConfig = Expand(
            text("amazonConfig").value_or(Joined(host, CrossPromotionManager::kAmazonConfigPath)),
            resources);
        return settings;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

void AddCrossPromotionManager(Scene& boot, const SceneSettings& sceneSettings) {
    auto* manager = boot.CreateRoot(kManagerNode)->AddComponent<CrossPromotionManager>();
    std::string error;
    const auto settings = CrossPromotionSettings::Read(
        sceneSettings.raw, boot.GetEngine().Context().Res().Root(), error);
    // The component already exists here, so a failed read leaves its fields at their own defaults,
    // iconSide included.
    if (!settings) {
        Log::Error(kSettingsErrorLog + error);
        return;
    }
    manager->androidConfig = settings->androidConfig;
    manager->iOSConfig = settings->iOSConfig;
    manager->amazonConfig = settings->amazonConfig;
    manager->iconSide =
        static_cast<int>(kIconSize);  // canvas units are pixels at the reference size
}

void AddCrossPromotionIcon(Node& startPanel) {
    // Wired before the icon wakes, also when the panel is live already.
    const Engine::ActivationBatch batch(startPanel.GetEngine());
    Node* node = startPanel.CreateChild(kIconNode);
    UIRect& rect = node->AddRect();
    rect.anchorMin = {1.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {1.0f, 1.0f};
    // Anchors and pivot share the top right corner, so the offset is negative: the icon spans 50
    // to 250 units from both edges. BuildStartPanel later replaces this position but keeps the
    // size.
    rect.anchoredPosition = {-kIconMargin, -kIconMargin};
    rect.sizeDelta = {kIconSize, kIconSize};
    node->AddComponent<GroupAlpha>();
    auto* image = node->AddComponent<Image>();
    image->SetCornerRadius(kIconCorner);
    auto* icon = node->AddComponent<CrossPromotionIcon>();
    icon->icon = image;
    // The callback holds a weak reference, so a press after the icon component is gone does
    // nothing.
    const Weak<CrossPromotionIcon> target(icon);
    auto* button = node->AddComponent<Button>([target] {
        if (CrossPromotionIcon* alive = target.Get()) {
            alive->ClickIcon();
        }
    });
    button->targetGraphic = image;
    // A caption under the icon, faded with it.
    Node* caption = node->CreateChild(kCaptionNode);
    UIRect& captionRect = caption->AddRect();
    captionRect.anchorMin = {0.5f, 0.0f};
    captionRect.anchorMax = {0.5f, 0.0f};
    // Half the height plus a gap of 6 gives -31, which puts a centre-pivoted caption just below
    // the icon.
    captionRect.anchoredPosition = {0.0f, -kCaptionHeight * 0.5f - 6.0f};
    captionRect.sizeDelta = {kIconSize + 2.0f * kIconMargin, kCaptionHeight};
    caption->AddComponent<Text>(kCaption, kCaptionFontSize, Color(1.0f, 1.0f, 1.0f, 0.9f));
}

}  // namespace cubefly
