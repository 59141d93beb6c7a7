/*
 * Turns a text of points into a piecewise linear curve and back. Parse checks each point before
 * storing it and gives up at the first bad one, so a half-read curve is never returned. At relies
 * on the rising order that Parse enforces, both to find its segment and to divide by its width.
 */
#include "tools/DifficultyCurve.h"

#include <fmt/format.h>

#include <charconv>

namespace cubefly {

std::optional<DifficultyCurve> DifficultyCurve::Parse(std::string_view spec, std::string& error) {
    DifficultyCurve curve;
    size_t start = 0;
    // With <= a trailing comma still yields a last, empty point, which is rejected; so is an empty
    // spec.
    while (start <= spec.size()) {
        size_t end = spec.find(',', start);
        if (end == std::string_view::npos) {
            end = spec.size();
        }
        const std::string_view point = spec.substr(start, end - start);
        const size_t colon = point.find(':');
        int level = 0;
        double value = 0;
        // Comparing the end pointers rejects leftovers such as "1x:0". An empty number would pass
        // that comparison, hence the two length checks.
        const bool parsed =
            colon != std::string_view::npos &&
            std::from_chars(point.data(), point.data() + colon, level).ptr ==
                point.data() + colon &&
            std::from_chars(point.data() + colon + 1, point.data() + point.size(), value).ptr ==
                point.data() + point.size() &&
            colon > 0 && colon + 1 < point.size();
        if (!parsed) {
            error = fmt::format("\"{}\" is not a point level:difficulty", point);
            return std::nullopt;
        }
        if (level < 1 || value < 0 || value > 1) {
            error = fmt::format("\"{}\": the level must be 1 or more, the difficulty from 0 to 1",
                                point);
            return std::nullopt;
        }
        // Equal levels are refused too, as they would make a segment of zero width.
        if (!curve.points_.empty() && level <= curve.points_.back().first) {
            error = fmt::format("\"{}\": levels must rise from point to point", point);
            return std::nullopt;
        }
        curve.points_.emplace_back(level, value);
        start = end + 1;
    }
    return curve;
}

double DifficultyCurve::At(int level) const {
    if (points_.empty()) {
        return 0;
    }
    if (level <= points_.front().first) {
        return points_.front().second;
    }
    for (size_t i = 1; i < points_.size(); ++i) {
        const auto [l1, v1] = points_[i];
        if (level <= l1) {
            const auto [l0, v0] = points_[i - 1];
            // With points 10:0.12 and 30:0.3, level 20 gives 0.12 + 0.18 * 10 / 20 = 0.21.
            return v0 + (v1 - v0) * (level - l0) / (l1 - l0);
        }
    }
    return points_.back().second;
}

std::string DifficultyCurve::ToString() const {
    std::string text;
    for (const auto& [level, value] : points_) {
        if (!text.empty()) {
            text += ',';
        }
        text += fmt::format("{}:{}", level, value);
    }
    return text;
}

}  // namespace cubefly
