// The UI toolkit on a canvas of 200 widgets (20 panels of 10 buttons, each
// button an image with a label): finding the target of one pointer event
// (target: at most 20 µs) and laying out the whole UI into its draw list
// (target: at most 200 µs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cubefly {
namespace {

constexpr int kPanels = 20;
constexpr int kButtonsPerPanel = 10;

struct Ui {
    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;

    Ui() {
        engine.SetScreenSize(1080, 1920);
        Node* root = engine.CreateNode("canvas");
        root->AddRect();
        canvas = root->AddComponent<Canvas>();
        // Panels stacked over each other, as screens and popups are; the
        // first panel's first button lies under all the others, so a press
        // there is found last.
        for (int p = 0; p < kPanels; ++p) {
            Node* panel = root->CreateChild("panel" + std::to_string(p));
            UIRect& rect = panel->AddRect();
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {1.0f, 1.0f};
            rect.sizeDelta = {-40.0f, -40.0f};
            panel->AddComponent<GroupAlpha>();
            for (int b = 0; b < kButtonsPerPanel; ++b) {
                Node* node = panel->CreateChild("button" + std::to_string(b));
                UIRect& r = node->AddRect();
                r.anchorMin = r.anchorMax = {0.5f, 1.0f};
                r.anchoredPosition = {static_cast<float>(p * 10),
                                      -100.0f - 170.0f * static_cast<float>(b)};
                r.sizeDelta = {600.0f, 150.0f};
                auto* image = node->AddComponent<Image>();
                node->AddComponent<Button>()->targetGraphic = image;
                Node* labelNode = node->CreateChild("label");
                labelNode->AddRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
                labels.push_back(
                    labelNode->AddComponent<Text>("BUTTON " + std::to_string(b), 48.0f));
            }
        }
        engine.Step(1.0f / 60.0f);
    }
};

void BM_HitTestBottomWidget(benchmark::State& state) {
    Ui ui;
    // Panel p's first button spans x 240 + 10p to 840 + 10p, y 1725 to 1875:
    // this point lies over panel 0's alone.
    const glm::vec2 point{245.0f, 1800.0f};
    PointerTarget* target = nullptr;
    for (auto _ : state) {
        target = ui.engine.Input().FindTarget(point);
        benchmark::DoNotOptimize(target);
    }
    if (target == nullptr || &target->GetNode() != ui.canvas->GetNode().GetChild(0)->GetChild(0)) {
        state.SkipWithError("the press did not reach the bottom button");
    }
}
BENCHMARK(BM_HitTestBottomWidget);

void BM_HitTestFallThrough(benchmark::State& state) {
    Ui ui;
    const glm::vec2 point{10.0f, 10.0f};  // under no widget
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.engine.Input().FindTarget(point));
    }
}
BENCHMARK(BM_HitTestFallThrough);

void BM_LayoutWholeUi(benchmark::State& state) {
    Ui ui;
    std::vector<UIDrawItem> items;
    for (auto _ : state) {
        items.clear();
        ui.canvas->CollectDrawList(items);
        for (const UIDrawItem& item : items) {
            if (item.text != nullptr) {
                benchmark::DoNotOptimize(&item.text->GetLayout(item.frame.LocalSize()));
            }
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["graphics"] = static_cast<double>(items.size());
}
BENCHMARK(BM_LayoutWholeUi);

// Every label's text changed since the last frame: each is laid out anew.
void BM_LayoutWholeUiNewTexts(benchmark::State& state) {
    Ui ui;
    std::vector<UIDrawItem> items;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (Text* label : ui.labels) {
            label->SetText("SCORE " + std::to_string(round));
        }
        items.clear();
        ui.canvas->CollectDrawList(items);
        for (const UIDrawItem& item : items) {
            if (item.text != nullptr) {
                benchmark::DoNotOptimize(&item.text->GetLayout(item.frame.LocalSize()));
            }
        }
    }
}
BENCHMARK(BM_LayoutWholeUiNewTexts);

}  // namespace
}  // namespace cubefly
