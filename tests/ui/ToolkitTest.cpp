#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GroupAlpha.h"
#include "engine/ui/EffectiveAlpha.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"

namespace cubefly {
namespace {

using test::UiFixture;

class Toolkit : public UiFixture {};

// --- Layout ------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    UIRect rect;
    glm::vec3 localPosition;
    glm::vec3 localScale;
    UIRectArea expected;  // canvas units, inside a parent at (100,200)-(500,600)
};

TEST_F(Toolkit, NestedRectsAreLaidOutInTheirParentsRectangle) {
    // The parent: 400 × 400 with its bottom left at (100, 200) of the canvas.
    Node* parent = Box(canvasNode, "parent", {100.0f, 200.0f}, {400.0f, 400.0f});
    const std::vector<LayoutCase> cases = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {},
         {1, 1, 1},
         {{250, 375}, {350, 425}}},
        {"anchored top right, pivot at its corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         {},
         {1, 1, 1},
         {{390, 530}, {490, 580}}},
        {"stretched with a margin of 10",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
         {},
         {1, 1, 1},
         {{110, 210}, {490, 590}}},
        {"stretched across the bottom half",
         {{0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}},
         {},
         {1, 1, 1},
         {{100, 200}, {500, 400}}},
        {"local position adds to the anchored one",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}},
         {5, 500, 0},
         {1, 1, 1},
         {{265, 875}, {365, 925}}},
        {"scaled about its pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
         {},
         {2, 0.5f, 1},
         {{300, 400}, {500, 425}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* child = parent->CreateChild(c.name);
        child->AddRect() = c.rect;
        child->SetLocalPosition(c.localPosition);
        child->SetLocalScale(c.localScale);
        EXPECT_EQ(RectLayout::CanvasArea(*child), c.expected);
    }
}

TEST_F(Toolkit, ScalesCompoundDownTheTreeAndScreenRectsFollowTheScaler) {
    Node* parent = Box(canvasNode, "parent", {100.0f, 200.0f}, {400.0f, 400.0f});
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});  // about its bottom-left pivot
    Node* child = Box(parent, "child", {10.0f, 20.0f}, {30.0f, 40.0f});
    EXPECT_EQ(RectLayout::CanvasArea(*child), (UIRectArea{{120, 240}, {180, 320}}));

    // Half the reference width: the canvas keeps its width, a pixel is half a unit.
    engine.SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f);
    EXPECT_EQ(RectLayout::ScreenArea(*child), (UIRectArea{{60, 120}, {90, 160}}));
    // A taller screen: the canvas grows in height, its width stays 1080.
    engine.SetScreenSize(1080, 2400);
    EXPECT_EQ(canvas->GetSize(), glm::vec2(1080.0f, 2400.0f));
    Node* top = canvasNode->CreateChild("top bar");
    top->AddRect() = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}};
    EXPECT_EQ(RectLayout::CanvasArea(*top), (UIRectArea{{0, 2300}, {1080, 2400}}));

    Node* outside = engine.CreateNode("not ui");
    EXPECT_FALSE(RectLayout::CanvasArea(*outside).has_value());
}

TEST_F(Toolkit, GridPlacesActiveChildrenRowByRowCentredAtTheTop) {
    Node* grid = Box(canvasNode, "grid", {0.0f, 0.0f}, {500.0f, 400.0f});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {100.0f, 80.0f};
    layout->spacing = {10.0f, 20.0f};
    layout->columns = 3;
    std::vector<Node*> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(grid->CreateChild("cell" + std::to_string(i)));
    }
    cells[2]->SetActive(false);  // inactive children take no cell
    engine.Step(test::kDt);

    // Three columns of 100 with 10 between: 320 wide, centred in 500.
    const std::vector<UIRectArea> expected = {
        {{90, 320}, {190, 400}},  {{200, 320}, {300, 400}}, {},
        {{310, 320}, {410, 400}}, {{90, 220}, {190, 300}},  {{200, 220}, {300, 300}}};
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(RectLayout::CanvasArea(*cells[i]), expected[i]) << "cell " << i;
        }
    }
    EXPECT_EQ(layout->GetBlockSize(5), glm::vec2(320.0f, 180.0f));
}

// --- Hit testing -------------------------------------------------------------

