/*
 * Hides the popup before RateUtils stores the flag and opens the store.
 */
#include "screens/RatePopup.h"

#include "screens/RateUtils.h"

namespace cubefly {

void RatePopup::OnClickRate() {
    Hide();
    RateUtils::Rate();
}

}  // namespace cubefly
