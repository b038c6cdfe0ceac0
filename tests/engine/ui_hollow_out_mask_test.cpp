// The hole-cut overlay: which pointers it takes, the mesh it draws, and a hole that follows its
// target, or goes, when the target moves, is cleared or is destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/hollow_out_mask.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_image.h"

namespace lava {
namespace {

// Counts the meshes it builds, to tell a refresh from a rebuild.
class CountingMask : public HollowOutMask {
  public:
    int builds = 0;

  protected:
    void BuildMesh(UiMesh& mesh) override {
        ++builds;
        HollowOutMask::BuildMesh(mesh);
    }
};

// Corners pass through world space and back, so they are compared to a thousandth of a unit.
MATCHER_P(Near, expected, "") {
    return Distance(arg, expected) < 1e-3f;
}

// The headless screen is 540 x 960 pixels over a canvas of 1080 x 1920 units, half a pixel each,
// its centre at pixel (270, 480). Under the overlay: a full-screen "back" and the target, 400 x 200
// units at (0, -400) (pixels x 170..370, y 630..730), whose child "wing" sticks out to the right
// (units x 200..400, pixels x 370..470, y 655..705).
class HollowOutMaskTest : public ::testing::Test {
  protected:
    HollowOutMaskTest() : engine_({}) {
        canvas_ = engine_.GetScene().CreateObject("Canvas");
        canvas_->AddComponent<Canvas>();
        back_ = Graphic("back", canvas_, {0, 0}, {1080, 1920});
        target_ = Graphic("target", canvas_, {0, -400}, {400, 200});
        wing_ = Graphic("wing", target_, {300, 0}, {200, 100});
        SceneObject* cover = engine_.GetScene().CreateObject("cover", canvas_);
        UiRect* rect = cover->AddComponent<UiRect>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        mask_ = cover->AddComponent<CountingMask>();
        engine_.RunFrame();
    }

    SceneObject* Graphic(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* o = engine_.GetScene().CreateObject(name, parent);
        UiRect* rect = o->AddComponent<UiRect>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }

    // The name of the object a pointer at this pixel lands on.
    std::string Hit(Vec2 pixel) {
        UiGraphic* g = engine_.GetUi().Raycast(pixel);
        return g ? g->Object().Name() : "nothing";
    }

    Engine engine_;
    SceneObject* canvas_;
    SceneObject* back_;
    SceneObject* target_;
    SceneObject* wing_;
    CountingMask* mask_;
};

TEST_F(HollowOutMaskTest, OnlyPointersInsideTheTargetsOwnRectanglePassThrough) {
    struct Case {
        const char* where;
        Vec2 pixel;
        const char* withTarget;
    };
    const std::vector<Case> cases = {
        {"inside the target", {270, 680}, "target"},
        {"inside the hole, on the child sticking out", {420, 680}, "cover"},
        {"inside the hole, on neither", {420, 640}, "cover"},
        {"outside the hole", {100, 100}, "cover"},
        {"just inside the target's left edge", {171, 680}, "target"},
        {"just outside the target's left edge", {169, 680}, "cover"},
        {"just inside the target's top edge", {270, 631}, "target"},
        {"just outside the target's top edge", {270, 629}, "cover"},
    };
    mask_->SetTarget(target_->GetComponent<UiRect>());
    for (const Case& c : cases) EXPECT_EQ(Hit(c.pixel), c.withTarget) << c.where;
    mask_->SetTarget(nullptr);
    for (const Case& c : cases) EXPECT_EQ(Hit(c.pixel), "cover") << c.where << ", no target";
}

TEST_F(HollowOutMaskTest, TheHoleFramesTheTargetAndItsActiveChildrenInEightTriangles) {
    EXPECT_EQ(mask_->Mesh().vertices.size(), 4u) << "no target: one plain quad";
    EXPECT_EQ(mask_->Mesh().indices.size(), 6u);

    mask_->SetTarget(target_->GetComponent<UiRect>());
    EXPECT_THAT(mask_->HoleMin(), Near(Vec3{-200, -500, 0}));
    EXPECT_THAT(mask_->HoleMax(), Near(Vec3{400, -300, 0})) << "widened by the wing";
    const UiMesh& mesh = mask_->Mesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 24u);
    const std::vector<Vec2> corners = {{-540, 960},  {540, 960},  {540, -960}, {-540, -960},
                                       {-200, -300}, {400, -300}, {400, -500}, {-200, -500}};
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_THAT(mesh.vertices[i].position, Near(corners[i])) << "vertex " << i;
    // Every triangle joins the outer rectangle to the hole, so none covers the hole.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        int outer = 0;
        for (size_t k = 0; k < 3; ++k) outer += mesh.indices[t + k] < 4 ? 1 : 0;
        EXPECT_TRUE(outer == 1 || outer == 2) << "triangle " << t / 3;
    }

    wing_->SetActive(false);
    engine_.RunFrame();
    EXPECT_THAT(mask_->HoleMax(), Near(Vec3{200, -300, 0})) << "a hidden child widens nothing";
}

TEST_F(HollowOutMaskTest, TheHoleFollowsAMovingTargetAndIsRebuiltOnlyWhenItMoved) {
    mask_->SetTarget(target_->GetComponent<UiRect>());
    mask_->Mesh();
    const int built = mask_->builds;
    engine_.RunFrame();
    mask_->Mesh();
    EXPECT_EQ(mask_->builds, built) << "a frame with nothing moved";

    target_->GetComponent<UiRect>()->SetAnchoredPosition({100, -400});
    target_->GetComponent<UiRect>()->SetSizeDelta({600, 200});
    engine_.RunFrame();
    mask_->Mesh();
    EXPECT_EQ(mask_->builds, built + 1);
    EXPECT_THAT(mask_->HoleMin(), Near(Vec3{-200, -500, 0}));
    EXPECT_THAT(mask_->HoleMax(), Near(Vec3{500, -300, 0}));
    EXPECT_EQ(Hit({395, 680}), "target") << "the widened rectangle passes pointers on";
}

TEST_F(HollowOutMaskTest, ADestroyedTargetLeavesAPlainCoverThatTakesEveryPointer) {
    mask_->SetTarget(target_->GetComponent<UiRect>());
    engine_.GetScene().Destroy(target_);
    engine_.RunFrame();
    engine_.RunFrame();
    EXPECT_EQ(mask_->Target(), nullptr);
    EXPECT_THAT(mask_->HoleMax(), Near(Vec3{}));
    EXPECT_EQ(mask_->Mesh().vertices.size(), 4u);
    EXPECT_EQ(Hit({270, 680}), "cover");
}

}  // namespace
}  // namespace lava
