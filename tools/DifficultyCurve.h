// The difficulty of each level of a generated set, from 0 (first lessons) to
// 1 (the hardest): straight lines between points "level:difficulty".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cubefly {

class DifficultyCurve {
public:
    // The shipped set's curve.
    static constexpr std::string_view kDefault = "1:0,10:0.12,30:0.3,100:0.6,180:0.95,200:1";

    // Points "level:value" separated by commas, levels rising, values in [0, 1].
    // On a bad spec, `error` says why and nothing is returned.
    static std::optional<DifficultyCurve> Parse(std::string_view spec, std::string& error);

    // The difficulty of a level; before the first point and after the last
    // the curve stays level.
    double At(int level) const;

    std::string ToString() const;

private:
    std::vector<std::pair<int, double>> points_;
};

}  // namespace cubefly
