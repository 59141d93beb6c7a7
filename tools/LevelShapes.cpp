/*
 * Builds the block shapes that levels are made from, one function per family, each taking a size
 * and a random generator. Most draw their proportions first and then hand Fill a test that says
 * for each cell whether it holds a cube; some turn the result afterwards. The table near the end
 * ties names to functions, and Families and Find give access to it. Choices come only from the
 * generator passed in, so adding, dropping or reordering a draw changes what the same seed
 * produces.
 */
#include "tools/LevelShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <glm/common.hpp>

namespace cubefly {

namespace {

using glm::ivec3;

// Visits every cell of a block.
template <typename F>
void ForEach(const ivec3& size, F&& f) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                f(ivec3(x, y, z));
            }
        }
    }
}

// Asks the test once for each cell of the block. The tests below draw no random numbers
// themselves, so the order of the visit does not affect the shape.
template <typename F>
Shape Fill(const ivec3& size, F&& inside) {
    Shape shape(size);
    ForEach(size, [&](const ivec3& p) { shape.Set(p, inside(p)); });
    return shape;
}

// A random quarter turn about a random axis, so families do not always face one way.
Shape AnyTurn(Shape shape, RandomGenerator& random) {
    shape = shape.Turned(random.Below(3), random.Below(4));
    return shape;
}

// Extents near `size`: each from size - 1 to size, the largest equal to size.
ivec3 NearCube(int size, int least, RandomGenerator& random) {
    // The lower bound wins over the draw: with size 3 and least 3, a drawn 2 becomes 3 and the
    // block is always 3 x 3 x 3. Fixing one random axis last guarantees that the full size occurs.
    ivec3 dims;
    for (int axis = 0; axis < 3; ++axis) {
        dims[axis] = std::max(least, random.Between(size - 1, size));
    }
    dims[random.Below(3)] = size;
    return dims;
}

bool OnFace(const ivec3& p, const ivec3& size) {
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] == 0 || p[axis] == size[axis] - 1) {
            return true;
        }
    }
    return false;
}

// Counts the axes on which the cell lies at an end: 3 at a corner, 2 along an edge, 1 within a
// face and 0 inside. This assumes extents of at least 3; thinner blocks have no inside.
int FacesTouched(const ivec3& p, const ivec3& size) {
    int faces = 0;
    for (int axis = 0; axis < 3; ++axis) {
        faces += (p[axis] == 0 || p[axis] == size[axis] - 1) ? 1 : 0;
    }
    return faces;
}

Shape Box(int size, RandomGenerator& random) {
    return Shape(NearCube(size, 2, random), true);
}

// The least extent of 3 leaves something to hollow out: a 3 x 3 x 3 block loses its one inner cell
// and keeps 26.
Shape HollowBox(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 3, random);
    return Fill(dims, [&](const ivec3& p) { return OnFace(p, dims); });
}

Shape Cup(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 3, random);
    // Leaving out the top layer opens the box, so floor and walls remain. At 3 x 3 x 3 that is 9
    // and 8 cubes, and the handle makes 18.
    Shape shape = Fill(dims, [&](const ivec3& p) { return OnFace(p, dims) && p.y < dims.y - 1; });
    shape.Set({dims.x / 2, dims.y - 1, 0});  // a handle on the rim
    return AnyTurn(shape, random);
}

Shape Frame(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 3, random);
    // Edges, plus the middle of each face as a stud now and then.
    const bool studs = random.Chance(0.5);
    return Fill(dims, [&](const ivec3& p) {
        if (FacesTouched(p, dims) >= 2) {
            return true;
        }
        if (!studs) {
            return false;
        }
        // A stud lies at an end on one axis and at the middle index on the other two. With an even
        // extent that index is the upper of the two middle cells, 2 of 0 to 3.
        int centred = 0;
        for (int axis = 0; axis < 3; ++axis) {
            centred += (p[axis] == dims[axis] / 2) ? 1 : 0;
        }
        return FacesTouched(p, dims) == 1 && centred == 2;
    });
}

