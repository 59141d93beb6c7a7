// Sprites made at run time (from downloads, files), by name: what an Image
// names in its sprite is looked up here first, then in the assets. Names of
// runtime sprites start with kPrefix, so they never shadow an asset.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ImageFile.h"

namespace cubefly {

class SpriteStore {
public:
    SpriteStore() = delete;

    static constexpr const char* kPrefix = "runtime/";

    // A fresh name, never handed out before in this run.
    static std::string NewName();
    static void Register(const std::string& name, std::shared_ptr<const PixelImage> pixels);
    static void Unregister(std::string_view name);
    // The pixels of a registered sprite; null for any other name.
    static std::shared_ptr<const PixelImage> Find(std::string_view name);
    static size_t Count();
};

}  // namespace cubefly
