// What the 2D pass makes of the canvases: the backdrop behind the block and
// the rest over it, the clear colour, the quads of images and glyphs, the
// commands they batch into, and the glyph atlas.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/render/Backdrop.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiLayers.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 540 × 960 screen with a canvas of reference 1080 × 1920: two canvas
// units per pixel.
class UiLayersTest : public ::testing::Test {
protected:
    UiLayersTest() {
        engine.SetScreenSize(540, 960);
        canvasNode = engine.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
    }

    // A node placed by its bottom-left corner in canvas units.
    static Node* Box(Node& parent, const char* name, glm::vec2 min, glm::vec2 size) {
        Node* node = parent.CreateChild(name);
        UIRect& rect = node->AddRect();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return node;
    }
    static Node* FullScreen(Node& parent, const char* name) {
        Node* node = parent.CreateChild(name);
        UIRect& rect = node->AddRect();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        return node;
    }
    void Collect() {
        engine.Step(kDt);  // canvases register when they are enabled
        layers.Collect(engine);
    }

    Engine engine;
    Node* canvasNode = nullptr;
    UiLayers layers;
};

TEST_F(UiLayersTest, TheBackdropGoesBehindTheBlockAndItsFullScreenImageClearsTheScreen) {
    const Color theme(0.55f, 0.8f, 0.7f, 1.0f);
    Node* background = FullScreen(*canvasNode, "Background");
    background->AddComponent<Image>(theme);
    background->AddComponent<Backdrop>();
    Node* panel = Box(*canvasNode, "Panel", {40, 40}, {200, 100});
    panel->AddComponent<Image>(Color(0, 0, 0, 0.5f));
    Node* popups = engine.CreateNode("Popups");
    popups->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f)->SetSortOrder(10);
    Box(*popups, "Popup", {0, 0}, {100, 100})->AddComponent<Image>(Color(1.0f));
    Collect();

    EXPECT_EQ(layers.ClearColor(), theme);
    EXPECT_TRUE(layers.Behind().empty());
    ASSERT_EQ(layers.Over().size(), 2u);
    EXPECT_EQ(layers.Over()[0].draw.node, panel);
    EXPECT_FLOAT_EQ(layers.Over()[0].canvasScale, 0.5f);
    EXPECT_EQ(layers.Over()[1].draw.node->GetName(), "Popup");

    // A dark-mode fade that is half-way, a background in a group fading in:
    // no longer one opaque colour, so it is drawn behind the block.
    background->AddComponent<GroupAlpha>()->SetAlpha(0.5f);
    Collect();
    EXPECT_EQ(layers.ClearColor(), Backdrop::kDefaultColor);
    ASSERT_EQ(layers.Behind().size(), 1u);
    EXPECT_EQ(layers.Behind()[0].draw.node, background);
    EXPECT_FLOAT_EQ(layers.Behind()[0].draw.color.a, 0.5f);
}

// The game's canvas draws its background image first, then its panels: the
// background is the screen's, behind the block; a full-screen shade later
// in the same canvas (the end panel's) stays over it.
TEST_F(UiLayersTest, TheFirstFullScreenImageIsTheBackgroundWithoutAMark) {
    const Color theme(0.36f, 0.66f, 0.91f, 1.0f);
    FullScreen(*canvasNode, "Background")->AddComponent<Image>(theme);
    Node* shade = FullScreen(*canvasNode, "EndPanel");
    shade->AddComponent<Image>(Color(0, 0, 0, 0.35f));
    Collect();
    EXPECT_EQ(layers.ClearColor(), theme);
    EXPECT_TRUE(layers.Behind().empty());
    ASSERT_EQ(layers.Over().size(), 1u);
    EXPECT_EQ(layers.Over()[0].draw.node, shade);

    // A first image with rounded corners is a card, not the background.
    canvasNode->GetChild(0)->GetComponent<Image>()->SetCornerRadius(20.0f);
    Collect();
    EXPECT_EQ(layers.ClearColor(), Backdrop::kDefaultColor);
    EXPECT_EQ(layers.Over().size(), 2u);
}