TEST_F(Toolkit, PressesGoToTheTopmostTargetThatTakesThem) {
    int backClicks = 0;
    int frontClicks = 0;
    Button* back = MakeButton(canvasNode, "back", {100, 100}, {400, 400}, &backClicks);
    Button* front = MakeButton(canvasNode, "front", {300, 300}, {400, 400}, &frontClicks);
    Node* panel = Box(canvasNode, "panel", {600, 600}, {300, 300});
    panel->AddComponent<Image>();  // takes presses and keeps them
    Node* decoration = Box(canvasNode, "decoration", {0, 0}, {1080, 1920});
    decoration->AddComponent<Image>()->SetRaycastTarget(false);
    decoration->AddComponent<Text>("label");  // labels let presses through
    engine.Step(test::kDt);

    EXPECT_EQ(TargetAt({200, 200}), back);
    EXPECT_EQ(TargetAt({400, 400}), front) << "the later sibling is on top";
    EXPECT_EQ(TargetAt({700, 700}), panel->GetComponent<Image>());
    EXPECT_EQ(TargetAt({50, 1800}), receiver) << "nothing there: the full-screen receiver";

    front->GetNode().SetActive(false);
    EXPECT_EQ(TargetAt({400, 400}), back) << "inactive nodes take nothing";
    front->GetNode().SetActive(true);
    front->SetEnabled(false);
    EXPECT_EQ(TargetAt({400, 400}), front->GetNode().GetComponent<Image>())
        << "a disabled button's image still covers what lies behind";
    front->GetNode().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TargetAt({400, 400}), back) << "with nothing enabled on it, the press passes";

    // Presses as a player makes them reach the same targets.
    Tap({200, 200});
    Tap({700, 700});
    Tap({50, 1800});
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(receiver->downs, 1);
}

TEST_F(Toolkit, AGraphicInsideAButtonHandsThePressToTheButton) {
    int clicks = 0;
    Button* button = MakeButton(canvasNode, "button", {100, 100}, {300, 100}, &clicks);
    Node* icon = Box(&button->GetNode(), "icon", {10, 10}, {80, 80});
    icon->AddComponent<Image>(Color(0.0f), "gear");
    // A child that hangs outside its parent still takes presses there.
    Node* badge = Box(&button->GetNode(), "badge", {280, 80}, {60, 60});
    badge->AddComponent<Image>();
    engine.Step(test::kDt);

    EXPECT_EQ(TargetAt({150, 150}), button);
    EXPECT_EQ(TargetAt({420, 220}), button);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Toolkit, HigherSortOrderCanvasesTakePressesFirst) {
    int lowClicks = 0;
    int highClicks = 0;
    MakeButton(canvasNode, "low", {0, 0}, {500, 500}, &lowClicks);
    Node* popupCanvasNode = engine.CreateNode("popups");
    popupCanvasNode->AddRect();
    auto* popups = popupCanvasNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
    popups->SetSortOrder(10);
    MakeButton(popupCanvasNode, "high", {0, 0}, {200, 200}, &highClicks);
    engine.Step(test::kDt);

    Tap({100, 100});
    Tap({300, 300});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(Canvas::GetEnabledCanvases(engine), (std::vector<Canvas*>{canvas, popups}));
}

// --- Buttons -----------------------------------------------------------------

struct ClickCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    int aClicks;
    int bClicks;
};

TEST_F(Toolkit, AButtonClicksOnlyWhenReleasedOverTheElementPressed) {
    int a = 0;
    int b = 0;
    MakeButton(canvasNode, "a", {0, 0}, {200, 200}, &a);
    MakeButton(canvasNode, "b", {400, 0}, {200, 200}, &b);
    engine.Step(test::kDt);
    const std::vector<ClickCase> cases = {
        {"tap", {100, 100}, {100, 100}, 1, 0},
        {"slid within the button", {20, 20}, {180, 180}, 1, 0},
        {"slid off onto another button", {100, 100}, {500, 100}, 0, 0},
        {"slid off into nothing", {100, 100}, {300, 900}, 0, 0},
        {"pressed elsewhere, released over it", {300, 900}, {100, 100}, 0, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        a = b = 0;
        Drag(c.down, c.up);
        EXPECT_EQ(a, c.aClicks);
        EXPECT_EQ(b, c.bClicks);
    }
}

TEST_F(Toolkit, ANonInteractableButtonTakesPressesAndDoesNothing) {
    int clicks = 0;
    Button* button = MakeButton(canvasNode, "button", {0, 0}, {200, 200}, &clicks);
    const Image* image = button->GetNode().GetComponent<Image>();
    engine.Step(test::kDt);

    engine.Input().QueueDown({100, 100});
    engine.Step(test::kDt);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->GetStateTint(), button->pressedTint);
    engine.Input().QueueUp({100, 100});
    engine.Step(test::kDt);
    EXPECT_EQ(image->GetStateTint(), button->normalTint);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_EQ(image->GetStateTint(), button->disabledTint);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(receiver->downs, 0) << "the press does not fall through";
    button->SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
}

