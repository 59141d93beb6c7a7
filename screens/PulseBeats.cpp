#include "screens/PulseBeats.h"

#include <algorithm>

#include "screens/SinePulse.h"

namespace cubefly {

void PulseBeats::OnEnable() {
    // Begun at the next update: the settings may be given after the
    // component is added to a shown node.
    showing_ = true;
}

void PulseBeats::Update() {
    if (pulse == nullptr || pulse->angleSpeed <= 0.0f) {
        return;
    }
    if (showing_) {
        showing_ = false;
        pulse->StartEffect();
        // The stop is asked for inside the last cycle and waits for its end.
        left_ =
            (static_cast<float>(std::max(beats, 1)) - 0.5f) * SinePulse::twoPI / pulse->angleSpeed;
        return;
    }
    if (left_ > 0.0f) {
        left_ -= DeltaTime();
        if (left_ <= 0.0f) {
            pulse->StopEffect({});
        }
    }
}

}  // namespace cubefly
