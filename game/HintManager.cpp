#include "game/HintManager.h"

#include <cmath>

#include "analytics/Analytics.h"
#include "app/ActionUtils.h"
#include "engine/Node.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr const char* kNoFreeCubeLog = "Hint: no cube can fly out now";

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
        Log::Info(kNoFreeCubeLog);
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
    for (CubeObject* cube : cubes) {
        if (cube->CanFlyOut()) {
            return cube;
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
