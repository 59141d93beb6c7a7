#include "tools/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "tools/Arrow.h"
#include "tools/LevelAnalysis.h"
#include "tools/LevelShapes.h"
#include "tools/LevelSymmetry.h"

namespace cubefly {

namespace {

using glm::ivec3;

// Arrow sets tried per shape; the one nearest the level's aims is kept.
constexpr int kArrowTries = 6;
// Shapes tried per attempt before the best of them is taken anyway.
constexpr int kShapeTries = 12;
// Random mode draws from this level on, so every such level must be a real puzzle.
constexpr int kRandomModeFrom = 30;
constexpr int kFamilyRunLimit = 1;
constexpr int kSetAttemptLimit = 200;

// Closeness to the aims of the level's difficulty: the share of cubes free
// at the start, and a longest chain that grows with the block and the
// difficulty (about its extent at first, four times it at the top).
double Score(int cubes, int free, int chain, int extent, double difficulty) {
    const double share = static_cast<double>(free) / std::max(1, cubes);
    const double shareAim = LevelGenerator::FreeShareFor(difficulty);
    const double chainAim = std::max(2.0, (1.0 + 3.0 * difficulty) * extent);
    return -8.0 * std::fabs(share - shareAim) - 2.0 * std::fabs(chain - chainAim) / chainAim;
}

// The fewest cubes a level of this difficulty should hold.
int MinCubes(double difficulty) {
    return static_cast<int>(std::lround(4.0 + 76.0 * difficulty * difficulty));
}

// The most cubes: early levels stay small enough to read at a glance.
int MaxCubes(double difficulty) {
    return static_cast<int>(std::lround(6.0 + 80.0 * difficulty + 300.0 * difficulty * difficulty));
}

// What a level must reach to be played at random: a real puzzle, not a warm-up.
bool GoodEnough(int level, double difficulty, int cubes, int free, int chain) {
    if (cubes < MinCubes(difficulty)) {
        return false;
    }
    return level < kRandomModeFrom || (cubes >= 12 && free * 2 <= cubes && chain >= 4);
}

}  // namespace

LevelGenerator::LevelGenerator(uint64_t seed, DifficultyCurve curve)
    : seed_(seed), curve_(std::move(curve)) {}

int LevelGenerator::SizeFor(double difficulty) {
    return std::clamp(static_cast<int>(std::floor(2.0 + 5.0 * difficulty + 0.5)), 2, 7);
}

double LevelGenerator::FreeShareFor(double difficulty) {
    // Falls fast through the first levels, then slowly towards a fifth.
    return 0.2 + 0.6 * (1.0 - difficulty) * (1.0 - difficulty);
}

LevelData LevelGenerator::Tutorial() {
    LevelData data;
    data.size = {2, 2, 1};
    data.cubes = {
        {{0, 0, 0}, Arrow::Angles(Arrow::MinusX), 0},  // 0: points out, free
        {{0, 1, 0}, Arrow::Angles(Arrow::PlusX), 0},   // 1: waits for 3
        {{1, 0, 0}, Arrow::Angles(Arrow::MinusX), 0},  // 2: waits for 0
        {{1, 1, 0}, Arrow::Angles(Arrow::MinusY), 0},  // 3: waits for 2
    };
    return data;
}

LevelData LevelGenerator::Arrows(const Shape& shape, double hardness, RandomGenerator& random) {
    const std::vector<ivec3> cells = shape.Cells();
    const int count = static_cast<int>(cells.size());
    const ivec3 size = shape.Size();
    LevelData data;
    data.size = size;
    std::vector<int> grid(static_cast<size_t>(data.CellCount()), -1);
    for (int i = 0; i < count; ++i) {
        grid[static_cast<size_t>(data.CellIndex(cells[i]))] = i;
    }
    const auto inside = [&](const ivec3& p) {
        return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size.x && p.y < size.y && p.z < size.z;
    };

    // The cubes leave one by one. A cube may leave along a direction in which
    // no cube that is still there stands; the cubes that left before it and
    // lie on that ray are the ones that block it at the start. Its depth is
    // the length of the chain that ends with it.
    std::vector<char> present(count, 1);
    std::vector<int> depth(count, 0);
    std::vector<int> direction(count, -1);
    std::vector<uint8_t> clear(count, 0);
    std::vector<std::array<int, Arrow::kCount>> option(count);
    const auto refresh = [&](int cube) {
        clear[cube] = 0;
        for (int d = 0; d < Arrow::kCount; ++d) {
            const ivec3 step = Arrow::Step(d);
            int deepest = 0;
            bool open = true;
            for (ivec3 p = cells[cube] + step; inside(p); p += step) {
                const int other = grid[static_cast<size_t>(data.CellIndex(p))];
                if (other < 0) {
                    continue;
                }
                if (present[other]) {
                    open = false;
                    break;
                }
                deepest = std::max(deepest, depth[other]);
            }
            if (open) {
                clear[cube] |= static_cast<uint8_t>(1 << d);
                option[cube][d] = deepest + 1;
            }
        }
    };
    for (int i = 0; i < count; ++i) {
        refresh(i);
    }

    // Harder levels prefer the cubes and directions that make deep chains;
    // the easiest ones prefer directions that are free at the start.
    const double pickBias = 2.5 * hardness;
    const double aimBias = -2.0 + 5.0 * hardness;
    std::vector<double> pickWeight(static_cast<size_t>(count + 2));
    std::vector<double> aimWeight(static_cast<size_t>(count + 2));
    for (size_t k = 0; k < pickWeight.size(); ++k) {
        pickWeight[k] = std::exp(pickBias * std::min<double>(static_cast<double>(k), 12.0));
        aimWeight[k] = std::exp(aimBias * std::min<double>(static_cast<double>(k), 12.0));
    }

    std::vector<int> candidates;
    std::vector<double> weights;
    for (int left = 0; left < count; ++left) {
        candidates.clear();
        weights.clear();
        double total = 0;
        for (int i = 0; i < count; ++i) {
            if (!present[i] || clear[i] == 0) {
                continue;
            }
            int best = 0;
            for (int d = 0; d < Arrow::kCount; ++d) {
                if (clear[i] >> d & 1) {
                    best = std::max(best, option[i][d]);
                }
            }
            candidates.push_back(i);
            weights.push_back(pickWeight[static_cast<size_t>(best - 1)]);
            total += weights.back();
        }
        // Some cube on the rim of what is left can always leave outwards.
        double roll = random.Unit() * total;
        size_t pick = 0;
        while (pick + 1 < candidates.size() && roll >= weights[pick]) {
            roll -= weights[pick++];
        }
        const int cube = candidates[pick];

        double aimTotal = 0;
        std::array<double, Arrow::kCount> aim{};
        for (int d = 0; d < Arrow::kCount; ++d) {
            if (clear[cube] >> d & 1) {
                aim[d] = aimWeight[static_cast<size_t>(option[cube][d] - 1)];
                aimTotal += aim[d];
            }
        }
        double aimRoll = random.Unit() * aimTotal;
        int chosen = -1;
        for (int d = 0; d < Arrow::kCount; ++d) {
            if (aim[d] <= 0) {
                continue;
            }
            chosen = d;
            if (aimRoll < aim[d]) {
                break;
            }
            aimRoll -= aim[d];
        }

        direction[cube] = chosen;
        depth[cube] = option[cube][chosen];
        present[cube] = 0;
        // Only cubes in line with the one that left see a change.
        for (int d = 0; d < Arrow::kCount; ++d) {
            const ivec3 step = Arrow::Step(d);
            for (ivec3 p = cells[cube] + step; inside(p); p += step) {
                const int other = grid[static_cast<size_t>(data.CellIndex(p))];
                if (other >= 0 && present[other]) {
                    refresh(other);
                }
            }
        }
    }

    data.cubes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        data.cubes.push_back({cells[i], Arrow::Angles(direction[i]), 0});
    }
    return data;
}

