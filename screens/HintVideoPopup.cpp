/*
 * Passes the earned reward to the HintManager as one more hint.
 */
#include "screens/HintVideoPopup.h"

#include "game/HintManager.h"

namespace cubefly {

void HintVideoPopup::GrantReward() {
    if (HintManager* hints = HintManager::Instance()) {
        hints->AddEarnedHint();
    }
}

}  // namespace cubefly
