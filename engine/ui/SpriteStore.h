// Sprites made at run time (from downloads, files), by name: what an Image
// names in its sprite is looked up here first, then in the assets. Names of
// runtime sprites start with kPrefix, so they never shadow an asset. One store
// belongs to each run (engine/RunContext); frame thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ImageFile.h"

namespace cubefly {

class SpriteStore {
public:
    static constexpr const char* kPrefix = "runtime/";

    // A fresh name, never handed out before by this store.
    std::string NewName();
    void Register(const std::string& name, std::shared_ptr<const PixelImage> pixels);
    void Unregister(std::string_view name);
    // The pixels of a registered sprite; null for any other name.
    std::shared_ptr<const PixelImage> Find(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>> sprites_;
    uint64_t nextId_ = 0;
};

}  // namespace cubefly