GeneratedLevel LevelGenerator::Generate(int level, int attempt) const {
    GeneratedLevel result;
    result.level = level;
    if (level == 1) {
        result.data = Tutorial();
        result.family = "tutorial";
        const LevelAnalysis analysis = LevelAnalysis::Of(result.data);
        result.freeAtStart = analysis.FreeAtStart();
        result.longestChain = analysis.LongestChain();
        return result;
    }
    const double difficulty = curve_.At(level);
    RandomGenerator random(RandomGenerator::Mix(
        RandomGenerator::Mix(seed_, static_cast<uint64_t>(level)), static_cast<uint64_t>(attempt)));

    GeneratedLevel best;
    best.good = false;
    bool found = false;
    // One family per attempt, so every family gets its turns; its shapes
    // that miss the cube range or the gate are tried again, and only after
    // that do other families (and in the end any shape of three cubes) do.
    const auto pick = [&](int& size) {
        // Now and then a level a size smaller gives the player a breather.
        size = SizeFor(difficulty);
        if (size > 2 && random.Chance(0.2)) {
            --size;
        }
        std::vector<const LevelShapes::Family*> families;
        for (const auto& family : LevelShapes::Families()) {
            if (family.minSize <= size && size <= family.maxSize) {
                families.push_back(&family);
            }
        }
        return families[static_cast<size_t>(random.Below(static_cast<int>(families.size())))];
    };
    int chosenSize = 0;
    const LevelShapes::Family* chosen = pick(chosenSize);
    for (int shapeTry = 0; !best.good && (shapeTry < 2 * kShapeTries || !found); ++shapeTry) {
        const bool strict = shapeTry < kShapeTries * 4;
        int size = chosenSize;
        const LevelShapes::Family* family = shapeTry < kShapeTries ? chosen : pick(size);
        Shape shape = family->make(size, random);
        shape.Crop();
        if (shape.Count() < 3 || (strict && (shape.Count() < MinCubes(difficulty) ||
                                             shape.Count() > MaxCubes(difficulty)))) {
            continue;
        }
        GeneratedLevel candidate = Furnish(shape, level, difficulty, random);
        if (!found || (candidate.good && !best.good) ||
            (candidate.good == best.good && candidate.score > best.score)) {
            best = std::move(candidate);
            best.family = std::string(family->name);
            found = true;
        }
    }
    return best;
}