// --- Group alpha and drawing ---------------------------------------------------

TEST_F(Toolkit, GroupAlphasMultiplyDownTheSubtree) {
    Node* panel = Box(canvasNode, "panel", {0, 0}, {500, 500});
    panel->AddComponent<GroupAlpha>()->SetAlpha(0.5f);
    panel->AddComponent<Image>(Color(1.0f, 0.0f, 0.0f, 0.8f));
    Node* row = Box(panel, "row", {0, 0}, {500, 100});
    Node* label = Box(row, "label", {0, 0}, {100, 100});
    label->AddComponent<GroupAlpha>()->SetAlpha(0.4f);
    label->AddComponent<Text>("hi");
    Node* faded = Box(panel, "faded", {0, 200}, {100, 100});
    faded->AddComponent<GroupAlpha>()->SetAlpha(0.0f);
    faded->AddComponent<Image>();
    Box(faded, "under faded", {0, 0}, {10, 10})->AddComponent<Image>();
    engine.Step(test::kDt);

    EXPECT_FLOAT_EQ(EffectiveAlpha::Of(*panel), 0.5f);
    EXPECT_FLOAT_EQ(EffectiveAlpha::Of(*row), 0.5f);
    EXPECT_FLOAT_EQ(EffectiveAlpha::Of(*label), 0.2f);
    label->GetComponent<GroupAlpha>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(EffectiveAlpha::Of(*label), 0.5f) << "a disabled group counts as opaque";
    label->GetComponent<GroupAlpha>()->SetEnabled(true);

    std::vector<UIDrawItem> items;
    canvas->CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u) << "the fully transparent subtree is left out";
    EXPECT_EQ(items[0].node, panel);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);  // 0.8 × 0.5
    EXPECT_EQ(items[1].node, label);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.2f);
    EXPECT_EQ(items[1].screenArea, (UIRectArea{{0, 0}, {100, 100}}));
}