Shape Pyramid(int size, RandomGenerator& random) {
    const int depth = random.Chance(0.5) ? size : std::max(3, size - 1);
    // Each layer is one cell narrower on every side, so half the shorter side, rounded up, is the
    // last height with cubes in it. A base of 5 x 5 gives layers of 5, 3 and 1; one of 6 x 6 gives
    // 6, 4 and 2.
    const int height = (std::min(size, depth) + 1) / 2;
    const bool hollow = size >= 5 && random.Chance(0.4);
    Shape shape = Fill({size, height, depth}, [&](const ivec3& p) {
        const bool in = p.x >= p.y && p.x < size - p.y && p.z >= p.y && p.z < depth - p.y;
        if (!in || !hollow) {
            return in;
        }
        // A hollow pyramid keeps its steps and its floor.
        const bool inner = p.x > p.y && p.x < size - 1 - p.y && p.z > p.y && p.z < depth - 1 - p.y;
        // The floor and the top layer stay whole; the layers between keep just their rim. At 5 x 5
        // this removes one cubelet, the middle of the 3 x 3 layer.
        return !inner || p.y == 0 || p.y == height - 1;
    });
    return random.Chance(0.25) ? shape.Turned(0, 2) : shape;  // sometimes upside down
}

Shape Cross(int size, RandomGenerator& random) {
    // The bar has the same parity as the size, so size - bar is even and the bar sits exactly in
    // the middle. Size 7 with bar 3 starts at 2 and covers 2 to 4.
    const int bar = (size % 2 == 1) ? ((size >= 7 && random.Chance(0.5)) ? 3 : 1) : 2;
    const int lo = (size - bar) / 2;
    return Fill({size, size, size}, [&](const ivec3& p) {
        int centred = 0;
        for (int axis = 0; axis < 3; ++axis) {
            centred += (p[axis] >= lo && p[axis] < lo + bar) ? 1 : 0;
        }
        // Being central on two axes means lying on a bar along the third, so this joins three bars
        // at the centre. Size 5 with bar 1 gives 13 cubes.
        return centred >= 2;
    });
}

Shape Plus(int size, RandomGenerator& random) {
    // Below(1) can only give 0, so the bar of 3 is possible from size 7 on; smaller odd sizes get
    // 1, and even ones 2 to stay centred.
    const int bar = (size % 2 == 1) ? 1 + 2 * random.Below(size >= 7 ? 2 : 1) : 2;
    const int lo = (size - bar) / 2;
    const int depth = random.Between(1, std::max(1, size / 2));
    Shape shape = Fill({size, size, depth}, [&](const ivec3& p) {
        const bool row = p.y >= lo && p.y < lo + bar;
        const bool column = p.x >= lo && p.x < lo + bar;
        return row || column;
    });
    return AnyTurn(shape, random);
}

Shape SquareRing(int size, RandomGenerator& random) {
    // A width of 2 waits for size 6 so that a hole is left: sides of 6 and 5 still leave an
    // opening of 2 by 1.
    const int width = size >= 6 && random.Chance(0.5) ? 2 : 1;
    const int other = std::max(3, random.Between(size - 1, size));
    const int depth = random.Between(1, std::max(1, std::min(3, size / 2)));
    Shape shape = Fill({size, other, depth}, [&](const ivec3& p) {
        return p.x < width || p.x >= size - width || p.y < width || p.y >= other - width;
    });
    return AnyTurn(shape, random);
}

