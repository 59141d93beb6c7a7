/*
 * Keeps the parameters as a list of pairs that is searched from the front by key. The typed
 * getters log a failed lookup and return an empty value, so a reader gets a result in every case.
 */
#include "screens/PopupParam.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr const char* kMissingKey = "Popup parameter missing: \"{}\" (read by {})";
constexpr const char* kWrongKind = "Popup parameter \"{}\" is not a {} (read by {})";

}  // namespace

PopupParam::PopupParam(std::initializer_list<std::pair<std::string, PopupValue>> entries) {
    for (const auto& [key, value] : entries) {
        // Goes through Set so that keys stay unique: for a key listed twice the later value wins,
        // in the earlier one's place.
        Set(key, value);
    }
}

void PopupParam::Set(std::string key, PopupValue value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

const PopupValue* PopupParam::Find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) {
            // Points into the vector, so it holds only until a Set adds an entry and may move the
            // storage.
            return &entry.second;
        }
    }
    return nullptr;
}

std::string PopupParam::GetText(std::string_view key, std::string_view reader) const {
    const PopupValue* value = Find(key);
    if (value == nullptr) {
        Log::Error(fmt::format(kMissingKey, key, reader));
        return {};
    }
    if (const auto* text = std::get_if<std::string>(value)) {
        return *text;
    }
    Log::Error(fmt::format(kWrongKind, key, "text", reader));
    return {};
}

Action PopupParam::GetAction(std::string_view key, std::string_view reader) const {
    const PopupValue* value = Find(key);
    if (value == nullptr) {
        Log::Error(fmt::format(kMissingKey, key, reader));
        return {};
    }
    // get_if gives null when the variant holds text, where std::get would throw.
    if (const auto* action = std::get_if<Action>(value)) {
        return *action;
    }
    Log::Error(fmt::format(kWrongKind, key, "callback", reader));
    return {};
}

}  // namespace cubefly
