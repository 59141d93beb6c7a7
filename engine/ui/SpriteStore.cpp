/*
 * Maps names to shared pixels; a pointer from Find keeps its pixels alive even after Unregister.
 */
#include "engine/ui/SpriteStore.h"

namespace cubefly {

std::string SpriteStore::NewName() {
    // Counts up before use, so the first name ends in 1; numbers of removed sprites aren't reused.
    return kPrefix + std::to_string(++nextId_);
}

void SpriteStore::Register(const std::string& name, std::shared_ptr<const PixelImage> pixels) {
    sprites_[name] = std::move(pixels);
}

void SpriteStore::Unregister(std::string_view name) {
    if (const auto found = sprites_.find(name); found != sprites_.end()) {
        sprites_.erase(found);
    }
}

std::shared_ptr<const PixelImage> SpriteStore::Find(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

}  // namespace cubefly
