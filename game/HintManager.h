// The hints of one attempt: a hint makes one cube that a tap would send
// flying now breathe (it grows and shrinks), until that cube has flown or can
// no longer fly; it never taps for the player. The first hint of an attempt
// is free, each further one is earned by a rewarded video. The tutorial has
// none. A replay or a retry reloads the scene and so starts afresh.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "app/InSceneSingleton.h"
#include "engine/Action.h"
#include "engine/Weak.h"

namespace cubefly {

class CubeObject;

class HintManager final : public InSceneSingleton<HintManager> {
public:
    static constexpr float PulseHalf = 0.14f;    // of the cube's size, each way
    static constexpr float PulsePeriod = 0.75f;  // seconds per breath
    static constexpr const char* NoFreeCubeLog = "Hint: no cube can fly out now";

    // Runs whenever the hints in hand change (wired to the play panel).
    Action onHintsChanged;

    // A hint may be shown now: the level is being played, not the tutorial,
    // and no hint is showing.
    bool CanHint() const;
    // A hint is in hand: the free one, or one a video earned and not yet shown.
    bool HasHint() const { return freeHint_ || earnedHints_ > 0; }
    // Shows a hint in hand (the free one first). False, with the hint still
    // in hand, when none can be shown now.
    bool UseHint();
    // A video was watched for a hint: it is shown at once where it can be,
    // and kept for the next press where it cannot.
    void AddEarnedHint();

    // The cube that breathes now, or null.
    CubeObject* GetHintCube() const;

    // A cube that a tap would send flying now (the tap rule's own test),
    // one seen from `viewpoint` (nothing in front of its centre) where one
    // such is found among the next few asked; null when none would fly.
    static CubeObject* FindHintCube(const std::vector<CubeObject*>& cubes,
                                    const glm::vec3& viewpoint);
    // How many more cubes are asked for a seen one once a free one is found.
    static constexpr int SeenSearchLength = 8;

protected:
    void Update() override;

private:
    static bool IsSeenFrom(const CubeObject& cube, const glm::vec3& viewpoint);
    bool KeepsPulsing(const CubeObject& cube) const;
    void StopPulse();

    bool freeHint_ = true;
    int earnedHints_ = 0;
    Weak<CubeObject> hintCube_;
    glm::vec3 restScale_{1.0f};
    float angle_ = 0.0f;
};

}  // namespace cubefly