TEST_F(UiLayersTest, APartialBackdropIsDrawnNotCleared) {
    Node* backdrop = FullScreen(*canvasNode, "Backdrop");
    backdrop->AddComponent<Backdrop>();
    Box(*backdrop, "Card", {100, 100}, {400, 400})->AddComponent<Image>(Color(1, 0, 0, 1));
    Collect();
    EXPECT_EQ(layers.ClearColor(), Backdrop::kDefaultColor);
    ASSERT_EQ(layers.Behind().size(), 1u);
    EXPECT_TRUE(layers.Over().empty());
}

TEST_F(UiLayersTest, ImagesBecomeQuadsWithTheirCornersInScreenPixels) {
    Node* round = Box(*canvasNode, "Round", {100, 200}, {400, 100});
    Image* roundImage = round->AddComponent<Image>(Color(1, 0, 0, 1));
    roundImage->SetCornerRadius(60.0f);  // 30 pixels, clamped to half of 50
    Node* square = Box(*canvasNode, "Square", {0, 0}, {200, 200});
    square->AddComponent<Image>(Color(0, 0, 1, 1));
    Box(*canvasNode, "Hand", {0, 0}, {200, 200})->AddComponent<Image>(Color(1.0f), "hand");
    Collect();

    UiMesh mesh;
    GlyphAtlas atlas;
    std::set<std::string> asked;
    const UiMesh::SpriteLookup noSprites = [&](const std::string& name) {
        asked.insert(name);
        return 0u;
    };
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, noSprites));
    EXPECT_EQ(asked, std::set<std::string>{"hand"});  // a missing sprite draws nothing
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    const UiVertex& first = mesh.Vertices()[0];
    EXPECT_EQ(first.position, glm::vec2(50, 100));
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(250, 150));
    EXPECT_EQ(first.halfSize, glm::vec2(100, 25));
    EXPECT_FLOAT_EQ(first.radius, 25.0f);
    EXPECT_EQ(first.color[0], 255);
    EXPECT_EQ(first.kind, static_cast<float>(UiQuadKind::Shape));
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].radius, 0.0f);
    // The rounded one cuts its corners; the square one only fills.
    ASSERT_EQ(mesh.Commands().size(), 2u);
    EXPECT_EQ(mesh.Commands()[0].program, UiProgram::Rounded);
    EXPECT_EQ(mesh.Commands()[0].indexCount, 6u);
    EXPECT_EQ(mesh.Commands()[1].program, UiProgram::Fill);
    EXPECT_EQ(mesh.Commands()[1].firstIndex, 6u);
    EXPECT_DOUBLE_EQ(mesh.CoveredPixels(), 200.0 * 50.0 + 100.0 * 100.0);

    // A sprite needs its own texture and program: a command of its own.
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, [](const std::string&) { return 7u; }));
    ASSERT_EQ(mesh.Commands().size(), 3u);
    EXPECT_EQ(mesh.Commands()[2].program, UiProgram::Sprite);
    EXPECT_EQ(mesh.Commands()[2].sprite, 7u);
    EXPECT_EQ(mesh.Commands()[2].firstIndex, 12u);
}

