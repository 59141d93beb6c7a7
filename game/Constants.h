// Constants shared by the game's screens.
#pragma once

namespace cubefly {

class Constants {
public:
    Constants() = delete;

    // The stored theme index that means: a random theme at every application.
    static constexpr int RandomThemeIndex = 1000;
};

}  // namespace cubefly