Shape RoundRing(int size, RandomGenerator& random) {
    const double r = size / 2.0;
    // Distances run from the axis to cell centres, hence the added 0.5. At size 5 the ring covers
    // 1.2 to 2.55: the four corners, at 2.83, fall outside, the centre and its four neighbours
    // fall in the hole, and 16 cells per layer remain.
    const double inner = r - (size >= 7 && random.Chance(0.5) ? 2.2 : 1.3);
    const int height = random.Between(1, std::max(1, size / 3));
    Shape shape = Fill({size, height, size}, [&](const ivec3& p) {
        const double dx = p.x + 0.5 - r;
        const double dz = p.z + 0.5 - r;
        const double d = std::sqrt(dx * dx + dz * dz);
        return d <= r + 0.05 && d >= inner;
    });
    return AnyTurn(shape, random);
}

Shape Stairs(int size, RandomGenerator& random) {
    const int depth = random.Between(std::max(1, size / 2), size);
    const bool twoSided = size >= 4 && random.Chance(0.4);
    Shape shape = Fill({size, size, depth}, [&](const ivec3& p) {
        if (twoSided) {
            // Climbs two cells per step towards the middle, so size 5 has column heights 1, 3, 5,
            // 3, 1.
            return p.y <= std::min(p.x, size - 1 - p.x) * 2;
        }
        return p.y <= p.x;
    });
    // Two-sided stairs of an even size do not reach the top: at size 4 the heights are 1, 3, 3, 1.
    // Cropping removes that empty layer. The turn about the y axis keeps the steps upright.
    shape.Crop();
    return shape.Turned(1, random.Below(4));
}

Shape Ball(int size, RandomGenerator& random) {
    // The extra radius decides which outer cells count. At size 4 the smaller one gives 32 cubes
    // and the larger 56, as the cells at a squared distance of 4.75 lie between the two limits.
    const double r = size / 2.0 + (random.Chance(0.5) ? 0.1 : 0.35);
    const double c = size / 2.0;
    return Fill({size, size, size}, [&](const ivec3& p) {
        const double dx = p.x + 0.5 - c;
        const double dy = p.y + 0.5 - c;
        const double dz = p.z + 0.5 - c;
        return dx * dx + dy * dy + dz * dz <= r * r;
    });
}

Shape Diamond(int size, RandomGenerator& random) {
    // An odd extent gives the diamond a true centre cell, so size 4 builds a 3 x 3 x 3 block.
    const int odd = size % 2 == 1 ? size : size - 1;
    const int c = odd / 2;
    const bool hollow = odd >= 5 && random.Chance(0.5);
    return Fill({odd, odd, odd}, [&](const ivec3& p) {
        const int d = std::abs(p.x - c) + std::abs(p.y - c) + std::abs(p.z - c);
        // Hollow keeps two shells, not one. A step to a neighbouring cell changes d by exactly 1,
        // so cells of a single shell would never share a face.
        return d <= c && (!hollow || d >= c - 1);
    });
}

Shape Tower(int size, RandomGenerator& random) {
    const double r = size / 2.0;
    const int height = random.Between(std::max(2, size - 2), size);
    // Zero means a solid tower. With 2, every third layer is a full floor, so a height of 5 has
    // floors at y 0 and 3.
    const int stories = height >= 5 && random.Chance(0.5) ? 2 : 0;
    Shape shape = Fill({size, height, size}, [&](const ivec3& p) {
        const double dx = p.x + 0.5 - r;
        const double dz = p.z + 0.5 - r;
        const double d = std::sqrt(dx * dx + dz * dz);
        // A tower with floors: a hollow drum with a solid floor every few stories.
        const bool wall = d <= r + 0.05 && d >= r - 1.3;
        const bool floor = d <= r + 0.05 && stories > 0 && p.y % (stories + 1) == 0;
        return stories > 0 ? (wall || floor) : d <= r + 0.05;
    });
    return random.Chance(0.3) ? shape.Turned(0, 1) : shape;
}