// A large rounded shape (a panel) is a plain middle and four rounded strips
// round it, each cut from the whole shape; together they cover it once. A
// clip cuts every part; a small shape stays one rounded quad.
TEST_F(UiLayersTest, ALargeRoundedShapeIsAPlainMiddleInsideRoundedStrips) {
    Node* panel = Box(*canvasNode, "Panel", {100, 200}, {800, 600});        // (50,100)-(450,400)
    panel->AddComponent<Image>(Color(0, 0, 1, 1))->SetCornerRadius(39.0f);  // 19.5 pixels
    Collect();

    UiMesh mesh;
    GlyphAtlas atlas;
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    ASSERT_EQ(mesh.Vertices().size(), 20u);
    // The middle: a margin of the radius rounded up and a pixel in from each side.
    EXPECT_EQ(mesh.Vertices()[0].position, glm::vec2(71, 121));
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(429, 379));
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].radius, 0.0f);
    for (size_t v = 4; v < 20; ++v) {
        EXPECT_FLOAT_EQ(mesh.Vertices()[v].radius, 19.5f) << v;
        EXPECT_EQ(mesh.Vertices()[v].halfSize, glm::vec2(200, 150)) << v;
        EXPECT_EQ(mesh.Vertices()[v].local, mesh.Vertices()[v].position - glm::vec2(250, 250)) << v;
    }
    EXPECT_DOUBLE_EQ(mesh.CoveredPixels(), 400.0 * 300.0);
    ASSERT_EQ(mesh.Commands().size(), 2u);
    EXPECT_EQ(mesh.Commands()[0].program, UiProgram::Fill);
    EXPECT_EQ(mesh.Commands()[1].program, UiProgram::Rounded);
    EXPECT_EQ(mesh.Commands()[1].indexCount, 4u * 6u);

    // Under a mask that shows its lower half, every part is cut at the mask.
    Node* list = Box(*canvasNode, "List", {0, 0}, {1080, 500});  // (0,0)-(540,250)
    list->AddComponent<RectMask>();
    panel->SetParent(list, false);
    Collect();
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    EXPECT_DOUBLE_EQ(mesh.CoveredPixels(), 400.0 * 150.0);
    for (const UiVertex& vertex : mesh.Vertices()) {
        EXPECT_LE(vertex.position.y, 250.0f);
    }

    // A button-sized shape is not worth parts.
    panel->GetRect()->sizeDelta = {300, 160};
    Collect();
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    EXPECT_EQ(mesh.Vertices().size(), 4u);
}

