#include "engine/ui/SpriteStore.h"

#include <cstdint>
#include <map>

namespace cubefly {

namespace {

// Frame-thread only, like everything that shows sprites.
std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>>& Sprites() {
    static std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>> sprites;
    return sprites;
}

uint64_t nextId = 0;

}  // namespace

std::string SpriteStore::NewName() {
    return kPrefix + std::to_string(++nextId);
}

void SpriteStore::Register(const std::string& name, std::shared_ptr<const PixelImage> pixels) {
    Sprites()[name] = std::move(pixels);
}

void SpriteStore::Unregister(std::string_view name) {
    if (const auto found = Sprites().find(name); found != Sprites().end()) {
        Sprites().erase(found);
    }
}

std::shared_ptr<const PixelImage> SpriteStore::Find(std::string_view name) {
    const auto found = Sprites().find(name);
    return found == Sprites().end() ? nullptr : found->second;
}

size_t SpriteStore::Count() {
    return Sprites().size();
}

}  // namespace cubefly