Shape Lattice(int size, RandomGenerator& random) {
    const int odd = size % 2 == 1 ? size : size - 1;
    const ivec3 dims = NearCube(odd, 3, random) | 1;  // odd extents keep the bars on the rim
    return Fill(glm::min(dims, ivec3(odd)), [&](const ivec3& p) {
        // Two even coordinates place a cell on a bar along the remaining axis, and three on a
        // crossing. A 5 x 5 x 5 lattice has 27 crossings and 54 cells between them, 81 in all.
        int even = 0;
        for (int axis = 0; axis < 3; ++axis) {
            even += (p[axis] % 2 == 0) ? 1 : 0;
        }
        return even >= 2;
    });
}

Shape Tunnel(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 3, random);
    // The wider hole needs size 6, whose smallest extent is 5, so walls of at least 1 cell remain
    // on both sides.
    const int hole = size >= 6 && random.Chance(0.5) ? 2 : 1;
    const int lo = (dims.x - hole) / 2;
    const int loY = (dims.y - hole) / 2;
    const bool crossed = size >= 5 && random.Chance(0.5);
    Shape shape = Fill(dims, [&](const ivec3& p) {
        const bool alongZ = p.x >= lo && p.x < lo + hole && p.y >= loY && p.y < loY + hole;
        const int loZ = (dims.z - hole) / 2;
        // Shares the height range of the first tunnel, so the two meet inside the block.
        const bool alongX =
            crossed && p.z >= loZ && p.z < loZ + hole && p.y >= loY && p.y < loY + hole;
        return !alongZ && !alongX;
    });
    return AnyTurn(shape, random);
}

Shape Arch(int size, RandomGenerator& random) {
    const int height = random.Between(std::max(3, size - 2), size);
    const int depth = random.Between(1, std::max(1, size / 2));
    // The radius stops short of the outer columns, which therefore stand at full height. At size 5
    // it is 1.5, and in a height of 5 the opening is 3 cells wide in the bottom row and 1 in the
    // next.
    const double r = (size - 2) / 2.0;
    Shape shape = Fill({size, height, depth}, [&](const ivec3& p) {
        // The opening: a half disc under the top, centred on the span.
        const double dx = p.x + 0.5 - size / 2.0;
        const double dy = p.y + 0.5;
        return dx * dx + dy * dy > r * r || p.y >= height - 1;
    });
    return shape.Turned(1, random.Below(4));
}

Shape Skyline(int size, RandomGenerator& random) {
    const int depth = random.Between(std::max(2, size - 2), size);
    std::vector<int> heights(static_cast<size_t>(size * depth));
    for (auto& h : heights) {
        h = random.Between(1, size);
    }
    // One round of smoothing keeps the blocks of the city readable.
    std::vector<int> smooth = heights;
    for (int x = 0; x < size; ++x) {
        for (int z = 0; z < depth; ++z) {
            int sum = 0;
            int n = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dz = -1; dz <= 1; ++dz) {
                    if (x + dx >= 0 && x + dx < size && z + dz >= 0 && z + dz < depth) {
                        sum += heights[static_cast<size_t>((x + dx) * depth + z + dz)];
                        ++n;
                    }
                }
            }
            // Rounds the mean to the nearest whole number, halves upwards: a sum of 10 over 4
            // columns gives 24 / 8 = 3. As the drawn heights are at least 1, no column ends up
            // empty.
            smooth[static_cast<size_t>(x * depth + z)] = (2 * sum + n) / (2 * n);
        }
    }
    return Fill({size, size, depth}, [&](const ivec3& p) {
        return p.y < smooth[static_cast<size_t>(p.x * depth + p.z)];
    });
}

Shape Blob(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 2, random);
    Shape shape(dims);
    // Between 55 and 75 percent of the block, so a free cell always remains next to the blob and
    // the loop below can go on until the count is met. A 2 x 2 x 2 block gets 4 to 6 cubes.
    const int target = std::max(4, dims.x * dims.y * dims.z * random.Between(55, 75) / 100);
    std::vector<ivec3> grown{dims / 2};
    shape.Set(dims / 2);
    while (shape.Count() < target) {
        const ivec3 from = grown[static_cast<size_t>(random.Below(static_cast<int>(grown.size())))];
        ivec3 to = from;
        // Steps to a face neighbour of a cell already taken, which keeps the blob in one piece. A
        // step out of the block or onto a taken cell is dropped and another one drawn.
        to[random.Below(3)] += random.Chance(0.5) ? 1 : -1;
        if (shape.Inside(to) && !shape.At(to)) {
            shape.Set(to);
            grown.push_back(to);
        }
    }
    return shape;
}