// A button's rim and the face on it, concentric with corners smaller by the
// inset, are one quad that paints both; any other pair stays two quads.
TEST_F(UiLayersTest, ARimAndTheFaceRightOnItAreOneQuad) {
    struct Case {
        const char* what;
        glm::vec2 faceMin;  // canvas units; the rim is (100,100) + 160 with radius 44
        float faceSize;
        float faceRadius;
        const char* faceSprite;
        bool merged;
    };
    const Case cases[] = {
        {"an inset of 4 px all round, corners 4 px smaller", {108, 108}, 144, 36, "", true},
        {"off centre by 2 px", {112, 108}, 144, 36, "", false},
        {"the same corners as the rim", {108, 108}, 144, 44, "", false},
        {"a square face", {108, 108}, 144, 0, "", false},
        {"a face with a picture", {108, 108}, 144, 36, "icon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvasNode->DestroyImmediate();
        canvasNode = engine.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
        Box(*canvasNode, "Rim", {100, 100}, {160, 160})
            ->AddComponent<Image>(Color(0.1f, 0.1f, 0.2f, 1.0f))
            ->SetCornerRadius(44.0f);
        Box(*canvasNode, "Face", c.faceMin, {c.faceSize, c.faceSize})
            ->AddComponent<Image>(Color(1.0f, 0.8f, 0.2f, 0.5f), c.faceSprite)
            ->SetCornerRadius(c.faceRadius);
        Collect();
        UiMesh mesh;
        GlyphAtlas atlas;
        mesh.BeginLayer();
        ASSERT_TRUE(mesh.Add(layers.Over(), atlas, [](const std::string&) { return 7u; }));
        ASSERT_EQ(mesh.Vertices().size(), c.merged ? 4u : 8u);
        const UiVertex& rim = mesh.Vertices()[0];
        EXPECT_EQ(rim.halfSize, glm::vec2(40, 40));
        EXPECT_FLOAT_EQ(rim.radius, 22.0f);
        if (c.merged) {
            EXPECT_FLOAT_EQ(rim.inset, 4.0f);
            EXPECT_EQ(rim.inner[0], 255);
            EXPECT_EQ(rim.inner[3], 128);
            EXPECT_DOUBLE_EQ(mesh.CoveredPixels(), 80.0 * 80.0);
        } else {
            EXPECT_EQ(rim.inner[3], 0);
            EXPECT_FLOAT_EQ(rim.inset, 0.0f);
        }
    }
}

// A clipped image keeps its shape's coordinates and its texture's mapping;
// only its extent is cut to the clip. What the clip hides wholly is not drawn.
TEST_F(UiLayersTest, ACellHalfOutOfItsListIsCutAtTheListsEdge) {
    Node* list = Box(*canvasNode, "List", {0, 0}, {400, 400});  // (0,0)-(200,200) on screen
    list->AddComponent<RectMask>();
    Node* cell = Box(*list, "Cell", {300, 300}, {200, 200});  // (150,150)-(250,250)
    cell->AddComponent<Image>(Color(1, 0, 0, 1))->SetCornerRadius(40.0f);
    Box(*list, "Below", {0, 500}, {100, 100})->AddComponent<Image>(Color(0, 1, 0, 1));
    Collect();
    ASSERT_EQ(layers.Over().size(), 1u);
    EXPECT_TRUE(layers.Over()[0].draw.clipped);

    UiMesh mesh;
    GlyphAtlas atlas;
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    const UiVertex& low = mesh.Vertices()[0];
    const UiVertex& high = mesh.Vertices()[2];
    EXPECT_EQ(low.position, glm::vec2(150, 150));
    EXPECT_EQ(high.position, glm::vec2(200, 200));
    // The corners are still cut from the whole cell's centre and size.
    EXPECT_EQ(low.local, glm::vec2(-50, -50));
    EXPECT_EQ(high.local, glm::vec2(0, 0));
    EXPECT_EQ(low.halfSize, glm::vec2(50, 50));
    EXPECT_FLOAT_EQ(low.radius, 20.0f);
    EXPECT_EQ(high.uv, glm::vec2(0.5f, 0.5f));
    EXPECT_DOUBLE_EQ(mesh.CoveredPixels(), 50.0 * 50.0);
}

// A row of buttons with labels: the buttons in one call, the labels in
// another, since no label lies under a later button. A card over a label
// must be drawn after it: a command of its own.
TEST_F(UiLayersTest, QuadsJoinAnEarlierCommandOfTheirKindOnlyWhenNothingBetweenCoversThem) {
    ASSERT_NE(Font::Default(), nullptr);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(40.0f + 340.0f * static_cast<float>(i), 100.0f);
        Box(*canvasNode, "Button", at, {300, 120})
            ->AddComponent<Image>(Color(1, 0.8f, 0.3f, 1))
            ->SetCornerRadius(30.0f);
        Box(*canvasNode, "Label", at, {300, 120})
            ->AddComponent<Text>("OK", 60.0f, Color(0, 0, 0, 1));
    }
    Collect();
    UiMesh mesh;
    GlyphAtlas atlas;
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    ASSERT_EQ(mesh.Commands().size(), 2u);
    EXPECT_EQ(mesh.Commands()[0].program, UiProgram::Rounded);
    EXPECT_EQ(mesh.Commands()[0].indexCount, 3u * 6u);
    EXPECT_EQ(mesh.Commands()[1].program, UiProgram::Glyph);
    EXPECT_EQ(mesh.Commands()[1].indexCount, 3u * 2u * 6u);  // dark text: no shadows
    // The buttons' quads (the first of each pair of items) come first, in order.
    const std::vector<uint32_t>& indices = mesh.Indices();
    EXPECT_EQ(indices[0], 0u);
    EXPECT_EQ(indices[6], 12u);
    EXPECT_EQ(indices[12], 24u);
    EXPECT_EQ(indices.size(), mesh.Vertices().size() / 4 * 6);

    // A card laid over the first label: drawn after it, so it cannot join
    // the buttons' command.
    Box(*canvasNode, "Card", {60, 120}, {200, 60})
        ->AddComponent<Image>(Color(1, 1, 1, 1))
        ->SetCornerRadius(10.0f);
    Collect();
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    ASSERT_EQ(mesh.Commands().size(), 3u);
    EXPECT_EQ(mesh.Commands()[2].program, UiProgram::Rounded);
    EXPECT_EQ(mesh.Commands()[2].indexCount, 6u);
}

