// Asks the player to rate the app in the store.
#pragma once

#include "screens/UIPopup.h"

namespace cubefly {

class RatePopup final : public UIPopup {
public:
    void OnClickRate();
};

}  // namespace cubefly
