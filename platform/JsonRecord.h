// Plain records read from and written to JSON through nlohmann-json. Reading is
// lenient in the usual way of record serializers: keys the record lacks are
// ignored, a missing (or null) key leaves its field as it was. A value of the
// wrong type, or an integer out of the field's range, is a failure, reported
// with a message that names the key.
//
//     void from_json(const nlohmann::json& j, Settings& s) {
//         JsonRecord::Read(j, "name", s.name);
//         JsonRecord::Read(j, "count", s.count);
//     }
//     auto parsed = JsonRecord::Parse<Settings>(text);
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cubefly {

// A field of a record that holds a value it cannot take.
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct JsonParse {
    enum class Status {
        Record,  // the text held a record
        None,    // the text was empty, blank or null: no record, and no failure
        Failed,  // the text is not a record of this type; `error` says why
    };

    Status status = Status::None;
    std::optional<T> record;
    std::string error;
};

class JsonRecord {
public:
    JsonRecord() = delete;

    template <class T>
    static JsonParse<T> Parse(std::string_view text) {
        JsonParse<T> result;
        if (IsBlank(text)) {
            return result;
        }
        try {
            const nlohmann::json document = nlohmann::json::parse(text);
            if (document.is_null()) {
                return result;
            }
            if (!document.is_object()) {
                std::string message = "JSON must be an object, but is ";
                message.append(document.type_name());
                throw JsonFieldError(message);
            }
            T record{};
            from_json(document, record);
            result.status = JsonParse<T>::Status::Record;
            result.record = std::move(record);
        } catch (const nlohmann::json::exception& e) {
            result.status = JsonParse<T>::Status::Failed;
            result.error = e.what();
        } catch (const JsonFieldError& e) {
            result.status = JsonParse<T>::Status::Failed;
            result.error = e.what();
        }
        return result;
    }

    // Containers nested deeper than this are refused by ParseDocument: our files
    // are shallow, and a deeply nested value is copied and compared by recursion.
    static constexpr int kMaxDepth = 64;

    // A whole JSON text, for readers that take the document apart themselves.
    // Text that is not JSON throws nlohmann's parse_error; nesting deeper than
    // kMaxDepth, and a number that no double holds (naming the key it sits
    // under), throw JsonFieldError.
    static nlohmann::json ParseDocument(std::string_view text) {
        CheckDepth(text);
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::out_of_range& e) {
            // While parsing, only a number too large for a double is out of range;
            // the message quotes its text.
            const std::string_view what = e.what();
            const size_t open = what.find('\'');
            const size_t close = what.rfind('\'');
            std::string message = Subject(KeyAtFailure(text));
            message.append(" is out of range: ")
                .append(open != close ? what.substr(open + 1, close - open - 1) : what);
            throw JsonFieldError(message);
        }
    }

    // Reads one member into `out` (see the header's rules).
    template <class T>
    static void Read(const nlohmann::json& object, std::string_view key, T& out) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return;
        }
        ReadValue(*found, key, out);
    }

    static bool IsBlank(std::string_view text) {
        return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
    }

private:
    static void ReadValue(const nlohmann::json& value, std::string_view key, std::string& out) {
        if (!value.is_string()) {
            throw Mismatch(key, "a string", value);
        }
        out = value.get_ref<const std::string&>();
    }

    static void ReadValue(const nlohmann::json& value, std::string_view key, bool& out) {
        if (!value.is_boolean()) {
            throw Mismatch(key, "a boolean", value);
        }
        out = value.get<bool>();
    }

    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    static void ReadValue(const nlohmann::json& value, std::string_view key, T& out) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                throw OutOfRange(key, value);
            }
            out = static_cast<T>(number);
        } else if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0) {
                    throw OutOfRange(key, value);
                }
            } else if (number < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                       number > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                throw OutOfRange(key, value);
            }
            out = static_cast<T>(number);
        } else {
            throw Mismatch(key, "an integer", value);
        }
    }

    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    static void ReadValue(const nlohmann::json& value, std::string_view key, T& out) {
        if (!value.is_number()) {
            throw Mismatch(key, "a number", value);
        }
        out = value.get<T>();
    }

    // Nested records and lists of them.
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    static void ReadValue(const nlohmann::json& value, std::string_view key, T& out) {
        if (!value.is_object()) {
            throw Mismatch(key, "an object", value);
        }
        from_json(value, out);
    }

    template <class T>
    static void ReadValue(const nlohmann::json& value, std::string_view key, std::vector<T>& out) {
        if (!value.is_array()) {
            throw Mismatch(key, "an array", value);
        }
        std::vector<T> items;
        items.reserve(value.size());
        for (const auto& item : value) {
            T element{};
            ReadValue(item, key, element);
            items.push_back(std::move(element));
        }
        out = std::move(items);
    }

    // (Built by appending: GCC 12 misreads the chained operator+ form, -Wrestrict.)
    static JsonFieldError Mismatch(std::string_view key, const char* expected,
                                   const nlohmann::json& value) {
        std::string message = Quoted(key);
        message.append(" must be ").append(expected).append(", but is ").append(value.type_name());
        return JsonFieldError(message);
    }

    static JsonFieldError OutOfRange(std::string_view key, const nlohmann::json& value) {
        std::string message = Quoted(key);
        message.append(" is out of range: ").append(value.dump());
        return JsonFieldError(message);
    }

    // A scan for brackets outside strings, before any parsing: cheap, and it
    // stops a deep text before nlohmann builds it.
    static void CheckDepth(std::string_view text) {
        int depth = 0;
        bool inString = false;
        bool escaped = false;
        for (const char c : text) {
            if (inString) {
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    escaped = true;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > kMaxDepth) {
                    std::string message = "the text nests deeper than ";
                    message.append(std::to_string(kMaxDepth)).append(" levels");
                    throw JsonFieldError(message);
                }
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
    }

    // The last key read before parsing `text` fails: the one the failing value
    // belongs to. Parses again, on the failure path only.
    static std::string KeyAtFailure(std::string_view text) {
        std::string key;
        const nlohmann::json::parser_callback_t watch =
            [&key](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                if (event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
                    key = parsed.get<std::string>();
                }
                return true;
            };
        try {
            const nlohmann::json partial = nlohmann::json::parse(text, watch);
        } catch (const nlohmann::json::exception&) {
        }
        return key;
    }

    static std::string Subject(std::string_view key) {
        return key.empty() ? std::string("a value") : Quoted(key);
    }

    static std::string Quoted(std::string_view key) {
        std::string quoted;
        quoted.reserve(key.size() + 2);
        quoted.push_back('"');
        quoted.append(key);
        quoted.push_back('"');
        return quoted;
    }
};

}  // namespace cubefly
