/*
 * Ties a name in the store to the sprite's life: the constructor registers it, and Destroy, also
 * run by the destructor, removes it once.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/SpriteStore.h"

namespace cubefly {

Sprite::Sprite(SpriteStore& store, PixelImage pixels, glm::vec2 pivot)
    : store_(store),
      name_(store.NewName()),
      width_(pixels.width),
      height_(pixels.height),
      pivot_(pivot) {
    // The size was copied in the initialisers, before the pixels are moved away here.
    store_.Register(name_, std::make_shared<const PixelImage>(std::move(pixels)));
}

Sprite::~Sprite() {
    Destroy();
}

void Sprite::Destroy() {
    if (!destroyed_) {
        destroyed_ = true;
        store_.Unregister(name_);
    }
}

}  // namespace cubefly
