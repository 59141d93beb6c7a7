// The level text reader and writer. A text is a header "X,Y,Z" followed by
// one line per cell ("E" or three Euler angles), read line by line with CR,
// LF or CR LF breaks; the angle exchange of later levels is undone on
// reading and applied on writing (see LevelFormat).
#pragma once

#include <string>
#include <string_view>

#include "game/LevelData.h"
#include "game/LevelFormat.h"
#include "game/LevelResult.h"

namespace cubefly {

class Resources;

class LevelText {
public:
    // Reads the text of level `level`; the number decides the angle exchange
    // and names the level in an error. `resource` only labels errors.
    static LevelResult<LevelData> Parse(std::string_view text, int level,
                                        std::string_view resource = {});

    // The text of `data` as level `level`: header, one line per cell, the
    // exchange applied. Cubes must be in creation order, one per cell, inside
    // the block.
    static std::string Write(const LevelData& data, int level);

    // The number of levels held by a "total" text: one decimal integer, 0 or more.
    static LevelResult<int> ParseTotal(std::string_view text, std::string_view resource = {});

    // The same from the resources: "Levels/{level}" and "Levels/total" under
    // `folder` (empty when the resources' root is the level folder itself).
    // A resource that does not exist is a MissingResource error.
    static LevelResult<LevelData> Load(const Resources& resources, int level,
                                       std::string_view folder = LevelFormat::kFolder);
    static LevelResult<int> LoadTotal(const Resources& resources,
                                      std::string_view folder = LevelFormat::kFolder);
};

}  // namespace cubefly