TEST_F(Toolkit, DrawListFollowsHierarchyOrderAndSkipsWhatIsNotShown) {
    Node* a = Box(canvasNode, "a", {0, 0}, {10, 10});
    a->AddComponent<Image>();
    Box(a, "a1", {0, 0}, {10, 10})->AddComponent<Image>();
    Node* off = Box(canvasNode, "off", {0, 0}, {10, 10});
    off->AddComponent<Image>();
    off->SetActive(false);
    Node* b = Box(canvasNode, "b", {0, 0}, {10, 10});
    b->AddComponent<Image>();
    b->AddComponent<Text>("on top of b's image");
    Node* disabled = Box(canvasNode, "disabled", {0, 0}, {10, 10});
    disabled->AddComponent<Image>()->SetEnabled(false);
    Node* nested = Box(canvasNode, "nested canvas", {0, 0}, {10, 10});
    nested->AddComponent<Canvas>();
    Box(nested, "in nested", {0, 0}, {10, 10})->AddComponent<Image>();
    engine.Step(test::kDt);

    std::vector<UIDrawItem> items;
    canvas->CollectDrawList(items);
    std::vector<std::string> order;
    for (const UIDrawItem& item : items) {
        order.push_back(item.node->GetName() + (item.text != nullptr ? ":text" : ":image"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a:image", "a1:image", "b:image", "b:text"}));
}

// --- Clipped lists and scrolling ----------------------------------------------

// A list 600 tall in a view 400 tall at (100, 100): rows of 100, the first
// at the view's top.
class ScrollingList : public UiFixture {
protected:
    ScrollingList() {
        view = Box(canvasNode, "view", {100.0f, 100.0f}, {400.0f, 400.0f});
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollView>();
        Node* content = view->CreateChild("content");
        UIRect& rect = content->AddRect();
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta = {0.0f, 600.0f};
        scroll->content = content;
        for (int row = 0; row < 6; ++row) {
            Button* button = MakeButton(content, "row" + std::to_string(row),
                                        {0.0f, 500.0f - 100.0f * static_cast<float>(row)},
                                        {400.0f, 90.0f}, &clicks[row]);
            rows.push_back(&button->GetNode());
        }
        engine.Step(test::kDt);
        scroll->SetContentHeight(600.0f);
    }
    std::vector<std::string> Drawn() {
        std::vector<UIDrawItem> items;
        canvas->CollectDrawList(items);
        std::vector<std::string> names;
        for (const UIDrawItem& item : items) {
            names.push_back(item.node->GetName() + (item.clipped ? "" : " (not clipped)"));
        }
        return names;
    }
    // A finger from `from` up by `rise` pixels over `frames` frames, held
    // still for `hold` frames, then released.
    void Fling(glm::vec2 from, float rise, int frames, int hold = 0) {
        engine.Input().QueueDown(from);
        engine.Step(test::kDt);
        for (int i = 1; i <= frames; ++i) {
            engine.Input().QueueMove(from + glm::vec2(0.0f, rise * static_cast<float>(i) / frames));
            engine.Step(test::kDt);
        }
        for (int i = 0; i < hold; ++i) {
            engine.Step(test::kDt);
        }
        engine.Input().QueueUp(from + glm::vec2(0.0f, rise));
        engine.Step(test::kDt);
    }

    Node* view = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<Node*> rows;
    int clicks[6] = {};
};

TEST_F(ScrollingList, RowsOutOfTheViewAreNeitherDrawnNorPressed) {
    EXPECT_EQ(scroll->GetMaxOffset(), 200.0f);
    // Rows 0 to 3 are in the 400 of the view; 4 and 5 below it.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"row0", "row1", "row2", "row3"}));
    EXPECT_EQ(TargetAt({300.0f, 140.0f}), rows[3]->GetComponent<Button>());
    EXPECT_EQ(TargetAt({300.0f, 50.0f}), receiver);  // row 4 lies there, out of view
    scroll->SetOffset(150.0f);
    engine.Step(test::kDt);
    // Row 0 gone above the view, row 1 cut at its top (450 to 500 in view),
    // row 5 cut at its bottom (100 to 140).
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"row1", "row2", "row3", "row4", "row5"}));
    EXPECT_EQ(TargetAt({300.0f, 495.0f}), rows[1]->GetComponent<Button>());
    EXPECT_EQ(TargetAt({300.0f, 505.0f}), receiver);
    EXPECT_EQ(TargetAt({300.0f, 120.0f}), rows[5]->GetComponent<Button>());
    EXPECT_EQ(TargetAt({300.0f, 80.0f}), receiver);
    scroll->SetOffset(1000.0f);
    EXPECT_EQ(scroll->GetOffset(), 200.0f);  // held at the end
}

