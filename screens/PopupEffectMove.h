// Slides a popup's content in from above and back out: the content rests at
// its local position when the effect was created and hides moveDistance
// higher (in its parent's units, y up).
#pragma once

#include <glm/vec3.hpp>

#include "engine/Weak.h"
#include "screens/UIPopupEffect.h"

namespace cubefly {

class Node;

class PopupEffectMove final : public UIPopupEffect {
public:
    // Set in the scene.
    Node* moveContent = nullptr;
    float moveDistance = 500.0f;

    // From the hidden position to the rest over SHOW_DURATION, OutBack.
    void Show(Action onComplete) override;
    // From where it is to the hidden position over HIDE_DURATION, InBack.
    void Hide(Action onComplete) override;

    const glm::vec3& GetOriginPosition() const { return originPosition_; }

protected:
    void Awake() override { RecordOrigin(); }

private:
    void RecordOrigin();
    Node* Content();
    glm::vec3 HiddenPosition() const;

    glm::vec3 originPosition_{0.0f};
    bool originRecorded_ = false;
};

}  // namespace cubefly