Shape Corner(int size, RandomGenerator& random) {
    const int limit = random.Between(size - 1, size + size / 2);
    const bool hollow = size >= 5 && random.Chance(0.4);
    Shape shape = Fill({size, size, size}, [&](const ivec3& p) {
        const int sum = p.x + p.y + p.z;
        // Keeps the cells up to a slanted plane across the corner at the origin. The hollow kind
        // keeps the two outer slanted layers and the three flat sides; with size 5 and limit 5
        // only (1, 1, 1) goes.
        return sum <= limit && (!hollow || sum >= limit - 1 || p.x == 0 || p.y == 0 || p.z == 0);
    });
    return AnyTurn(shape, random);
}

Shape Checker(int size, RandomGenerator& random) {
    const ivec3 dims = NearCube(size, 3, random);
    const int parity = random.Below(2);
    // Neighbouring cells differ by 1 in this sum, so no two cubes share a face. A 3 x 3 x 3 block
    // has 14 cubes with parity 0 and 13 with parity 1.
    return Fill(dims, [&](const ivec3& p) { return (p.x + p.y + p.z) % 2 == parity; });
}

Shape Table(int size, RandomGenerator& random) {
    const int height = random.Between(std::max(3, size - 2), size);
    const int depth = random.Between(std::max(3, size - 1), size);
    // Legs of 2 are held back until size 6, where the depth is at least 5 and a gap of 1 or more
    // stays between them.
    const int leg = size >= 6 && random.Chance(0.5) ? 2 : 1;
    Shape shape = Fill({size, height, depth}, [&](const ivec3& p) {
        const bool top = p.y == height - 1;
        const bool legX = p.x < leg || p.x >= size - leg;
        const bool legZ = p.z < leg || p.z >= depth - leg;
        return top || (legX && legZ);
    });
    return random.Chance(0.3) ? shape.Turned(0, 2) : shape;
}

Shape Dumbbell(int size, RandomGenerator& random) {
    // From size 5 on, the cap leaves at least one cell of bar between the weights: size 7 with
    // ends of 3 has a bar 1 long.
    const int end = random.Between(2, std::max(2, (size - 1) / 2));
    const int side = std::min(size, random.Between(end + 1, end + 2));
    const int lo = (side - 1) / 2;
    Shape shape = Fill({size, side, side}, [&](const ivec3& p) {
        const bool weight = p.x < end || p.x >= size - end;
        const bool bar = p.y == lo && p.z == lo;
        return weight || bar;
    });
    return AnyTurn(shape, random);
}

Shape Pillars(int size, RandomGenerator& random) {
    const int depth = random.Between(std::max(3, size - 1), size);
    std::vector<int> heights(static_cast<size_t>(size * depth));
    for (auto& h : heights) {
        // Heights are drawn for columns without a post as well, which keeps the index simple. The
        // least height of 2 makes each post rise above the floor layer.
        h = random.Between(2, size);
    }
    return Fill({size, size, depth}, [&](const ivec3& p) {
        const bool post = p.x % 2 == 0 && p.z % 2 == 0;
        const int h = heights[static_cast<size_t>(p.x * depth + p.z)];
        return p.y == 0 || (post && p.y < h);
    });
}

