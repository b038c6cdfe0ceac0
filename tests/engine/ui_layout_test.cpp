// Canvases on the main view and the horizontal layout of a scroll view's row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/horizontal_layout.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_image.h"
#include "support/case_names.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

TEST(CanvasTest, UiWorldPositionsAreTheWorldPointsShownAtTheirPixels) {
    Engine engine({});  // 540 x 960 pixels
    SceneObject* root = engine.GetScene().CreateObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->CanvasSize(), (Vec2{1080, 1920}));

    // Anchored at the canvas's upper-left corner, 40 units in from each edge.
    SceneObject* icon = engine.GetScene().CreateObject("icon", root);
    UiRect* rect = icon->AddComponent<UiRect>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta({100, 60});
    // The position is that of the pivot, here the centre, so half the size is added to the margin.
    // Canvas y points up, so going down from the top edge is negative, while pixel y below runs
    // down.
    rect->SetAnchoredPosition({40 + 50, -(40 + 30)});
    engine.RunFrame();

    const ViewMapping& view = engine.GetUi().View();
    Vec2 pixel = view.WorldToScreen(icon->WorldPosition());
    EXPECT_NEAR(pixel.x, 45, 1e-3);  // 90 units at half a pixel each
    EXPECT_NEAR(pixel.y, 35, 1e-3);
    // Corner 0 is the lower left and corner 2 the upper right. In units from the canvas's upper
    // left they are (40, 100) and (140, 40), so at half a pixel each (20, 50) and (70, 20).
    auto corners = rect->WorldCorners();
    Vec2 lowerLeft = view.WorldToScreen(corners[0]);
    Vec2 upperRight = view.WorldToScreen(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 20, 1e-3);
    EXPECT_NEAR(lowerLeft.y, 50, 1e-3);
    EXPECT_NEAR(upperRight.x, 70, 1e-3);
    EXPECT_NEAR(upperRight.y, 20, 1e-3);
    EXPECT_TRUE(rect->ContainsScreenPoint({21, 21}));
    EXPECT_FALSE(rect->ContainsScreenPoint({71, 30}));
    // The whole canvas spans the whole screen in the world.
    auto all = canvas->WorldCorners();
    // Corners 0 and 3 are the ends of the bottom edge, so their distance is the width of the view:
    // its full height times the screen's aspect ratio.
    EXPECT_NEAR(Distance(all[0], all[3]), 2 * view.halfHeight * 540.0f / 960.0f, 1e-4);
}

// The canvas rides on the main camera: wherever the camera goes and however it zooms, an icon
// keeps its pixel, and its world position is the point the camera shows there.
TEST(CanvasTest, FollowsTheMainCameraAsItMovesAndZooms) {
    Engine engine({});  // 540 x 960 pixels
    Camera* camera = engine.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    SceneObject* root = engine.GetScene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* icon = engine.GetScene().CreateObject("icon", root);
    UiRect* rect = icon->AddComponent<UiRect>();
    // Hung from the upper right corner, 100 units in from both edges, which puts its centre at
    // pixel (540 - 50, 50).
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({-100, -100});
    struct Case {
        Vec3 cameraAt;
        float halfHeight;
    };
    for (Case c :
         {Case{{0, 0, -10}, 5}, Case{{0, 250, -10}, 13.128205f}, Case{{3, -40, -20}, 10}}) {
        SCOPED_TRACE(c.cameraAt.y);
        camera->Object().SetWorldPosition(c.cameraAt);
        camera->SetOrthographicSize(c.halfHeight);
        engine.RunFrame();
        const Vec3 world = icon->WorldPosition();
        const Vec2 seen = camera->WorldToScreen(world);
        EXPECT_NEAR(seen.x, 540 - 50, 1e-2);
        EXPECT_NEAR(seen.y, 50, 1e-2);
        // The canvas plane keeps its distance in front of the camera, so z moves with the camera's
        // own; the pixel checks above would not notice a wrong depth.
        EXPECT_NEAR(world.z, c.cameraAt.z + root->GetComponent<Canvas>()->planeDistance, 1e-4);
        EXPECT_TRUE(rect->ContainsScreenPoint({540 - 50, 50}));
    }
}

TEST(CanvasTest, StretchedRectanglesFollowTheirParentsSizeAndKeepTheirOffsets) {
    Engine engine({});
    SceneObject* root = engine.GetScene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* panel = engine.GetScene().CreateObject("panel", root);
    UiRect* rect = panel->AddComponent<UiRect>();
    // Stretched along the parent's bottom edge. The size delta is added to the span between the
    // anchors, so the width is 1080 - 100 = 980, while the height, with both anchors at 0, is the
    // delta itself.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({-100, 200});
    rect->SetAnchoredPosition({0, 20});
    EXPECT_EQ(rect->Size(), (Vec2{980, 200}));
    // Local positions count from the canvas's centre, so the bottom edge is at -960 and the offset
    // puts the pivot at -940. No frame has run: the setters alone must bring this about.
    EXPECT_EQ(panel->LocalPosition(), (Vec3{0, -960 + 20, 0}));
    // Moving the object moves the rectangle; the anchored position is read back from it.
    panel->SetLocalPosition({0, -2000, 0});
    // The anchor is still at -960, so -2000 reads back as -1040.
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, -1040}));
}