TEST_F(ScrollingList, ADragOnARowMovesTheListAndClicksNothingAndAFlingGlidesToAStop) {
    // A tap still clicks.
    Tap({300.0f, 440.0f});
    EXPECT_EQ(clicks[0], 1);
    // Up by 60 and held still before the release: the list follows the
    // finger all the way and stays; the row is not clicked.
    Fling({300.0f, 440.0f}, 60.0f, 30, 30);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_FLOAT_EQ(scroll->GetOffset(), 60.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(scroll->GetOffset(), 60.0f);

    // Quickly back down by 40: it glides on after the release, slows and stops.
    scroll->SetOffset(100.0f);
    Fling({300.0f, 300.0f}, -40.0f, 2);
    const float released = scroll->GetOffset();
    EXPECT_LT(released, 60.0f);
    EXPECT_LT(scroll->GetVelocity(), 0.0f);
    StepSeconds(0.1f);
    EXPECT_LT(scroll->GetOffset(), released);
    StepSeconds(3.0f);
    EXPECT_EQ(scroll->GetVelocity(), 0.0f);
    const float stopped = scroll->GetOffset();
    StepSeconds(0.5f);
    EXPECT_EQ(scroll->GetOffset(), stopped);
    EXPECT_EQ(clicks[2] + clicks[3], 0);

    // A fast fling past the end stops there; a press on a gliding list halts it.
    Fling({300.0f, 300.0f}, 200.0f, 2);
    StepSeconds(3.0f);
    EXPECT_EQ(scroll->GetOffset(), 200.0f);
    scroll->SetOffset(0.0f);
    Fling({300.0f, 300.0f}, 100.0f, 2);
    EXPECT_GT(scroll->GetVelocity(), 0.0f);
    engine.Input().QueueDown({300.0f, 300.0f});
    engine.Step(test::kDt);
    EXPECT_EQ(scroll->GetVelocity(), 0.0f);
    engine.Input().QueueUp({300.0f, 300.0f});
    engine.Step(test::kDt);
}

// At a slow frame rate (a phone's browser drawing in software), a release
// in the frame after the finger's last move still glides at its speed.
TEST_F(ScrollingList, AFlingAtTenFramesASecondGlidesToo) {
    constexpr float kSlow = 0.1f;
    engine.Input().QueueDown({300.0f, 300.0f});
    engine.Step(kSlow);
    for (const float y : {330.0f, 360.0f, 390.0f}) {
        engine.Input().QueueMove({300.0f, y});
        engine.Step(kSlow);
    }
    engine.Input().QueueUp({300.0f, 390.0f});
    engine.Step(kSlow);
    EXPECT_NEAR(scroll->GetVelocity(), 300.0f * std::pow(ScrollView::DecelerationRate, kSlow),
                1.0f);
    const float released = scroll->GetOffset();
    engine.Step(kSlow);
    EXPECT_GT(scroll->GetOffset(), released);
}

// --- Text --------------------------------------------------------------------

TEST(Font, ShippedFontMeasuresWithItsOwnMetrics) {
    test::LogCapture log;
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    // From the font's tables: 2048 units per em, ascender 1901, descender
    // -483, advances M 1767, W 2025, i 569, space 651 (no kerning among these).
    const FontVMetrics metrics = font->GetVMetrics(2048.0f);
    EXPECT_FLOAT_EQ(metrics.ascent, 1901.0f);
    EXPECT_FLOAT_EQ(metrics.descent, -483.0f);
    EXPECT_FLOAT_EQ(font->GetAdvance(U'M', 2048.0f), 1767.0f);
    EXPECT_FLOAT_EQ(font->MeasureWidth("Mi", 2048.0f), 1767.0f + 569.0f);
    EXPECT_FLOAT_EQ(font->MeasureWidth("Mi", 48.0f), (1767.0f + 569.0f) * 48.0f / 2048.0f);
    EXPECT_FLOAT_EQ(font->MeasureWidth("i\nWW \nM", 2048.0f), 2.0f * 2025.0f)
        << "the widest line, trailing spaces left out";
    // A kerned pair sits closer than its advances.
    EXPECT_LT(font->MeasureWidth("AV", 100.0f),
              font->GetAdvance(U'A', 100.0f) + font->GetAdvance(U'V', 100.0f));
    EXPECT_LT(font->GetKerning(U'A', U'V', 100.0f), 0.0f);
    EXPECT_EQ(Font::Load(Font::kDefaultPath), font) << "read once and shared";
    EXPECT_NE(Font::Load(Font::kIconPath), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Font, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    const float size = 2048.0f;  // one unit per font unit
    // "MM MM MM" in a line three M wide: one word per line.
    TextLayout layout = font->Layout("MM MM MM", size, 3.0f * 1767.0f);
    ASSERT_EQ(layout.lines.size(), 3u);
    for (const TextLine& line : layout.lines) {
        EXPECT_GE(line.glyphs.size(), 2u);
        EXPECT_EQ(line.glyphs.front().codepoint, U'M');
        EXPECT_FLOAT_EQ(line.glyphs.front().x, 0.0f);
        EXPECT_LE(line.width, 3.0f * 1767.0f);
    }
    // A word wider than the line breaks between characters.
    layout = font->Layout("MMMMM", size, 2.5f * 1767.0f);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].glyphs.size(), 2u);
    EXPECT_EQ(layout.lines[2].glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(layout.Height(), 3.0f * (1901.0f + 483.0f));
}

TEST(Font, MalformedUtf8BecomesReplacementCharacters) {
    const std::u32string decoded = Font::DecodeUtf8(
        "a\xC3\xA9"
        "b\xE2\x82"
        "c\xFF"
        "d\xC0\xAF"
        "e\xF0\x9F\x98\x80");
    EXPECT_EQ(decoded, U"a\u00E9b\uFFFDc\uFFFDd\uFFFDe\U0001F600");
}

TEST(Font, RasterisesGlyphsForTheAtlas) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    const GlyphBitmap a = font->Rasterize(U'A', 64.0f);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.height, 0);
    EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width * a.height));
    EXPECT_LT(a.offsetY, 0) << "the glyph stands above the baseline";
    EXPECT_GT(*std::max_element(a.pixels.begin(), a.pixels.end()), 200);
    EXPECT_TRUE(font->Rasterize(U' ', 64.0f).pixels.empty());
    const auto icons = Font::Load(Font::kIconPath);
    ASSERT_NE(icons, nullptr);
    for (const char* icon : Icons::All) {
        const std::u32string codepoints = Font::DecodeUtf8(icon);
        ASSERT_EQ(codepoints.size(), 1u);
        EXPECT_TRUE(icons->HasGlyph(codepoints[0]))
            << std::hex << static_cast<uint32_t>(codepoints[0]);
        EXPECT_GT(icons->Rasterize(codepoints[0], 64.0f).width, 0);
    }
}

