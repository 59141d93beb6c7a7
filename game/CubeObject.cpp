#include "game/CubeObject.h"

#include <glm/geometric.hpp>

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/HapticUtils.h"

namespace cubefly {

namespace {

void PlaySound(const char* name, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(name, volume);
    }
}

}  // namespace

void CubeObject::OnTouch() {
    if (isCompleted) {
        return;
    }
    if (const Node* blocker = FindBlocker()) {
        Bump(*blocker);
    } else {
        Fly();
    }
}

bool CubeObject::CanFlyOut() const {
    return !isCompleted && FindBlocker() == nullptr;
}

Node* CubeObject::FindBlocker() const {
    const Node& node = GetNode();
    // The cube's own box contains the origin and is never reported.
    const auto hit =
        GetEngine().Physics().Raycast(node.GetPosition(), node.GetForward(), RayLength);
    const CubeObject* other = hit ? hit->node->GetComponent<CubeObject>() : nullptr;
    // Only the first box counts: a cube in flight clears the way behind it.
    return other != nullptr && !other->IsCompleted() ? hit->node : nullptr;
}

void CubeObject::Bump(const Node& blocker) {
    GameManager* game = GameManager::Instance();
    if (game != nullptr) {
        game->DecreaseInvalidMoveLimit();
        game->DisableTouch();
    }
    Node& node = GetNode();
    const glm::vec3 start = node.GetPosition();
    const glm::vec3 stop = blocker.GetPosition() - node.GetForward() * BumpGap;
    const float duration = glm::distance(start, stop) / BumpSpeed;
    // The bump runs in the block's own space: the view may turn the block
    // while it runs, and the cube must still come back to its cell.
    const Node* parent = node.GetParent();
    const glm::vec3 localStart = node.GetLocalPosition();
    const glm::vec3 localStop = parent != nullptr ? parent->InverseTransformPoint(stop) : stop;
    const Weak<GameManager> manager(game);
    bump_ = GetEngine()
                .Tweens()
                .CreateSequence()
                .Append(Tweens::LocalMove(node, localStop, duration).SetEase(Ease::InQuad))
                .AppendCallback([] {
                    PlaySound(BumpSound, BumpVolume);
                    HapticUtils::Vibrate(HapticUtils::BumpMilliseconds);
                })
                .Append(Tweens::LocalMove(node, localStart, duration))
                .OnComplete([manager] {
                    if (GameManager* owner = manager.Get()) {
                        owner->EnableTouch();
                    }
                });
    // At once, without waiting for the bump: this may end the level.
    if (game != nullptr) {
        game->CheckEndGameByInvalidMove();
    }
}

void CubeObject::Fly() {
    isCompleted = true;
    Node& node = GetNode();
    // Out of the block, so that later turns of the block no longer move it.
    node.SetParent(nullptr, true);
    const glm::vec3 target = node.GetPosition() + node.GetForward() * FlightDistance;
    const Weak<Node> self(&node);
    Tweens::Move(node, target, FlightDistance / FlightSpeed).OnComplete([self] {
        if (Node* flown = self.Get()) {
            flown->SetActive(false);
        }
    });
    if (GameManager* game = GameManager::Instance()) {
        game->OnCubeCompleted(this);
    }
    PlaySound(FreeSound, FreeVolume);
}

}  // namespace cubefly
