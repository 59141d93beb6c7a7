#include "platform/Preferences.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr std::string_view kFormatKey = "format";
constexpr std::string_view kValuesKey = "values";
constexpr int kFormat = 1;
constexpr std::string_view kCorruptSuffix = ".corrupt";

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    Save();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    Save();
}

std::string Preferences::Serialize(const std::map<std::string, int, std::less<>>& values) {
    nlohmann::json record;
    record[std::string(kFormatKey)] = kFormat;
    record[std::string(kValuesKey)] = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        record[std::string(kValuesKey)][key] = value;
    }
    return record.dump(2) + "\n";
}

bool Preferences::Parse(std::string_view text, std::map<std::string, int, std::less<>>& values,
                        std::string& error) {
    nlohmann::json record;
    try {
        record = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
        return false;
    }
    if (!record.is_object()) {
        error = "the record is not a JSON object";
        return false;
    }
    const auto found = record.find(kValuesKey);
    if (found == record.end() || !found->is_object()) {
        error = "the record has no \"values\" object";
        return false;
    }
    std::map<std::string, int, std::less<>> parsed;
    for (const auto& [key, value] : found->items()) {
        if (!value.is_number_integer()) {
            error = "the value of \"" + key + "\" is not an integer";
            return false;
        }
        const auto number = value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            error = "the value of \"" + key + "\" is out of range";
            return false;
        }
        parsed.emplace(key, static_cast<int>(number));
    }
    values = std::move(parsed);
    return true;
}

void Preferences::Load() {
    std::error_code fsError;
    if (!std::filesystem::exists(file_, fsError)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Preferences file " + file_.string() + " could not be read; using defaults");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), values_, error)) {
        SetAside(error);
    }
}

void Preferences::SetAside(const std::string& reason) const {
    std::filesystem::path aside = file_;
    aside += kCorruptSuffix;
    std::error_code fsError;
    std::filesystem::rename(file_, aside, fsError);
    Log::Error("Preferences file " + file_.string() + " is damaged (" + reason + "); " +
               (fsError ? "it could not be set aside" : "set aside as " + aside.string()) +
               "; using defaults");
}

void Preferences::Save() const {
    const WriteResult result = WriteFileAtomically(file_, Serialize(values_));
    if (!result.ok) {
        Log::Error("Preferences could not be saved: " + result.error);
    }
}

}  // namespace cubefly
