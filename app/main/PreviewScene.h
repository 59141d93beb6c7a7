// A stand-in for the game's scenes while they are being written: one shipped
// level's block under the camera, framed and turned in like the game does,
// the theme's backdrop, a few labels, and dragging to turn the block. It
// exercises everything the renderer and the host must show.
#pragma once

namespace cubefly {

class Engine;

class PreviewScene {
public:
    static constexpr int kLevel = 60;

    // Registers the scene and requests its load.
    static void Register(Engine& engine);
};

}  // namespace cubefly
