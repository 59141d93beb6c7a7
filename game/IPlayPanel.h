// What the game manager asks of the play panel while an attempt runs; the
// screens implement it and the scene builder wires it.
#pragma once

namespace cubefly {

class IPlayPanel {
public:
    virtual ~IPlayPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void UpdateInvalidMoveLimit() = 0;
    virtual void InvalidMoveLimitEffect() = 0;
    virtual void UpdateTime(float second) = 0;
    virtual void MoveDownInvalidMoveLimit() = 0;
    virtual void MoveDownTimeLimit() = 0;
};

}  // namespace cubefly
