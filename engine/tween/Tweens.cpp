/*
 * Builds ready-made tweens, mostly out of a pair of closures that read and write one property. The
 * pair goes to the engine's TweenManager, which registers the tween, and tweens of nodes and group
 * alphas are then bound to their object. Their closures hold raw pointers and depend on that
 * binding, since GoTo checks the target before it reads or writes. RotateAddWorld has its own
 * tween class, because its path is a growing turn rather than a blend between two values.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/TweenManager.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// Turns the world rotation a node had at the start by a share of fixed
// angles about the world axes; shares beyond 1 (overshooting eases) turn on.
class AddWorldRotationTween final : public TweenCore {
public:
    AddWorldRotationTween(Node& node, const glm::vec3& degrees, float duration, uint64_t frame)
        : TweenCore(duration, frame), node_(node), degrees_(degrees) {
        // A turn about one axis (the usual case) needs one angle per move
        // rather than three.
        int turning = 0;
        // Degrees of (0, 90, 0) leave turning at 1, the axis at (0, 1, 0) and the angle at about
        // 1.571 radians. With two or more angles the single-axis fields hold the last one and go
        // unread; with none the general path is taken.
        for (int i = 0; i < 3; ++i) {
            if (degrees[i] != 0.0f) {
                ++turning;
                singleAxis_ = glm::vec3(0.0f);
                singleAxis_[i] = 1.0f;
                singleRadians_ = glm::radians(degrees[i]);
            }
        }
        isSingleAxis_ = turning == 1;
    }

protected:
    void Begin() override { from_ = node_.GetRotation(); }
    void Render(double t, bool atEnd) override {
        const float share = EasedFraction(t, atEnd);
        const glm::quat turn = isSingleAxis_ ? glm::angleAxis(singleRadians_ * share, singleAxis_)
                                             : EulerToQuat(degrees_ * share);
        // The turn stands on the left, so it acts about the world axes and not the node's own.
        // Starting from from_ on each move keeps rounding from adding up, but overwrites any
        // rotation others gave the node in between.
        node_.SetRotation(turn * from_);
    }

private:
    Node& node_;  // alive: the tween dies with it
    glm::vec3 degrees_;
    glm::vec3 singleAxis_{0.0f};
    float singleRadians_ = 0.0f;
    bool isSingleAxis_ = false;
    glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
};

template <class T>
Tween OnNode(Node& node, Getter<T> getter, Setter<T> setter, const T& end, float duration) {
    return node.GetEngine()
        .Tweens()
        .To<T>(std::move(getter), std::move(setter), end, duration)
        .SetTarget(&node);
}

// A property of the node through its own getter and setter.
template <class T, class Get, class Set>
Tween NodeProperty(Node& node, Get get, Set set, const T& end, float duration) {
    Node* target = &node;
    return OnNode<T>(
        node, [target, get] { return T((target->*get)()); },
        [target, set](const T& value) { (target->*set)(value); }, end, duration);
}

Tween LocalMoveAxis(Node& node, int axis, float value, float duration) {
    Node* target = &node;
    return OnNode<float>(
        node, [target, axis] { return target->GetLocalPosition()[axis]; },
        [target, axis](const float& v) {
            // Read afresh for each write, so tweens of different axes can share a node: if it now
            // stands at (1, 2, 3), writing 5 to axis 2 stores (1, 2, 5) and keeps the latest x and
            // y.
            glm::vec3 position = target->GetLocalPosition();
            position[axis] = v;
            target->SetLocalPosition(position);
        },
        value, duration);
}

UIRect& RectOf(Node& node) {
    if (node.GetRect() == nullptr) {
        Log::Error("Node " + node.GetName() +
                   " has no UI rectangle for an anchored-position tween; it gets one");
    }
    return node.AddRect();
}

Tween AnchorPosAxis(Node& node, int axis, float value, float duration) {
    // The closures keep this address for the tween's whole life, so the rectangle must not move or
    // be replaced while the node lives.
    UIRect* rect = &RectOf(node);
    return OnNode<float>(
        node, [rect, axis] { return rect->anchoredPosition[axis]; },
        [rect, axis](const float& v) { rect->anchoredPosition[axis] = v; }, value, duration);
}

}  // namespace

Tween Tweens::Move(Node& node, const glm::vec3& position, float duration) {
    return NodeProperty(node, &Node::GetPosition, &Node::SetPosition, position, duration);
}

Tween Tweens::LocalMove(Node& node, const glm::vec3& position, float duration) {
    return NodeProperty(node, &Node::GetLocalPosition, &Node::SetLocalPosition, position, duration);
}

Tween Tweens::LocalMoveX(Node& node, float x, float duration) {
    return LocalMoveAxis(node, 0, x, duration);
}

Tween Tweens::LocalMoveY(Node& node, float y, float duration) {
    return LocalMoveAxis(node, 1, y, duration);
}

Tween Tweens::LocalMoveZ(Node& node, float z, float duration) {
    return LocalMoveAxis(node, 2, z, duration);
}

// The end is normalized because slerp expects unit quaternions, and because the last move writes
// it as given.
Tween Tweens::Rotate(Node& node, const glm::quat& rotation, float duration) {
    return NodeProperty(node, &Node::GetRotation, &Node::SetRotation, glm::normalize(rotation),
                        duration);
}

// A quaternion keeps neither whole turns nor direction: from no rotation, (0, 270, 0) turns 90
// degrees the other way. RotateAddWorld follows the angles as given.
Tween Tweens::Rotate(Node& node, const glm::vec3& eulerDegrees, float duration) {
    return Rotate(node, EulerToQuat(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Node& node, const glm::quat& rotation, float duration) {
    return NodeProperty(node, &Node::GetLocalRotation, &Node::SetLocalRotation,
                        glm::normalize(rotation), duration);
}

Tween Tweens::LocalRotate(Node& node, const glm::vec3& eulerDegrees, float duration) {
    return LocalRotate(node, EulerToQuat(eulerDegrees), duration);
}

// Bypasses To, so the duration check and the creation frame that To would supply are handled here.
// Degrees of (0, 360, 0) make a full circle back to the start, where Rotate would find no distance
// to cover.
Tween Tweens::RotateAddWorld(Node& node, const glm::vec3& eulerDegrees, float duration) {
    TweenManager& tweens = node.GetEngine().Tweens();
    auto core = std::make_shared<AddWorldRotationTween>(
        node, eulerDegrees, TweenManager::CheckedDuration(duration), tweens.CurrentFrame());
    return Tween(tweens.Add(std::move(core))).SetTarget(&node);
}

Tween Tweens::Scale(Node& node, const glm::vec3& scale, float duration) {
    return NodeProperty(node, &Node::GetLocalScale, &Node::SetLocalScale, scale, duration);
}

Tween Tweens::Scale(Node& node, float scale, float duration) {
    return Scale(node, glm::vec3(scale), duration);
}

Tween Tweens::AnchorPos(Node& node, const glm::vec2& position, float duration) {
    UIRect* rect = &RectOf(node);
    return OnNode<glm::vec2>(
        node, [rect] { return rect->anchoredPosition; },
        [rect](const glm::vec2& v) { rect->anchoredPosition = v; }, position, duration);
}

Tween Tweens::AnchorPosX(Node& node, float x, float duration) {
    return AnchorPosAxis(node, 0, x, duration);
}

Tween Tweens::AnchorPosY(Node& node, float y, float duration) {
    return AnchorPosAxis(node, 1, y, duration);
}

// Bound to the component rather than its node, so the fade also dies when the group alone is
// destroyed.
Tween Tweens::Fade(GroupAlpha& group, float alpha, float duration) {
    GroupAlpha* target = &group;
    return group.GetEngine()
        .Tweens()
        .To<float>([target] { return target->GetAlpha(); },
                   [target](const float& a) { target->SetAlpha(a); }, alpha, duration)
        .SetTarget(&group);
}

// No target is set here: what the closures refer to has to outlive the tween unless the caller
// binds it.
Tween Tweens::Color(Engine& engine, Getter<cubefly::Color> getter, Setter<cubefly::Color> setter,
                    const cubefly::Color& color, float duration) {
    return engine.Tweens().Color(std::move(getter), std::move(setter), color, duration);
}

Tween Tweens::Float(Engine& engine, float from, float to, float duration, ActionT<float> onValue) {
    return engine.Tweens().Float(from, to, duration, std::move(onValue));
}

}  // namespace cubefly
