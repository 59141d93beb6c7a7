/*
 * Turns settings JSON into a SceneSettings value, starting from the struct's defaults and
 * overwriting the fields whose keys are present. Load reads the shipped file, lays the host file's
 * keys over it when a path is given, and hands the merged object to FromJson; Parse sends a text
 * straight there. The helpers below FromJson's level report a bad value by throwing, and Load and
 * Parse turn that into an empty result with a message. Load also logs the problem, while Parse
 * only fills its error text.
 */
#include "scenes/SceneSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/FileRead.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace cubefly {

namespace {

using nlohmann::json;

// Both files are a page of settings; anything near these sizes is not one.
constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
// In these messages {0} is the file's origin and {1} the cause; kWithHostFile instead joins the
// two file names into one origin.
constexpr const char* kMissingLog = "Scene settings {0} are missing";
constexpr const char* kUnreadableLog = "Scene settings {0} cannot be read: {1}";
constexpr const char* kNotJsonLog = "Scene settings {0} are not JSON: {1}";
constexpr const char* kMisfitLog = "Scene settings {0} do not fit: {1}";
constexpr const char* kNotAnObjectLog = "Scene settings {0} are not a JSON object";
constexpr const char* kWithHostFile = "{0} with {1}";

// A setting that holds a value it cannot take; the message names the key.
std::runtime_error Misfit(std::string_view key, std::string_view what) {
    return std::runtime_error(fmt::format("{} {}", key, what));
}

// The parameter what names the setting in the message, since a colour may sit inside a theme where
// a key alone would say little.
Color ColorField(const json& value, const char* what) {
    if (!value.is_string()) {
        throw Misfit(what, "must be a colour text such as \"#A0C4FF\"");
    }
    const auto color = ParseHexColor(value.get<std::string>());
    if (!color) {
        throw Misfit(what, "is not a colour: " + value.get<std::string>());
    }
    return *color;
}

float FloatValue(const json& value, std::string_view key) {
    if (!value.is_number()) {
        throw Misfit(key, fmt::format("must be a number, but is {}", value.type_name()));
    }
    const double number = value.get<double>();
    // The comparison is negated so that NaN, which compares false with everything, is refused too.
    // A number such as 1e39 is a valid double but lies above the largest float, about 3.4e38, and
    // is refused before the cast.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        throw Misfit(key, "is out of range: " + value.dump());
    }
    return static_cast<float>(number);
}

std::string TextValue(const json& value, std::string_view key) {
    if (!value.is_string()) {
        throw Misfit(key, fmt::format("must be a text, but is {}", value.type_name()));
    }
    return value.get<std::string>();
}

// Read picks among these overloads by the type of the field, so a setting of a new type needs its
// own overload here.
void ReadValue(const json& value, std::string_view key, float& field) {
    field = FloatValue(value, key);
}

void ReadValue(const json& value, std::string_view key, std::string& field) {
    field = TextValue(value, key);
}

void ReadValue(const json& value, std::string_view key, std::vector<std::string>& field) {
    if (!value.is_array()) {
        throw Misfit(key, fmt::format("must be a list of texts, but is {}", value.type_name()));
    }
    // The list is built aside and moved in at the end, so an item that is not a text throws before
    // the field has changed.
    std::vector<std::string> texts;
    for (const auto& item : value) {
        texts.push_back(TextValue(item, key));
    }
    field = std::move(texts);
}

// Reads an optional key: when it is absent or null the field keeps its value, which in FromJson is
// the struct's default. A value of the wrong type throws.
template <class T>
void Read(const json& object, const char* key, T& field) {
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) {
        ReadValue(*it, key, field);
    }
}

SceneSettings FromJson(const json& root) {
    if (!root.is_object()) {
        throw std::runtime_error("the settings are not a JSON object");
    }
    SceneSettings settings;
    // The copy is taken of the whole object, so keys that are not read here survive for their own
    // readers.
    settings.raw = root;
    Read(root, "packageId", settings.packageId);
    Read(root, "version", settings.version);
    // Unlike the keys that go through Read, a null here is refused, because it is not an array of
    // two.
    if (const auto it = root.find("referenceResolution"); it != root.end()) {
        constexpr const char* kKey = "referenceResolution";
        if (!it->is_array() || it->size() != 2) {
            throw Misfit(kKey, "must be two positive numbers");
        }
        const glm::vec2 size{FloatValue((*it)[0], kKey), FloatValue((*it)[1], kKey)};
        // The check runs on the converted floats, so a positive number too small for a float, such
        // as 1e-50, has become 0 and is refused as well.
        if (size.x <= 0.0f || size.y <= 0.0f) {
            throw Misfit(kKey, "must be two positive numbers");
        }
        settings.referenceResolution = size;
    }
    Read(root, "match", settings.match);
    Read(root, "cameraFieldOfView", settings.cameraFieldOfView);
    Read(root, "cameraDistance", settings.cameraDistance);
    Read(root, "configUrl", settings.configUrl);
    Read(root, "analyticsDependencyStatus", settings.analyticsDependencyStatus);
    Read(root, "sounds", settings.sounds);
    Read(root, "musics", settings.musics);
    // A null colour is refused here too, since ColorField accepts only a text.
    if (const auto it = root.find("redColor"); it != root.end()) {
        settings.redColor = ColorField(*it, "redColor");
    }
    if (const auto it = root.find("themes"); it != root.end()) {
        if (!it->is_array()) {
            throw Misfit("themes",
                         fmt::format("must be a list of themes, but is {}", it->type_name()));
        }
        for (const auto& entry : *it) {
            if (!entry.is_object()) {
                throw Misfit("themes", fmt::format("must hold themes, not {}", entry.type_name()));
            }
            Theme theme;
            Read(entry, "name", theme.name);
            // The function at throws when the key is absent, which makes backgroundColors and
            // cubeColor mandatory, whereas a theme may go without a name. The thrown JSON
            // exception is a std::exception, so the callers of FromJson catch it.
            for (const auto& color : entry.at("backgroundColors")) {
                theme.backgroundColors.push_back(ColorField(color, "a background colour"));
            }
            // An empty list or a null runs the loop zero times and ends up here.
            if (theme.backgroundColors.empty()) {
                throw std::runtime_error("theme " + theme.name + " has no background colour");
            }
            theme.cubeColor = ColorField(entry.at("cubeColor"), "a cube colour");
            settings.themes.push_back(std::move(theme));
        }
    }
    return settings;
}

