// The summary of a level set per band of ten levels, as a Markdown table:
// block sizes, cube counts, the share of cubes free at the start and the
// longest chains. Levels/README.md carries it between two markers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/LevelSetCheck.h"

namespace cubefly {

class LevelReport {
public:
    static constexpr std::string_view kBegin = "<!-- level report: begin -->";
    static constexpr std::string_view kEnd = "<!-- level report: end -->";

    static std::string Table(const LevelSetCheckResult& result);

    // `document` with the text between the markers replaced by `table`; nothing
    // when the document lacks the markers.
    static std::optional<std::string> Replace(std::string_view document, std::string_view table);
};

}  // namespace cubefly
