// Pictures of a running game without a window: the frame as it is now, drawn
// by the window's renderer on an off-screen surface of the engine's screen
// size, written as a PNG. The surface is made at the first picture (and made
// anew when the screen size changes); drawing does not step or change the game.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace cubefly {

class Engine;
class GlesRenderer;
class OffscreenSurface;

class OffscreenPicture {
public:
    OffscreenPicture();
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // Empty when written, else what went wrong.
    std::string Write(Engine& engine, const std::filesystem::path& file);

private:
    std::unique_ptr<OffscreenSurface> surface_;
    std::unique_ptr<GlesRenderer> renderer_;  // goes before the surface, with its context
    glm::ivec2 size_{0};
};

}  // namespace cubefly
