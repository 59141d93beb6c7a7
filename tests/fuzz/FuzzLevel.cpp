// The level reader on any text, as a level file or as "Levels/total": reading
// never fails other than with an error that says why; a level it accepts has
// its cubes inside the block, one to a cell, in creation order, and the writer's
// text of it reads back as the same level. The level tool's analysis takes
// every level the reader accepts.
#include <cstddef>
#include <cstdint>
#include <glm/vector_relational.hpp>

#include "game/LevelFormat.h"
#include "game/LevelText.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/LevelAnalysis.h"

namespace cubefly {
namespace {

bool SameCubes(const LevelData& a, const LevelData& b) {
    if (a.size != b.size || a.cubes.size() != b.cubes.size()) {
        return false;
    }
    for (size_t i = 0; i < a.cubes.size(); ++i) {
        if (a.cubes[i].cell != b.cubes[i].cell || a.cubes[i].angles != b.cubes[i].angles) {
            return false;
        }
    }
    return true;
}

void CheckLevel(std::string_view text, int level) {
    const auto read = LevelText::Parse(text, level, "fuzz");
    if (!read) {
        CUBEFLY_FUZZ_CHECK(!read.Error().detail.empty());
        CUBEFLY_FUZZ_CHECK(!read.Error().ToLogLine().empty());
        return;
    }
    const LevelData& data = read.Value();
    CUBEFLY_FUZZ_CHECK(data.size.x >= 0 && data.size.y >= 0 && data.size.z >= 0);
    CUBEFLY_FUZZ_CHECK(static_cast<long long>(data.cubes.size()) <= data.CellCount());
    int previous = -1;
    for (const LevelCube& cube : data.cubes) {
        CUBEFLY_FUZZ_CHECK(glm::all(glm::greaterThanEqual(cube.cell, glm::ivec3(0))));
        CUBEFLY_FUZZ_CHECK(glm::all(glm::lessThan(cube.cell, data.size)));
        const int index = data.CellIndex(cube.cell);
        CUBEFLY_FUZZ_CHECK(index > previous);
        previous = index;
    }

    const auto again = LevelText::Parse(LevelText::Write(data, level), level, "fuzz");
    CUBEFLY_FUZZ_CHECK(again.IsOk());
    CUBEFLY_FUZZ_CHECK(SameCubes(data, again.Value()));

    const LevelAnalysis analysis = LevelAnalysis::Of(data);
    CUBEFLY_FUZZ_CHECK(analysis.CubeCount() == static_cast<int>(data.cubes.size()));
    if (analysis.IsSolvable()) {
        CUBEFLY_FUZZ_CHECK(analysis.Order().size() == data.cubes.size());
        // The order plays through (cubes off the grid axes do not fly at all).
        if (analysis.OffAxis().empty()) {
            CUBEFLY_FUZZ_CHECK(!analysis.FirstBlockedInOrder(analysis.Order()).has_value());
        }
    } else {
        CUBEFLY_FUZZ_CHECK(!analysis.Cycle().empty());
    }
}

}  // namespace
}  // namespace cubefly

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    const std::string_view text = fuzz::Bytes(data, size);
    // Read as an early level and as one written with the angle exchange.
    CheckLevel(text, 1);
    CheckLevel(text, LevelFormat::kExchangeFromLevel);
    const auto total = LevelText::ParseTotal(text, "fuzz");
    CUBEFLY_FUZZ_CHECK(total ? total.Value() >= 0 : !total.Error().detail.empty());
    return 0;
}