// The layout walk is left out while nothing it follows has changed: each of these changes must
// still bring a corner-anchored child to its parent's corner by the end of the next frame.
struct FollowCase {
    const char* name;
    // Changes the scene between frames; answers where the child's local position should end.
    Vec3 (*change)(Engine&, SceneObject& panel, SceneObject& child);
};

// Each case starts from a 200 x 100 panel and must end with the child at its parent's upper right
// corner, measured from the parent's pivot: half the size for a centred pivot, the whole size for
// one at the lower left.
TEST(CanvasTest, ChildrenFollowEveryChangeOfWhatTheyHangFrom) {
    const FollowCase cases[] = {
        {"the parent resized",
         [](Engine&, SceneObject& panel, SceneObject&) {
             panel.GetComponent<UiRect>()->SetSizeDelta({400, 300});
             return Vec3{200, 150, 0};
         }},
        {"the parent's pivot moved",
         [](Engine&, SceneObject& panel, SceneObject&) {
             panel.GetComponent<UiRect>()->SetPivot({0, 0});
             return Vec3{200, 100, 0};
         }},
        {"moved under another parent",
         [](Engine& engine, SceneObject& panel, SceneObject& child) {
             SceneObject* other = engine.GetScene().CreateObject("other", panel.Parent());
             other->AddComponent<UiRect>()->SetSizeDelta({600, 40});
             // Lets the new parent be laid out first, so that the change under test is the move
             // alone.
             engine.RunFrame();
             child.SetParent(other, false);
             return Vec3{300, 20, 0};
         }},
        {"switched on after its parent resized",
         [](Engine& engine, SceneObject& panel, SceneObject& child) {
             child.SetActive(false);
             panel.GetComponent<UiRect>()->SetSizeDelta({400, 300});
             // This frame passes while the child is off, so the resize is no longer new when the
             // child comes back, and switching it on has to be enough.
             engine.RunFrame();
             child.SetActive(true);
             return Vec3{200, 150, 0};
         }},
        {"the parent given its rectangle late",
         [](Engine& engine, SceneObject& panel, SceneObject& child) {
             SceneObject* bare = engine.GetScene().CreateObject("bare", panel.Parent());
             child.SetParent(bare, false);
             engine.RunFrame();
             // A new rectangle is 100 x 100 until it is given a size, so its corner is at (50,
             // 50).
             bare->AddComponent<UiRect>();
             return Vec3{50, 50, 0};
         }},
    };
    for (const FollowCase& c : cases) {
        Engine engine({});
        SceneObject* root = engine.GetScene().CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* panel = engine.GetScene().CreateObject("panel", root);
        panel->AddComponent<UiRect>()->SetSizeDelta({200, 100});
        SceneObject* child = engine.GetScene().CreateObject("child", panel);
        UiRect* rect = child->AddComponent<UiRect>();
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        engine.RunFrame();
        // The starting place must hold first, or the check after the change would prove little.
        ASSERT_EQ(child->LocalPosition(), (Vec3{100, 50, 0})) << c.name;
        Vec3 expected = c.change(engine, *panel, *child);
        engine.RunFrame();
        EXPECT_EQ(child->LocalPosition(), expected) << c.name;
        EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 0})) << c.name;
    }
}

// A layout's fields are plain values nobody is told of: a live layout places its children at
// every layout.
TEST(CanvasTest, ALiveLayoutPlacesItsChildrenAgainAtEveryFrame) {
    Engine engine({});
    SceneObject* root = engine.GetScene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* row = engine.GetScene().CreateObject("row", root);
    row->AddComponent<UiRect>();
    auto* layout = row->AddComponent<HorizontalLayout>();
    // The row then keeps its own width and its left edge stays put, so the cell moves by the whole
    // 30 units of added padding.
    layout->fitContent = false;
    SceneObject* cell = engine.GetScene().CreateObject("cell", row);
    cell->AddComponent<UiRect>()->SetSizeDelta({10, 10});
    engine.RunFrame();
    const float before = cell->LocalPosition().x;
    layout->padding.left += 30;
    engine.RunFrame();
    EXPECT_FLOAT_EQ(cell->LocalPosition().x, before + 30);
}