// Letters and signs of a 5 x 5 font, rows from the top.
constexpr std::array<std::array<std::string_view, 5>, 24> kGlyphs{{
    {".###.", "#...#", "#####", "#...#", "#...#"},  // A
    {".####", "#....", "#....", "#....", ".####"},  // C
    {"#####", "#....", "####.", "#....", "#####"},  // E
    {"#####", "#....", "####.", "#....", "#...."},  // F
    {".####", "#....", "#..##", "#...#", ".###."},  // G
    {"#...#", "#...#", "#####", "#...#", "#...#"},  // H
    {"..###", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "###..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#...#", "#...#"},  // M
    {"#...#", "##..#", "#.#.#", "#..##", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "####.", "#....", "#...."},  // P
    {"####.", "#...#", "####.", "#..#.", "#...#"},  // R
    {".####", "#....", ".###.", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#.#.#", "##.##", "#...#"},  // W
    {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"},  // X
    {"#...#", ".#.#.", "..#..", "..#..", "..#.."},  // Y
    {"#####", "...#.", "..#..", ".#...", "#####"},  // Z
    {".#.#.", "#####", "#####", ".###.", "..#.."},  // heart
    {"..#..", ".###.", "#####", ".###.", "..#.."},  // rhombus
}};

Shape Letter(int size, RandomGenerator& random) {
    const auto& glyph =
        kGlyphs[static_cast<size_t>(random.Below(static_cast<int>(kGlyphs.size())))];
    // From 7 on the glyph stretches to 7 rows by doubling its second and fourth.
    const bool tall = size >= 7;
    static constexpr std::array<int, 7> kTallRows{0, 1, 1, 2, 3, 3, 4};
    const int rows = tall ? 7 : 5;
    // The smaller sizes limit the depth to 2 at size 5 and 3 at size 6. The range needs a size of
    // at least 4 to hold a value.
    const int depth = random.Between(1, size >= 7 ? size : std::min(3, size - 3));
    return Fill({5, rows, depth}, [&](const ivec3& p) {
        // Glyph rows count from the top but y counts upwards, so the row is flipped. In a tall
        // letter y 5 is row 1 and y 4 is row 2, and both read glyph row 1.
        const int row = rows - 1 - p.y;
        const int source = tall ? kTallRows[static_cast<size_t>(row)] : row;
        return glyph[static_cast<size_t>(source)][static_cast<size_t>(p.x)] == '#';
    });
}

// Has to follow the functions it names. The array length is fixed, so a new family needs the count
// raised too; a count too high would leave nameless entries at the end.
constexpr std::array<LevelShapes::Family, 24> kFamilies{{
    {"box", 2, 5, Box},
    {"blob", 2, 7, Blob},
    {"stairs", 2, 7, Stairs},
    {"corner", 3, 7, Corner},
    {"pyramid", 3, 7, Pyramid},
    {"cross", 3, 7, Cross},
    {"plus", 3, 7, Plus},
    {"square ring", 3, 7, SquareRing},
    {"hollow box", 3, 7, HollowBox},
    {"cup", 3, 7, Cup},
    {"tunnel", 3, 7, Tunnel},
    {"ball", 3, 7, Ball},
    {"diamond", 3, 7, Diamond},
    {"tower", 3, 7, Tower},
    {"table", 3, 7, Table},
    {"checker", 3, 6, Checker},
    {"frame", 4, 7, Frame},
    {"arch", 4, 7, Arch},
    {"skyline", 4, 7, Skyline},
    {"round ring", 5, 7, RoundRing},
    {"lattice", 5, 7, Lattice},
    {"letter", 5, 7, Letter},
    {"dumbbell", 5, 7, Dumbbell},
    {"pillars", 4, 7, Pillars},
}};

}  // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const LevelShapes::Family> LevelShapes::Families() {
    return kFamilies;
}

// The name must match exactly, capitals and spaces included. The pointer leads into the table and
// is not the caller's to free; an unknown name gives null.
const LevelShapes::Family* LevelShapes::Find(std::string_view name) {
    for (const auto& family : kFamilies) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

}  // namespace cubefly
