// The seam between the frame loop and drawing: the host gives the engine a
// renderer (engine/render/ on a window; none when headless), and the frame
// step calls it last, after the scene has settled for the frame.
#pragma once

namespace cubefly {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Reads the scenes of the engine and draws them; must not change them.
    virtual void Render(Engine& engine) = 0;
};

}  // namespace cubefly
