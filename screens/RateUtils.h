// The player's "rated" flag and the way to the store's page of the app.
#pragma once

namespace cubefly {

class RateUtils {
public:
    RateUtils() = delete;

    static constexpr const char* RatedKey = "is_rated";

    static bool IsRated();
    // Stores the flag, then opens the app's store page with the system's handler.
    static void Rate();
    // The platform's in-app review prompt: there is none here.
    static bool ShowNativePopup() { return false; }
};

}  // namespace cubefly
