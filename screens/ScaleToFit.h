// Scales its node down, never up, so that its rectangle (at its designed size)
// fits inside its parent's: a group laid out for a tall screen keeps its
// proportions where the screen leaves it less room.
#pragma once

#include "engine/Component.h"

namespace cubefly {

class ScaleToFit final : public Component {
protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace cubefly