GeneratedLevel LevelGenerator::Furnish(const Shape& shape, int level, double difficulty,
                                       RandomGenerator& random) {
    const double hardness = 0.15 + 0.7 * difficulty;
    const int extent = std::max({shape.Size().x, shape.Size().y, shape.Size().z});
    GeneratedLevel best;
    best.level = level;
    best.difficulty = difficulty;
    best.good = false;
    for (int arrowTry = 0; arrowTry < kArrowTries; ++arrowTry) {
        LevelData data = Arrows(shape, hardness, random);
        const LevelAnalysis analysis = LevelAnalysis::Of(data);
        const int cubes = analysis.CubeCount();
        const int free = analysis.FreeAtStart();
        const int chain = analysis.LongestChain();
        const double score = Score(cubes, free, chain, extent, difficulty);
        const bool good = GoodEnough(level, difficulty, cubes, free, chain);
        if (arrowTry == 0 || (good && !best.good) || (good == best.good && score > best.score)) {
            best.data = std::move(data);
            best.freeAtStart = free;
            best.longestChain = chain;
            best.score = score;
            best.good = good;
        }
    }
    return best;
}

std::vector<GeneratedLevel> LevelGenerator::GenerateSet(int count) const {
    std::vector<GeneratedLevel> levels;
    std::unordered_set<std::string> seen;
    for (int level = 1; level <= count; ++level) {
        GeneratedLevel chosen;
        for (int attempt = 0;; ++attempt) {
            chosen = Generate(level, attempt);
            const bool run =
                levels.size() >= kFamilyRunLimit &&
                std::all_of(levels.end() - kFamilyRunLimit, levels.end(),
                            [&](const GeneratedLevel& l) { return l.family == chosen.family; });
            const auto key = LevelSymmetry::CanonicalKey(
                chosen.data, LevelAnalysis::Of(chosen.data).Directions());
            if ((chosen.good && !run && !seen.contains(key)) || attempt >= kSetAttemptLimit) {
                seen.insert(key);
                break;
            }
        }
        levels.push_back(std::move(chosen));
    }
    return levels;
}

}  // namespace cubefly
