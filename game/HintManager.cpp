#include "game/HintManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "analytics/Analytics.h"
#include "app/ActionUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

bool HintManager::CanHint() const {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsGamePlaying() && !game->IsTutorial() &&
           GetHintCube() == nullptr;
}

bool HintManager::UseHint() {
    if (!HasHint() || !CanHint()) {
        return false;
    }
    GameManager* game = GameManager::Instance();
    CubeObject* cube = FindHintCube(game->GetAllCubes(), game->camera3d->GetNode().GetPosition());
    if (cube == nullptr) {
        Log::Info(NoFreeCubeLog);
        return false;
    }
    const bool fromVideo = !freeHint_;
    if (fromVideo) {
        --earnedHints_;
    } else {
        freeHint_ = false;
    }
    hintCube_ = cube;
    restScale_ = cube->GetNode().GetLocalScale();
    angle_ = 0.0f;
    // Like the level's end, a random level is not reported.
    if (!game->IsRandomMode()) {
        Analytics::UseHint(game->GetCurrentLevel(), fromVideo);
    }
    ActionUtils::Execute(onHintsChanged);
    return true;
}

void HintManager::AddEarnedHint() {
    ++earnedHints_;
    if (!UseHint()) {
        ActionUtils::Execute(onHintsChanged);
    }
}

CubeObject* HintManager::GetHintCube() const {
    return hintCube_.Get();
}

CubeObject* HintManager::FindHintCube(const std::vector<CubeObject*>& cubes,
                                      const glm::vec3& viewpoint) {
    // Asked from the outside in, and those whose arrow faces the viewer
    // first: a cube far out on the side its arrow points to has the least
    // block before it, and one whose free side faces the player is in view.
    // The order only saves rays; the tap rule decides.
    struct Candidate {
        float order;
        CubeObject* cube;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(cubes.size());
    glm::vec3 centre(0.0f);
    for (CubeObject* cube : cubes) {
        if (!cube->IsCompleted()) {
            centre += cube->GetNode().GetPosition();
            candidates.push_back({0.0f, cube});
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    centre /= static_cast<float>(candidates.size());
    for (Candidate& candidate : candidates) {
        const Node& node = candidate.cube->GetNode();
        const glm::vec3 position = node.GetPosition();
        const glm::vec3 toViewer = viewpoint - position;
        const float facing = glm::dot(toViewer, toViewer) > 0.0f
                                 ? glm::dot(glm::normalize(toViewer), node.GetForward())
                                 : 0.0f;
        candidate.order = glm::dot(position - centre, node.GetForward()) + facing;
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order > b.order; });
    CubeObject* firstFree = nullptr;
    int searchLeft = SeenSearchLength;
    for (const Candidate& candidate : candidates) {
        if (firstFree != nullptr && searchLeft-- <= 0) {
            break;
        }
        if (!candidate.cube->CanFlyOut()) {
            continue;
        }
        if (IsSeenFrom(*candidate.cube, viewpoint)) {
            return candidate.cube;
        }
        if (firstFree == nullptr) {
            firstFree = candidate.cube;
        }
    }
    return firstFree;
}

bool HintManager::IsSeenFrom(const CubeObject& cube, const glm::vec3& viewpoint) {
    const Node& node = cube.GetNode();
    const glm::vec3 toCube = node.GetPosition() - viewpoint;
    const auto hit = cube.GetEngine().Physics().Raycast(viewpoint, toCube, glm::length(toCube));
    return hit && hit->node == &node;
}

bool HintManager::KeepsPulsing(const CubeObject& cube) const {
    const GameManager* game = GameManager::Instance();
    if (cube.IsCompleted() || game == nullptr || !game->IsGamePlaying()) {
        return false;
    }
    // A bump carries its cube through the block and back: the board is
    // judged again once it has come to rest.
    return game->IsTouchDisabled() || cube.CanFlyOut();
}

void HintManager::Update() {
    CubeObject* cube = hintCube_.Get();
    if (cube == nullptr) {
        return;
    }
    if (!KeepsPulsing(*cube)) {
        StopPulse();
        return;
    }
    angle_ = std::fmod(angle_ + kTwoPi / PulsePeriod * DeltaTime(), kTwoPi);
    // Grows first: from its rest size up and back, then down and back.
    cube->GetNode().SetLocalScale(restScale_ * (1.0f + PulseHalf * std::sin(angle_)));
}

void HintManager::StopPulse() {
    if (CubeObject* cube = hintCube_.Get()) {
        cube->GetNode().SetLocalScale(restScale_);
    }
    hintCube_.Reset();
    ActionUtils::Execute(onHintsChanged);
}

}  // namespace cubefly
