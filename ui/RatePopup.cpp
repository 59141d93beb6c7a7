/*
 * A click on rate hides the popup first, then calls RateUtils.
 */
#include "ui/RatePopup.h"

#include "ui/RateUtils.h"

namespace cubefly {

void RatePopup::OnClickRate() {
    Hide();
    RateUtils::Rate();
}

}  // namespace cubefly
