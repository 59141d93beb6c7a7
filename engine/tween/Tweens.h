// The usual tweens of nodes, UI rectangles and group alphas. Each is bound to
// its node or component: when that goes, the tween dies silently. Durations
// in seconds; the default ease is OutQuad.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Color.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace cubefly {

class Engine;
class GroupAlpha;
class Node;

class Tweens {
public:
    // World and local position, and one axis of the local position (the other
    // two stay free for others to change).
    static Tween Move(Node& node, const glm::vec3& position, float duration);
    static Tween LocalMove(Node& node, const glm::vec3& position, float duration);
    static Tween LocalMoveX(Node& node, float x, float duration);
    static Tween LocalMoveY(Node& node, float y, float duration);
    static Tween LocalMoveZ(Node& node, float z, float duration);

    // World or local rotation to a target along the shortest path; Euler
    // angles are in degrees (z, then x, then y).
    static Tween Rotate(Node& node, const glm::quat& rotation, float duration);
    static Tween Rotate(Node& node, const glm::vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Node& node, const glm::quat& rotation, float duration);
    static Tween LocalRotate(Node& node, const glm::vec3& eulerDegrees, float duration);
    // Adds a turn about the world axes to the rotation the node has when the
    // tween begins: at fraction f the node is turned by f × the angles. Turns
    // of more than half a circle work too.
    static Tween RotateAddWorld(Node& node, const glm::vec3& eulerDegrees, float duration);

    static Tween Scale(Node& node, const glm::vec3& scale, float duration);
    static Tween Scale(Node& node, float scale, float duration);

    // The anchored position of a UI node's rectangle, whole or one axis. A
    // node without a rectangle gets one (and an error in the log).
    static Tween AnchorPos(Node& node, const glm::vec2& position, float duration);
    static Tween AnchorPosX(Node& node, float x, float duration);
    static Tween AnchorPosY(Node& node, float y, float duration);

    static Tween Fade(GroupAlpha& group, float alpha, float duration);

    // Any colour, through a getter and a setter (each component in a straight
    // line); bind it with SetTarget to the object that owns the colour.
    static Tween Color(Engine& engine, Getter<cubefly::Color> getter, Setter<cubefly::Color> setter,
                       const cubefly::Color& color, float duration);

    // A plain float from one value to another, handed to onValue every move.
    static Tween Float(Engine& engine, float from, float to, float duration,
                       ActionT<float> onValue);
};

}  // namespace cubefly
