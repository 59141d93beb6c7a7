// The outcome of reading a level resource: the value, or the error that
// explains why there is none.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "game/LevelError.h"

namespace cubefly {

template <typename T>
class LevelResult {
public:
    LevelResult(T value) : value_(std::move(value)) {}
    LevelResult(LevelError error) : error_(std::move(error)) {}

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return IsOk(); }

    const T& Value() const {
        assert(value_);
        return *value_;
    }
    T& Value() {
        assert(value_);
        return *value_;
    }
    // Only meaningful when !IsOk().
    const LevelError& Error() const { return error_; }

private:
    std::optional<T> value_;
    LevelError error_;
};

}  // namespace cubefly
