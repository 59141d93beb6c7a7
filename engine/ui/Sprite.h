// A sprite made at run time from decoded pixels: the whole picture, with its
// pivot, registered in a SpriteStore (the run's) under a name of its own for
// as long as it lives (or until Destroy), so that an Image shows it by that
// name. The store must outlive it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/ImageFile.h"

namespace cubefly {

class SpriteStore;

class Sprite {
public:
    // Covers the whole picture: the rectangle from (0, 0) to its width and height.
    Sprite(SpriteStore& store, PixelImage pixels, glm::vec2 pivot = {0.5f, 0.5f});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The name an Image shows it by.
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // x, y, width, height in pixels of the picture.
    glm::vec4 Rect() const {
        return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    }
    glm::vec2 Pivot() const { return pivot_; }

    // Takes it out of the store and frees the pixels; Images that still name
    // it show nothing new from then on.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

private:
    SpriteStore& store_;
    std::string name_;
    int width_;
    int height_;
    glm::vec2 pivot_;
    bool destroyed_ = false;
};

}  // namespace cubefly
