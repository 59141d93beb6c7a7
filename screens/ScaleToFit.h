// Scales its node so that its rectangle (at its designed size) fits inside its
// parent's: down as far as the room asks, up to maxScale where there is more
// room (1, the default: never up). A group laid out for one screen keeps its
// proportions where another leaves it less room, or fills more of a tall one.
#pragma once

#include "engine/Component.h"

namespace cubefly {

class ScaleToFit final : public Component {
public:
    float maxScale = 1.0f;  // a setting of the scene

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace cubefly
