#include "game/HintManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "analytics/Analytics.h"
#include "app/ActionUtils.h"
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
    CubeObject* cube = FindHintCube(game->GetAllCubes());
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

CubeObject* HintManager::FindHintCube(const std::vector<CubeObject*>& cubes) {
    // Asked from the outside in: a cube far out on the side its arrow points
    // to has the least block before it, so the first asked is most often
    // free. The order only saves rays; the tap rule decides.
    struct Candidate {
        float outward;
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
        candidate.outward = glm::dot(node.GetPosition() - centre, node.GetForward());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.outward > b.outward; });
    for (const Candidate& candidate : candidates) {
        if (candidate.cube->CanFlyOut()) {
            return candidate.cube;
        }
    }
    return nullptr;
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