// The shop's row: items 100 units wide with 80 between them, margins that put item 0 on the
// centre line of the canvas, and the item template left inactive as the first child.
constexpr const char* kRowTemplate = R"({
  "name": "Canvas",
  "components": [ { "type": "Canvas", "referenceResolution": [1080, 1920] } ],
  "children": [ {
    "name": "sv_skin",
    "components": [ { "type": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                      "size": [0, 400] },
                    { "type": "ScrollView", "content": "sv_skin/content" } ],
    "children": [ {
      "name": "content",
      "components": [ { "type": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                        "pivot": [0, 0.5], "size": [0, 300] },
                      { "type": "HorizontalLayout", "spacing": 80,
                        "padding": [490, 490, 0, 0] } ],
      "children": [
        { "name": "template", "active": false,
          "components": [ { "type": "UiRect", "size": [100, 100] }, { "type": "Image" } ] }
      ]
    } ]
  } ]
})";

struct LayoutCase {
    const char* name;
    float canvasWidth;
    UiPadding padding;
    float spacing;
    std::vector<float> widths;   // of the children after the template; negative: inactive
    std::vector<float> centres;  // x of each active child, from the canvas's left edge
    float contentWidth;
};

class HorizontalLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Loads the row from files in a temporary content directory, fills it with cells and checks where
// the layout puts them. The scroll view spans the canvas and its content is anchored and pivoted
// at the left, so a distance from the row's left edge is also one from the canvas's.
TEST_P(HorizontalLayoutTest, PlacesActiveChildrenWithSpacingAndMargins) {
    const LayoutCase& c = GetParam();
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("lava_layout_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(dir / "Row.json") << kRowTemplate;
    std::ofstream(dir / "Item.json")
        << R"({ "name": "item", "components": [ { "type": "UiRect" }, { "type": "Image" } ] })";
    EngineConfig config;
    config.contentDir = dir.string();
    {
        // Scoped so that the engine is gone before its content directory is removed.
        Engine engine(std::move(config));
        SceneObject* root = engine.GetScene().Instantiate("Row", {});
        ASSERT_NE(root, nullptr);
        Canvas* canvas = root->GetComponent<Canvas>();
        // Keeps the 9:16 shape of the 540 x 960 screen, so the canvas comes out exactly as wide as
        // the case asks: 720 gives 720 x 1280.
        canvas->referenceResolution = {c.canvasWidth, c.canvasWidth * 16 / 9};
        SceneObject* content = root->FindChild("sv_skin/content");
        ASSERT_NE(root->FindChild("sv_skin")->GetComponent<ScrollView>()->Content(), nullptr);
        auto* layout = content->GetComponent<HorizontalLayout>();
        layout->padding = c.padding;
        layout->spacing = c.spacing;
        std::vector<SceneObject*> active;
        // A negative width marks a cell that is switched off but keeps its real size, so a layout
        // that counted it would push the next cell along.
        for (float w : c.widths) {
            SceneObject* cell = engine.GetScene().Instantiate(
                engine.GetResources().Load<ObjectTemplate>("Item").get(), content);
            cell->SetActive(w > 0);
            cell->GetComponent<UiRect>()->SetSizeDelta({std::abs(w), 100});
            if (w > 0) active.push_back(cell);
        }
        engine.RunFrame();

        // The canvas's origin is its centre, so the left edge lies at minus half the width.
        float left = -canvas->CanvasSize().x / 2;
        ASSERT_EQ(active.size(), c.centres.size());
        for (size_t i = 0; i < active.size(); ++i) {
            Vec3 inCanvas = root->InverseTransformPoint(active[i]->WorldPosition());
            EXPECT_NEAR(inCanvas.x - left, c.centres[i], 1e-3) << "child " << i;
            EXPECT_NEAR(inCanvas.y, 0, 1e-3) << "child " << i;
        }
        EXPECT_NEAR(content->GetComponent<UiRect>()->Size().x, c.contentWidth, 1e-3);
    }
    fs::remove_all(dir);
}

// The first row is 490 + 5 * 100 + 4 * 80 + 490 = 1800 wide, and its first centre is 490 + 50 =
// 540, the middle of the canvas. In the second the cell of 50 is off, so the centres are 10 + 15 =
// 25 and 10 + 30 + 5 + 20 = 65. With no active child there are no gaps, and the width is 2 * 490 =
// 980.
INSTANTIATE_TEST_SUITE_P(
    Rows, HorizontalLayoutTest,
    ::testing::Values(
        LayoutCase{"shop row on a 1080-unit canvas",
                   1080,
                   {490, 490, 0, 0},
                   80,
                   {100, 100, 100, 100, 100},
                   {540, 720, 900, 1080, 1260},
                   1800},
        LayoutCase{
            "inactive child takes no place", 720, {10, 20, 0, 0}, 5, {30, -50, 40}, {25, 65}, 105},
        LayoutCase{"no children leaves the margins", 1080, {490, 490, 0, 0}, 80, {}, {}, 980}),
    test::CaseName{});

}  // namespace
}  // namespace lava
