// A headless engine with one canvas whose units are screen pixels (reference
// 1080 × 1920 on a 1080 × 1920 screen), a full-screen receiver that counts
// the presses falling through the UI, and helpers that make UI nodes and
// press the screen as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/input/PointerReceiver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace cubefly::test {

constexpr float kDt = 1.0f / 60.0f;

class CountingReceiver final : public PointerReceiver {
public:
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    int downs = 0;
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine.SetScreenSize(1080, 1920);
        receiver = engine.CreateNode("touch")->AddComponent<CountingReceiver>();
        canvasNode = engine.CreateNode("canvas");
        canvasNode->AddRect();
        canvas = canvasNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
        engine.Step(kDt);
    }

    // A node with a rectangle anchored at its parent's bottom left: `min` is
    // its bottom-left corner in the parent, `size` its size.
    static Node* Box(Node* parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        Node* node = parent->CreateChild(name);
        UIRect& rect = node->AddRect();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return node;
    }

    // A box with an image and a button that counts its clicks.
    Button* MakeButton(Node* parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                       int* clicks) {
        Node* node = Box(parent, name, min, size);
        Image* image = node->AddComponent<Image>();
        Button* button = node->AddComponent<Button>([clicks] { ++*clicks; });
        button->targetGraphic = image;
        return button;
    }

    void Tap(glm::vec2 at) { Drag(at, at); }
    // Down at one point, up at another (in one frame each).
    void Drag(glm::vec2 down, glm::vec2 up) {
        engine.Input().QueueDown(down);
        engine.Step(kDt);
        engine.Input().QueueUp(up);
        engine.Step(kDt);
    }
    PointerTarget* TargetAt(glm::vec2 at) { return engine.Input().FindTarget(at); }

    void StepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }

    Engine engine;
    CountingReceiver* receiver = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace cubefly::test
