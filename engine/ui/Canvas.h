// The root of a UI tree. Its scaler turns the screen into canvas units: the
// canvas keeps the reference resolution's width (match 0) or height (match 1),
// or a blend of the two, and stretches the other side to the screen's aspect.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace cubefly {

class Canvas final : public Component {
public:
    explicit Canvas(glm::vec2 referenceResolution = {1080.0f, 1920.0f}, float match = 0.0f)
        : referenceResolution_(referenceResolution), match_(match) {}

    const glm::vec2& GetReferenceResolution() const { return referenceResolution_; }
    float GetMatch() const { return match_; }

    // Canvas units per screen pixel.
    float GetScaleFactor() const;
    // The canvas size in canvas units for the engine's current screen.
    glm::vec2 GetSize() const;

private:
    glm::vec2 referenceResolution_;
    float match_;
};

}  // namespace cubefly
