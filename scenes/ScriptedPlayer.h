// A scripted player: plays the running game through the engine's pointer
// queue as a finger would. It presses buttons by their node names (at the
// centre of the button's rectangle on screen), taps screen points and cubes
// (where the cube's centre is seen), and drags. Screen points are pixels from
// the bottom left.
//
// The caller owns the frame loop (the scenario tests step the engine, the
// tour steps its window's game, the headless host steps its traced loop), so
// the player advances frames through the step it is given: a tap or a press
// queues the down and the up and takes one frame; a drag queues the down and
// takes a frame, then one move a frame, then the up and a last frame.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cubefly {

class CubeObject;
class Engine;
class Node;

class ScriptedPlayer {
public:
    // Advances the game by one frame, as the caller's loop does.
    using FrameStep = std::function<void()>;

    // What the player does when something else would take its tap.
    enum class Aim {
        // Taps where the target is seen; whatever lies over it takes the tap,
        // as it would under a finger.
        AsSeen,
        // Refuses the action (and says what is in the way) when the tap would
        // reach anything but the target: a popup over the button, another
        // cube in front of the cube.
        TargetOnly,
    };

    ScriptedPlayer(Engine& engine, FrameStep step, Aim aim = Aim::AsSeen);

    // The actions. Each returns what stops it ("no active button Next"), or
    // an empty text when it was played; a refused action queues nothing and
    // advances no frame.
    //
    // The active button with this node name (Button::FindActive).
    std::string Press(std::string_view buttonName);
    std::string Press(const Node& button);
    // A cube of the current game by its index in GameManager::GetAllCubes.
    std::string TapCube(size_t index);
    std::string TapCube(const CubeObject& cube);
    // Press and release at a point, in one frame.
    void Tap(const glm::vec2& point);
    // Press at `from`, `steps` moves spread evenly up to `to` (fewer than one
    // counts as one), release at `to`.
    void Drag(const glm::vec2& from, const glm::vec2& to, int steps);

    // Where the centre of a cube is seen now; nothing without a game camera.
    static std::optional<glm::vec2> ScreenPointOf(const CubeObject& cube);

    Aim GetAim() const { return aim_; }

private:
    Engine& engine_;
    FrameStep step_;
    Aim aim_;
};

}  // namespace cubefly