TEST(Font, BrokenOrMissingFontsAreLoggedAndYieldNothing) {
    test::LogCapture log;
    EXPECT_EQ(Font::FromBytes("not a font", "junk.ttf"), nullptr);
    EXPECT_EQ(Font::Load("assets/fonts/missing.ttf"), nullptr);
    EXPECT_EQ(log.Count("junk.ttf"), 1u);
    EXPECT_EQ(log.Count("missing.ttf"), 1u);
}

TEST_F(Toolkit, LabelsAlignTheirLinesInTheirRectangle) {
    Node* node = Box(canvasNode, "label", {0, 0}, {1000, 400});
    Text* text = node->AddComponent<Text>("MM MM", 2048.0f / 10.0f);
    const float m = 176.7f;  // M at this size
    const FontVMetrics metrics = text->GetFont()->GetVMetrics(text->GetFontSize());
    const auto frame = RectLayout::Compute(*node);
    ASSERT_TRUE(frame.has_value());

    text->SetWrap(true);
    const TextLayout& wrapped = text->GetLayout(400.0f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    const glm::vec2 size = frame->LocalSize();
    text->SetAlign(TextAlign::Right);
    text->SetVerticalAlign(TextVerticalAlign::Top);
    EXPECT_NEAR(text->GetLineOrigin(wrapped, 1, size).x, 1000.0f - 2.0f * m, 1e-3f);
    EXPECT_NEAR(text->GetLineOrigin(wrapped, 1, size).y,
                400.0f - metrics.ascent - metrics.LineHeight(), 1e-3f);
    text->SetAlign(TextAlign::Center);
    text->SetVerticalAlign(TextVerticalAlign::Middle);
    EXPECT_NEAR(text->GetLineOrigin(wrapped, 0, size).x, (1000.0f - 2.0f * m) * 0.5f, 1e-3f);
    EXPECT_NEAR(text->GetLineOrigin(wrapped, 0, size).y,
                (400.0f + wrapped.Height()) * 0.5f - metrics.ascent, 1e-3f);

    text->SetWrap(false);
    EXPECT_EQ(text->GetLayout(400.0f).lines.size(), 1u);
    EXPECT_NEAR(text->GetPreferredSize().x, 2.0f * m + 65.1f + 2.0f * m, 1e-2f);
}

// A label that may shrink keeps its size while it fits, wraps first when it
// wraps, and otherwise takes the largest size at which its lines fit its box
// less its padding; it never goes below its smallest size.
TEST_F(Toolkit, LabelsShrinkToFitTheirBoxAndNeverSpill) {
    Node* node = Box(canvasNode, "label", {0, 0}, {600, 100});
    Text* text = node->AddComponent<Text>("BATTERY SAVING NOTICE", 60.0f);
    const glm::vec2 box{600.0f, 100.0f};
    const float natural = text->GetFont()->MeasureWidth(text->GetText(), 60.0f);
    ASSERT_GT(natural, 600.0f) << "the case needs a text wider than its box";
    EXPECT_FALSE(text->Fits(box)) << "without a smallest size it does not shrink";
    EXPECT_FLOAT_EQ(text->GetLayout(box).fontSize, 60.0f);

    text->SetMinFontSize(30.0f);
    const TextLayout& shrunk = text->GetLayout(box);
    EXPECT_TRUE(text->Fits(box));
    EXPECT_LT(shrunk.fontSize, 60.0f);
    EXPECT_LE(shrunk.Width(), 600.0f);
    EXPECT_GT(shrunk.Width(), 600.0f * 0.97f) << "the largest size that fits";

    text->SetPadding({50.0f, 50.0f, 0.0f, 0.0f});
    EXPECT_LE(text->GetLayout(box).Width(), 500.0f);
    const UIRectArea block = text->GetBlockArea(text->GetLayout(box), box);
    EXPECT_GE(block.min.x, 50.0f - 1e-3f);
    EXPECT_LE(block.max.x, 550.0f + 1e-3f);

    // Wrapped, it keeps its size while two lines fit the height.
    text->SetPadding({0.0f, 0.0f, 0.0f, 0.0f});
    text->SetWrap(true);
    const glm::vec2 tall{600.0f, 160.0f};
    EXPECT_FLOAT_EQ(text->GetLayout(tall).fontSize, 60.0f);
    EXPECT_EQ(text->GetLayout(tall).lines.size(), 2u);
    EXPECT_TRUE(text->Fits(tall));
    // A word wider than the line is not broken while the label can shrink.
    text->SetText("UNBREAKABLEWORDTHATISLONG");
    EXPECT_TRUE(text->Fits(tall));
    EXPECT_EQ(text->GetLayout(tall).lines.size(), 1u);

    // Too long even at its smallest size: drawn at that size, reported as not fitting.
    text->SetText(std::string(200, 'W'));
    EXPECT_FLOAT_EQ(text->GetLayout(tall).fontSize, 30.0f);
    EXPECT_FALSE(text->Fits(tall));
}

// Seen through a 2D camera, the canvas is twice the camera's orthographic
// size high; a screen wider than the reference width then shows it in a
// centred column, with the rest of the screen (the bars) outside its
// rectangle, so that presses there reach no element.
TEST_F(Toolkit, ACanvasSeenThroughA2DCameraIsLetterboxedOnWideScreens) {
    Node* cameraNode = engine.CreateNode("camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetProjection(Camera::Projection::Orthographic);
    canvas->SetCamera(camera);
    int clicks = 0;
    Node* stretched = canvasNode->CreateChild("stretched");
    stretched->AddRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    stretched->AddComponent<Button>([&clicks] { ++clicks; });
    struct Case {
        glm::ivec2 screen;
        float orthographicSize;
        float scale;
        UIRectArea area;  // canvas units from the screen's bottom left
    };
    const Case cases[] = {
        {{1080, 1920}, 960.0f, 1.0f, {{0, 0}, {1080, 1920}}},
        {{540, 1260}, 1260.0f, 0.5f, {{0, 0}, {1080, 2520}}},   // a 9:21 phone sees more height
        {{1280, 720}, 720.0f, 0.5f, {{740, 0}, {1820, 1440}}},  // landscape: a 3:4 column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        engine.SetScreenSize(c.screen.x, c.screen.y);
        camera->SetOrthographicSize(c.orthographicSize);
        EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), c.scale);
        EXPECT_EQ(canvas->GetArea(), c.area);
        EXPECT_EQ(RectLayout::CanvasArea(*stretched), c.area);
    }
    // In the bars nothing is pressed; in the column the stretched button is.
    Tap({100.0f, 360.0f});
    EXPECT_EQ(clicks, 0);
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 1);
    // A camera that is gone leaves the scaler alone.
    cameraNode->Destroy();
    engine.Step(test::kDt);
    EXPECT_EQ(canvas->GetCamera(), nullptr);
    EXPECT_EQ(canvas->GetArea(), (UIRectArea{{0, 0}, {1080, 607.5f}}));
}

}  // namespace
}  // namespace cubefly
