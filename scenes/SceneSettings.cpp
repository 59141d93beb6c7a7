#include "scenes/SceneSettings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace cubefly {

namespace {

using nlohmann::json;

Color ColorField(const json& value, const char* what) {
    if (!value.is_string()) {
        throw std::runtime_error(std::string(what) + " must be a colour text such as \"#A0C4FF\"");
    }
    const auto color = ParseHexColor(value.get<std::string>());
    if (!color) {
        throw std::runtime_error(std::string(what) + " is not a colour: " + value.get<std::string>());
    }
    return *color;
}

template <class T>
void Read(const json& object, const char* key, T& field) {
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) {
        field = it->get<T>();
    }
}

SceneSettings FromJson(const json& root) {
    if (!root.is_object()) {
        throw std::runtime_error("the settings are not a JSON object");
    }
    SceneSettings settings;
    settings.raw = root;
    Read(root, "packageId", settings.packageId);
    Read(root, "version", settings.version);
    if (const auto it = root.find("referenceResolution"); it != root.end()) {
        const auto size = it->get<std::vector<float>>();
        if (size.size() != 2 || size[0] <= 0.0f || size[1] <= 0.0f) {
            throw std::runtime_error("referenceResolution must be two positive numbers");
        }
        settings.referenceResolution = {size[0], size[1]};
    }
    Read(root, "match", settings.match);
    Read(root, "cameraFieldOfView", settings.cameraFieldOfView);
    Read(root, "cameraDistance", settings.cameraDistance);
    Read(root, "configUrl", settings.configUrl);
    Read(root, "analyticsDependencyStatus", settings.analyticsDependencyStatus);
    Read(root, "sounds", settings.sounds);
    Read(root, "musics", settings.musics);
    if (const auto it = root.find("redColor"); it != root.end()) {
        settings.redColor = ColorField(*it, "redColor");
    }
    if (const auto it = root.find("themes"); it != root.end()) {
        for (const auto& entry : *it) {
            Theme theme;
            Read(entry, "name", theme.name);
            for (const auto& color : entry.at("backgroundColors")) {
                theme.backgroundColors.push_back(ColorField(color, "a background colour"));
            }
            if (theme.backgroundColors.empty()) {
                throw std::runtime_error("theme " + theme.name + " has no background colour");
            }
            theme.cubeColor = ColorField(entry.at("cubeColor"), "a cube colour");
            settings.themes.push_back(std::move(theme));
        }
    }
    return settings;
}

std::optional<json> ParseJson(std::string_view text, const std::string& origin) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        Log::Error("Scene settings " + origin + " are not JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [ptr, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (text.size() == 7) {
        value = (value << 8) | 0xFFu;
    }
    const auto channel = [value](int shift) {
        return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
    };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

std::optional<SceneSettings> SceneSettings::Parse(std::string_view text, std::string& error) {
    try {
        return FromJson(json::parse(text));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<SceneSettings> SceneSettings::Load(const Resources& resources,
                                                 const std::filesystem::path& overrideFile) {
    const auto shipped = resources.ReadText(kResource);
    if (!shipped) {
        Log::Error(std::string("Scene settings ") + kResource + " are missing");
        return std::nullopt;
    }
    auto root = ParseJson(*shipped, kResource);
    if (!root) {
        return std::nullopt;
    }
    if (!overrideFile.empty()) {
        std::ifstream in(overrideFile, std::ios::binary);
        if (!in) {
            Log::Error("Settings file " + overrideFile.string() + " cannot be read");
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const auto replacement = ParseJson(text.str(), overrideFile.string());
        if (!replacement) {
            return std::nullopt;
        }
        if (!replacement->is_object()) {
            Log::Error("Settings file " + overrideFile.string() + " is not a JSON object");
            return std::nullopt;
        }
        for (const auto& [key, value] : replacement->items()) {
            (*root)[key] = value;  // key by key
        }
    }
    try {
        return FromJson(*root);
    } catch (const std::exception& e) {
        Log::Error(std::string("Scene settings do not fit: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace cubefly
