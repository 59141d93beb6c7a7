/*
 * Plays the game by queueing pointer events and then running the caller's frame step so that the
 * engine can take them. Presses and cube taps first work out a screen point, then under
 * Aim::TargetOnly ask the engine what lies at that point, and end in Tap. All checks come before
 * the first queued event, which is why a refused action leaves the game as it was.
 */
#include "scenes/ScriptedPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"

namespace cubefly {

ScriptedPlayer::ScriptedPlayer(Engine& engine, FrameStep step, Aim aim)
    : engine_(engine), step_(std::move(step)), aim_(aim) {}

std::string ScriptedPlayer::Press(std::string_view buttonName) {
    Node* button = Button::FindActive(engine_, buttonName);
    if (button == nullptr) {
        return "no active button " + std::string(buttonName);
    }
    return Press(*button);
}

std::string ScriptedPlayer::Press(const Node& button) {
    if (!button.IsActiveInHierarchy()) {
        return "button " + button.GetName() + " is not shown";
    }
    const auto area = RectLayout::ScreenArea(button);
    if (!area) {
        return "button " + button.GetName() + " is on no canvas";
    }
    const glm::vec2 point = area->Center();
    // Asks the input system for the target at the same point that Tap will use, so the answer
    // matches where the press lands.
    if (aim_ == Aim::TargetOnly) {
        const PointerTarget* target = engine_.Input().FindTarget(point);
        if (target == nullptr || &target->GetNode() != &button) {
            return "something else lies over " + button.GetName() + ": " +
                   (target != nullptr ? target->GetNode().GetName() : std::string("nothing"));
        }
    }
    Tap(point);
    return {};
}

std::string ScriptedPlayer::TapCube(size_t index) {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->camera3d == nullptr || index >= game->GetAllCubes().size()) {
        return "there is no cube " + std::to_string(index);
    }
    return TapCube(*game->GetAllCubes()[index]);
}

std::string ScriptedPlayer::TapCube(const CubeObject& cube) {
    const auto point = ScreenPointOf(cube);
    if (!point) {
        return "no game camera shows the cubes";
    }
    if (aim_ == Aim::TargetOnly) {
        // The instance and its camera need no check here, as ScreenPointOf has just returned a
        // point, which it does only when both exist.
        const Camera& camera = *GameManager::Instance()->camera3d;
        // Uses GameManager's own tap ray length, and the first hit must be the cube's node. A miss
        // counts as blocked too.
        const auto hit =
            engine_.Physics().Raycast(camera.ScreenPointToRay(*point), GameManager::TapRayLength);
        if (!hit || hit->node != &cube.GetNode()) {
            return "another cube stands in front of the one to tap";
        }
    }
    Tap(*point);
    return {};
}

void ScriptedPlayer::Tap(const glm::vec2& point) {
    // Both events are queued before the single step, so press and release fall into one frame.
    engine_.Input().QueueDown(point);
    engine_.Input().QueueUp(point);
    step_();
}

void ScriptedPlayer::Drag(const glm::vec2& from, const glm::vec2& to, int steps) {
    steps = std::max(1, steps);
    engine_.Input().QueueDown(from);
    step_();
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps the division from truncating to 0. With 4 steps from x = 0 to x = 100 the
        // moves go to 25, 50, 75 and 100, and the drag takes 6 frames in all.
        engine_.Input().QueueMove(from + (to - from) * (static_cast<float>(i) / steps));
        step_();
    }
    engine_.Input().QueueUp(to);
    step_();
}

std::optional<glm::vec2> ScriptedPlayer::ScreenPointOf(const CubeObject& cube) {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->camera3d == nullptr) {
        return std::nullopt;
    }
    // The conversion drops the depth and keeps x and y.
    return glm::vec2(game->camera3d->WorldToScreenPoint(cube.GetNode().GetPosition()));
}

}  // namespace cubefly