// Logs why the settings cannot be used, and hands the same text to the caller.
std::nullopt_t Refuse(const std::string& problem, std::string* error) {
    Log::Error(problem);
    if (error != nullptr) {
        *error = problem;
    }
    // The bare nullopt converts to whichever optional the caller returns, so settings, JSON and
    // file text share this one exit.
    return std::nullopt;
}

std::optional<json> ParseJson(std::string_view text, const std::string& origin,
                              std::string* error) {
    // Two kinds of failure are told apart: the JSON library's own exceptions are logged as text
    // that is not JSON, and a JsonFieldError as a document that does not fit.
    try {
        return JsonRecord::ParseDocument(text);
    } catch (const json::exception& e) {
        return Refuse(fmt::format(kNotJsonLog, origin, e.what()), error);
    } catch (const JsonFieldError& e) {
        return Refuse(fmt::format(kMisfitLog, origin, e.what()), error);
    }
}

// The text of a settings file, or nothing (logged).
std::optional<std::string> ReadSettingsFile(const FileReadResult& file, const std::string& origin,
                                            std::string* error) {
    switch (file.status) {
        case FileReadResult::Status::Ok:
            return file.text;
        case FileReadResult::Status::Missing:
            return Refuse(fmt::format(kMissingLog, origin), error);
        // Both cases carry their cause in file.error, so one message serves them.
        case FileReadResult::Status::TooLarge:
        case FileReadResult::Status::Failed:
            return Refuse(fmt::format(kUnreadableLog, origin, file.error), error);
    }
    // Reached only with a status outside the cases above.
    return std::nullopt;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    // The length counts the '#', so 7 means six digits and 9 means eight. Eight hex digits are 32
    // bits, which fill the value without overflow.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [ptr, error] =
        std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // Parsing stops at the first character that is not a hex digit without reporting an error, so
    // the end pointer is compared too: "#12345G" stops at the G and is refused.
    if (error != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (text.size() == 7) {
        // Six digits carry no alpha, so they move up one byte and get an opaque one: "#A0C4FF"
        // becomes 0xA0C4FFFF.
        value = (value << 8) | 0xFFu;
    }
    // Takes one byte and maps 0 to 255 onto 0 to 1. For 0xA0C4FFFF the shift by 24 gives 0xA0,
    // which is 160 / 255, about 0.63 for red.
    const auto channel = [value](int shift) {
        return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
    };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

std::optional<SceneSettings> SceneSettings::Parse(std::string_view text, std::string& error) {
    try {
        return FromJson(JsonRecord::ParseDocument(text));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<SceneSettings> SceneSettings::Load(const Resources& resources,
                                                 const std::filesystem::path& overrideFile,
                                                 std::string* error) {
    // The shipped file is needed even when a host file is given, because the host file only
    // replaces keys in it.
    const auto shipped =
        ReadSettingsFile(resources.Read(kResource, kMaxFileBytes), kResource, error);
    if (!shipped) {
        return std::nullopt;
    }
    auto root = ParseJson(*shipped, kResource, error);
    if (!root) {
        return std::nullopt;
    }
    std::string origin = kResource;
    if (!overrideFile.empty()) {
        const std::string hostFile = overrideFile.string();
        const auto text =
            ReadSettingsFile(ReadFileLimited(overrideFile, kMaxFileBytes), hostFile, error);
        if (!text) {
            return std::nullopt;
        }
        const auto replacement = ParseJson(*text, hostFile, error);
        if (!replacement) {
            return std::nullopt;
        }
        // Checked before the merge because the items of a list would otherwise be merged under the
        // keys "0", "1" and so on.
        if (!replacement->is_object()) {
            return Refuse(fmt::format(kNotAnObjectLog, hostFile), error);
        }
        // A key's value is replaced whole, not merged deeper: a host file with "themes" drops the
        // shipped list entirely. A host null for a key read through Read, such as "match", brings
        // back the struct's default.
        for (const auto& [key, value] : replacement->items()) {
            (*root)[key] = value;  // key by key
        }
        // A misfit may now come from either file, so the message names both.
        origin = fmt::format(kWithHostFile, kResource, hostFile);
    }
    try {
        return FromJson(*root);
    } catch (const std::exception& e) {
        return Refuse(fmt::format(kMisfitLog, origin, e.what()), error);
    }
}

}  // namespace cubefly
