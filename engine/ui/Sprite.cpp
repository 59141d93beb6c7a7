#include "engine/ui/Sprite.h"

#include "engine/ui/SpriteStore.h"

namespace cubefly {

Sprite::Sprite(PixelImage pixels, glm::vec2 pivot)
    : name_(SpriteStore::NewName()), width_(pixels.width), height_(pixels.height), pivot_(pivot) {
    SpriteStore::Register(name_, std::make_shared<const PixelImage>(std::move(pixels)));
}

Sprite::~Sprite() {
    Destroy();
}

void Sprite::Destroy() {
    if (!destroyed_) {
        destroyed_ = true;
        SpriteStore::Unregister(name_);
    }
}

}  // namespace cubefly
