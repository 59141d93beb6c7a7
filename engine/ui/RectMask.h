// Clips a node's UI subtree to the node's rectangle: the toolkit leaves out
// the graphics that lie wholly outside it and the renderer cuts the rest at
// its edges; presses outside it reach nothing below the node. A scrolling
// list sits in one, so that its rows slide out of sight at the edges.
#pragma once

#include "engine/Component.h"

namespace cubefly {

class RectMask final : public Component {};

}  // namespace cubefly
