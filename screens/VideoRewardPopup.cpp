/*
 * Pays out the reward by raising the game's invalid-move limit, if a game manager exists.
 */
#include "screens/VideoRewardPopup.h"

#include "game/GameManager.h"

namespace cubefly {

void VideoRewardPopup::GrantReward() {
    if (GameManager* game = GameManager::Instance()) {
        game->AddInvalidMoveLimit();
    }
}

}  // namespace cubefly
