// The parameters of one showing of a popup: texts and callbacks by key, in
// the order they were added. A popup reads the keys it knows; a key it reads
// that is missing, or holds the other kind of value, is the caller's mistake:
// it is logged with the key and the popup's name, and the popup goes on with
// an empty value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Action.h"

namespace cubefly {

using PopupValue = std::variant<std::string, Action>;

class PopupParam {
public:
    static constexpr const char* kText = "text";
    static constexpr const char* kOnYes = "onYes";
    static constexpr const char* kOnNo = "onNo";
    static constexpr const char* kOnClose = "onClose";

    PopupParam() = default;
    PopupParam(std::initializer_list<std::pair<std::string, PopupValue>> entries);

    // Adds a key at the end, or replaces its value where it stands.
    void Set(std::string key, PopupValue value);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    bool IsEmpty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, PopupValue>>& Entries() const { return entries_; }

    // `reader` names the popup in the log line of a failed lookup.
    std::string GetText(std::string_view key, std::string_view reader) const;
    Action GetAction(std::string_view key, std::string_view reader) const;

private:
    const PopupValue* Find(std::string_view key) const;

    std::vector<std::pair<std::string, PopupValue>> entries_;
};

}  // namespace cubefly
