// The orthographic camera: world <-> screen pixels, and which camera is the main one.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace lava {
namespace {

// Checks the view arithmetic on its own first, then cameras living in an engine's scene. The
// mapping tests go from world to screen and back over portrait, landscape and square screens, with
// tolerances for float rounding. The scene tests switch, disable and destroy cameras and ask for
// the main one after each step, so they also show that the answer follows the scene's present
// state with no frame run between.
TEST(ViewMapping, WorldAndScreenRoundTripForEveryShapeAndSize) {
    struct Case {
        ScreenSize screen;
        float halfHeight;
        Vec2 centre;
    };
    const Case cases[] = {
        {{540, 960}, 13.128205f, {0, 0}},    {{1080, 2340}, 16.0f, {0, 37.5f}},
        {{1440, 2560}, 13.128205f, {3, -4}}, {{960, 540}, 4.153846f, {-2, 10}},
        {{300, 300}, 0.5f, {0.25f, 0.25f}},
    };
    const Vec3 points[] = {{0, 0, 0}, {7.3846154f, 13.1f, 0}, {-5, 2.5f, 10}, {100, -100, 0}};
    for (const Case& c : cases) {
        // Half the view's height fills half the screen's, and the width follows from the screen's
        // shape: 13.128 on 540 x 960 gives a half-width of 13.128 × 540 / 960, about 7.385.
        ViewMapping view{{c.centre.x, c.centre.y, -10}, c.halfHeight, c.screen};
        // The middle of the view is the middle of the screen; the top edge is pixel row 0.
        Vec2 middle = view.WorldToScreen({c.centre.x, c.centre.y, 0});
        EXPECT_FLOAT_EQ(middle.x, c.screen.width / 2.0f);
        EXPECT_FLOAT_EQ(middle.y, c.screen.height / 2.0f);
        EXPECT_NEAR(view.WorldToScreen({c.centre.x, c.centre.y + c.halfHeight, 0}).y, 0, 1e-3);
        EXPECT_NEAR(view.WorldToScreen({c.centre.x - view.HalfWidth(), c.centre.y, 0}).x, 0, 1e-3);
        for (Vec3 p : points) {
            // Depth does not move a point on an orthographic screen, so the pixel cannot tell it.
            // The caller passes it in and gets it back exactly.
            Vec3 back = view.ScreenToWorld(view.WorldToScreen(p), p.z);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << c.screen.width << "x" << c.screen.height;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << c.screen.width << "x" << c.screen.height;
            EXPECT_EQ(back.z, p.z);
        }
        // The other direction, from the top right corner in pixels to the world and back, leaving
        // the depth at its default.
        Vec2 corner{float(c.screen.width), 0};
        Vec2 again = view.WorldToScreen(view.ScreenToWorld(corner));
        EXPECT_NEAR(again.x, corner.x, 1e-2f);
        EXPECT_NEAR(again.y, corner.y, 1e-2f);
    }
}

TEST(ViewMapping, TheGamesSizingShowsTheSameWidthOnEveryScreen) {
    for (ScreenSize s : {ScreenSize{1080, 1920}, ScreenSize{1080, 2340}, ScreenSize{540, 960}}) {
        // Dividing the wanted half-width by the screen's shape gives the half-height: 1080 x 2340
        // needs 16, 1080 x 1920 about 13.13.
        ViewMapping view{{0, 0, -10}, 7.3846154f / (float(s.width) / float(s.height)), s};
        EXPECT_NEAR(view.HalfWidth(), 7.3846154f, 1e-4f);
        EXPECT_NEAR(view.WorldToScreen({7.3846154f, 0, 0}).x, float(s.width), 0.01f);
    }
}

class MainCameraTest : public ::testing::Test {
  protected:
    // Adds a camera on an object of its own, at the scene's root when no parent is given.
    Camera* AddCamera(const char* name, bool main, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(name, parent);
        auto* camera = o->AddComponent<Camera>();
        camera->SetMain(main);
        return camera;
    }
    Engine engine{EngineConfig{}};
};

TEST_F(MainCameraTest, IsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
    Camera* side = AddCamera("side", false);
    Camera* first = AddCamera("first", true);
    Camera* second = AddCamera("second", true);
    // The side camera was made earlier but is not marked main, so it is passed over.
    EXPECT_EQ(Camera::Main(engine.GetScene()), first);
    first->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine.GetScene()), second);
    first->Object().SetActive(true);
    EXPECT_EQ(Camera::Main(engine.GetScene()), first);  // back in its place, not at the end
    // The destroyed camera must be out of the search at once; its pointer is not used after this.
    engine.GetScene().DestroyNow(&first->Object());
    EXPECT_EQ(Camera::Main(engine.GetScene()), second);
    // Here the component is off while its object stays active; that alone rules a camera out.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
    side->SetMain(true);
    EXPECT_EQ(Camera::Main(engine.GetScene()), side);
}

TEST_F(MainCameraTest, SeesFromItsWorldPositionUnderTheHolder) {
    SceneObject* holder = engine.GetScene().CreateObject("holder");
    holder->SetWorldPosition({0, 20, -10});
    Camera* camera = AddCamera("cam", true, holder);
    // Under the holder at height 20 this puts the camera at 17.5, so the point (1, 17.5) lands one
    // unit, 48 pixels, right of the middle.
    camera->Object().SetLocalPosition({0, -2.5f, 0});
    camera->SetOrthographicSize(10);
    // Headless screens are 540 x 960: 48 pixels per unit at half-height 10.
    Vec2 p = camera->WorldToScreen({1, 17.5f, 0});
    EXPECT_FLOAT_EQ(p.x, 270 + 48);
    EXPECT_FLOAT_EQ(p.y, 480);
    Vec3 w = camera->ScreenToWorld({0, 0});
    // The top left pixel is 270 / 48 = 5.625 units left of the camera and 10 above it, at 27.5.
    EXPECT_NEAR(w.x, -5.625f, 1e-4f);
    EXPECT_NEAR(w.y, 27.5f, 1e-4f);
}

}  // namespace
}  // namespace lava
