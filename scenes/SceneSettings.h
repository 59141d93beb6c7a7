// What the scene editor would hold: the settings of the scenes' components,
// read from "assets/scene.json". A settings file of the host (QA, the headless
// driver) may replace any of its keys.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "game/Theme.h"

namespace cubefly {

class Resources;

struct SceneSettings {
    static constexpr const char* kResource = "assets/scene.json";

    std::string packageId = "com.cubefly.game";
    std::string version = CUBEFLY_VERSION;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float match = 0.0f;
    float cameraFieldOfView = 60.0f;
    float cameraDistance = 10.0f;
    std::string configUrl;
    std::string analyticsDependencyStatus = "Available";
    std::vector<std::string> sounds;
    std::vector<std::string> musics;
    Color redColor{0.93f, 0.26f, 0.23f, 1.0f};
    std::vector<Theme> themes;
    // The whole settings object after the host's replacements, for the parts
    // that read their own keys (advertising, cross-promotion).
    nlohmann::json raw = nlohmann::json::object();

    // The shipped settings, with the keys of overrideFile (when given) in
    // place of theirs. Nothing when a file is missing or malformed: logged,
    // and the same text in error when given.
    static std::optional<SceneSettings> Load(const Resources& resources,
                                             const std::filesystem::path& overrideFile = {},
                                             std::string* error = nullptr);
    // From JSON text; nothing and an explanation when it does not fit.
    static std::optional<SceneSettings> Parse(std::string_view json, std::string& error);
};

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace cubefly