// Full-screen layers: an opaque one over the block becomes the clear colour
// and hides what is under it, the block too; a translucent one on nothing
// but the clear colour is mixed into it, and stays a layer over a block.
TEST_F(UiLayersTest, FullScreenLayersBecomeTheClearColourWhereNothingShowsThrough) {
    const Color theme(0.5f, 0.5f, 0.5f, 1.0f);
    FullScreen(*canvasNode, "Background")->AddComponent<Image>(theme);
    Node* shade = FullScreen(*canvasNode, "Shade");
    shade->AddComponent<Image>(Color(0, 0, 0, 0.5f));
    Node* label = Box(*canvasNode, "Label", {100, 100}, {400, 100});
    label->AddComponent<Image>(Color(1, 0, 0, 1));
    Collect();
    EXPECT_FALSE(layers.HidesBlock());
    layers.FoldCovers(true);  // the block shows through the shade
    ASSERT_EQ(layers.Over().size(), 2u);
    EXPECT_EQ(layers.ClearColor(), theme);
    Collect();
    layers.FoldCovers(false);  // no block: the shade is the clear colour's
    ASSERT_EQ(layers.Over().size(), 1u);
    EXPECT_EQ(layers.Over()[0].draw.node, label);
    EXPECT_NEAR(layers.ClearColor().r, 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(layers.ClearColor().a, 1.0f);

    // Opaque: what lies under it is not drawn at all.
    Node* page = FullScreen(*canvasNode, "Page");
    page->AddComponent<Image>(Color(0.1f, 0.2f, 0.3f, 1.0f));
    Box(*canvasNode, "OnPage", {0, 0}, {100, 100})->AddComponent<Image>(Color(1.0f));
    Collect();
    EXPECT_TRUE(layers.HidesBlock());
    EXPECT_EQ(layers.ClearColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(layers.Behind().empty());
    ASSERT_EQ(layers.Over().size(), 1u);
    EXPECT_EQ(layers.Over()[0].draw.node->GetName(), "OnPage");
    // A page with rounded corners or a sprite is no plain cover.
    page->GetComponent<Image>()->SetCornerRadius(8.0f);
    Collect();
    EXPECT_FALSE(layers.HidesBlock());
}

TEST_F(UiLayersTest, LabelsBecomeShadowedGlyphsInsideTheirRectangle) {
    ASSERT_NE(Font::Default(), nullptr) << "the shipped font must be readable";
    Node* panel = Box(*canvasNode, "Panel", {0, 1000}, {1080, 400});
    panel->AddComponent<Image>(Color(0, 0, 0, 0.4f));
    Node* label = Box(*canvasNode, "Level", {140, 1100}, {800, 200});
    Text* text = label->AddComponent<Text>("LEVEL 12", 96.0f, Color(1.0f));
    Collect();

    UiMesh mesh;
    GlyphAtlas atlas;
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    // "LEVEL 12" has seven glyphs with ink; each is drawn over its shadow.
    ASSERT_EQ(mesh.Vertices().size(), 4u * (1 + 2 * 7));
    ASSERT_EQ(mesh.Commands().size(), 2u);  // the panel's fill, the glyphs
    const UIRectArea screen{{70, 550}, {470, 650}};
    for (size_t i = 4; i < mesh.Vertices().size(); ++i) {
        const UiVertex& vertex = mesh.Vertices()[i];
        EXPECT_EQ(vertex.kind, static_cast<float>(UiQuadKind::Glyph));
        EXPECT_TRUE(screen.Contains(vertex.position))
            << vertex.position.x << ", " << vertex.position.y;
    }
    // The shadow lies below its glyph and is dark; the glyph is the label's colour.
    const UiVertex& shadow = mesh.Vertices()[4];
    const UiVertex& glyph = mesh.Vertices()[8];
    EXPECT_LT(shadow.position.y, glyph.position.y);
    EXPECT_EQ(shadow.color[0], 0);
    EXPECT_EQ(glyph.color[0], 255);
    // 96 canvas units at two units a pixel: glyphs of 48 pixels.
    EXPECT_EQ(atlas.GlyphCount(), 6u);                  // L, E, V, the space, 1, 2
    EXPECT_NEAR(glyph.halfSize.y * 2.0f, 35.0f, 3.0f);  // the cap height of DejaVu at 48 px

    // A label fading with its panel: the glyphs carry the alpha.
    text->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Collect();
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    EXPECT_EQ(mesh.Vertices()[8].color[3], 128);

    // A layer's quads never join the layer before: the block is drawn between.
    mesh.Clear();
    mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    const size_t second = mesh.BeginLayer();
    ASSERT_TRUE(mesh.Add(layers.Over(), atlas, {}));
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(mesh.Commands().size(), 4u);
}

TEST(GlyphAtlasTest, SizesAreSteppedGlyphsKeptAndAFullAtlasSaysSo) {
    const std::pair<float, int> steps[] = {{0.2f, 1},   {11.4f, 11}, {40.0f, 40},
                                           {41.0f, 42}, {83.0f, 84}, {170.0f, 168}};
    for (const auto& [size, step] : steps) {
        EXPECT_EQ(GlyphAtlas::StepSize(size), step) << size;
    }

    const std::shared_ptr<const Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas;
    atlas.MarkUploaded();
    const AtlasGlyph* a = atlas.Find(font, U'A', 48);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->size.x, 20);
    EXPECT_LT(a->offset.y, 0);  // above the baseline
    EXPECT_EQ(atlas.Find(font, U'A', 48), a);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(atlas.DirtyFirstRow(), a->position.y);
    EXPECT_GE(atlas.DirtyEndRow(), a->position.y + a->size.y);
    // The glyph's texels hold its coverage.
    int covered = 0;
    for (int row = 0; row < a->size.y; ++row) {
        for (int column = 0; column < a->size.x; ++column) {
            covered += atlas.Pixels()[static_cast<size_t>(a->position.y + row) * GlyphAtlas::kSize +
                                      static_cast<size_t>(a->position.x + column)] > 128;
        }
    }
    EXPECT_GT(covered, a->size.x * a->size.y / 5);

    // Huge glyphs fill it up; the atlas refuses rather than overlapping.
    int packed = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        if (atlas.Find(font, c, 400) == nullptr) {
            break;
        }
        ++packed;
    }
    EXPECT_LT(packed, 26);
    EXPECT_GT(packed, 4);
    atlas.Clear();
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_EQ(atlas.DirtyEndRow(), GlyphAtlas::kSize);
    EXPECT_NE(atlas.Find(font, U'W', 400), nullptr);
}

// A landscape window letterboxes a canvas seen through a 2D camera: its
// background covers only the column, and the clear colour is still the
// background's, so that the bars show the theme too.
TEST_F(UiLayersTest, ALetterboxedBackgroundStillClearsTheWholeScreen) {
    engine.SetScreenSize(1280, 720);
    auto* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
    camera->SetProjection(Camera::Projection::Orthographic);
    camera->SetOrthographicSize(720.0f);
    canvasNode->GetComponent<Canvas>()->SetCamera(camera);
    const Color theme(0.55f, 0.8f, 0.7f, 1.0f);
    FullScreen(*canvasNode, "Background")->AddComponent<Image>(theme);
    Collect();
    EXPECT_EQ(layers.ClearColor(), theme);
    EXPECT_TRUE(layers.Behind().empty());
    EXPECT_TRUE(layers.Over().empty());
}

}  // namespace
}  // namespace cubefly
