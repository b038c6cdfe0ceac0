// The game tools: the handles and templates found once on a small scene of our own, lookups by
// child path, distinct random indices and the quadratic Bezier paths coins fly along.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui_rect.h"
#include "session/register_game.h"
#include "support/game_tools.h"

namespace lava::game {
namespace {

namespace fs = std::filesystem;

// Makes the folders on the way, as opening a file does not create them. The stream closes at the
// end of its statement, so the text is on disk when this returns.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A scene with what the tools look for, the holder standing away from its home, and only the
// first three jump sounds, so a missing clip shows as an empty entry.
class ToolsContent {
  public:
    ToolsContent()
        : dir_(fs::path(testing::TempDir()) / ("tools_test_" + std::to_string(getpid()))) {
        // Each object serves a lookup: btn lies two levels below Canvas, Panel has no UiRect,
        // Hidden is inactive, and CamHolder stands at (3, 7, 1) so that being moved can be told
        // from never having been touched.
        WriteText(dir_ / "Scenes/Tools.json", R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "UiRect" } ],
              "children": [ { "name": "Panel", "children": [ { "name": "btn" } ] } ] },
            { "name": "Hidden", "active": false },
            { "name": "CamHolder", "position": [3, 7, 1], "children": [
                { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
                { "name": "FlyingCoinHolder" } ] } ] })");
        // A template needs no more than a name here, since the tests only check that each one is
        // found under its path.
        for (const char* name : {"Player", "Floor", "CoinItem", "DashItem"}) {
            WriteText(dir_ / "Prefab" / (std::string(name) + ".json"),
                      std::string(R"({ "name": ")") + name + "\" }");
        }
        // The clips are real ones copied from the game's content folder, found from the place of
        // the test data.
        const fs::path sounds = fs::path(LAVA_TEST_DATA).parent_path().parent_path() / "content";
        fs::create_directories(dir_ / "Sounds");
        for (int i = 1; i <= 3; ++i) {
            const std::string file = "Sounds/jump_" + std::to_string(i) + ".wav";
            fs::copy_file(sounds / file, dir_ / file, fs::copy_options::overwrite_existing);
        }
    }
    ~ToolsContent() { fs::remove_all(dir_); }
    std::string Dir() const { return dir_.string(); }

  private:
    fs::path dir_;
};

class GameToolsTest : public testing::Test {
  protected:
    // The content folder is a member, so its files are already written when the engine is pointed
    // at it. The scene is loaded last and has to be there before the first GameTools::Init, which
    // looks things up in it.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // Captured lines let a test check what was logged; the echo is off so that expected
        // messages do not clutter the output.
        Log::StartCapture();
        EngineConfig config;
        config.contentDir = content_.Dir();
        engine_ = std::make_unique<Engine>(std::move(config));
        session::RegisterGame(*engine_);
        ASSERT_TRUE(engine_->GetScene().LoadScene("Scenes/Tools"));
    }
    // The echo setting belongs to the whole process, so it is put back for the tests that follow.
    void TearDown() override { Log::SetEchoToStderr(true); }

    ToolsContent content_;
    // Declared after the content so that it is destroyed first, while the files it was loaded from
    // still exist.
    std::unique_ptr<Engine> engine_;
};

TEST_F(GameToolsTest, ConstructionFindsTheHandlesTemplatesAndJumpSounds) {
    Scene& scene = engine_->GetScene();
    // The first call builds the instance and does all the lookups; the next line shows that a
    // second call returns the same one.
    GameTools& tools = GameTools::Init();
    EXPECT_EQ(&tools, &GameTools::Init());

    ASSERT_NE(tools.mainCanvas, nullptr);
    EXPECT_EQ(&tools.mainCanvas->Object(), scene.Find("Canvas"));
    ASSERT_EQ(tools.mainCamHolder, scene.Find("CamHolder"));
    // The scene file puts the holder at (3, 7, 1), so this position can only come from the
    // construction of the tools.
    EXPECT_EQ(tools.mainCamHolder->WorldPosition(), (Vec3{0, 0, -10}));
    EXPECT_EQ(tools.flyCoinHolder, scene.FindPath("CamHolder/FlyingCoinHolder"));
    EXPECT_EQ(tools.mainColor, (Rgba{0.99607843f, 0.5803922f, 0.77254903f, 1}));
    EXPECT_TRUE(tools.gameSounds.empty());

    ASSERT_TRUE(tools.playerPfb && tools.floorPfb && tools.coinItemPfb && tools.dashItemPfb);
    EXPECT_EQ(tools.playerPfb->path, "Prefab/Player");
    EXPECT_EQ(tools.floorPfb->path, "Prefab/Floor");
    EXPECT_EQ(tools.coinItemPfb->path, "Prefab/CoinItem");
    EXPECT_EQ(tools.dashItemPfb->path, "Prefab/DashItem");

    // The list has eight places however many clips exist. A missing clip leaves a null in its own
    // place and does not shift the others, so place i always belongs to jump_(i + 1), and whoever
    // plays from the list must expect null.
    ASSERT_EQ(tools.keySFX_5.size(), 8u);
    for (size_t i = 0; i < tools.keySFX_5.size(); ++i) {
        if (i < 3) {
            ASSERT_NE(tools.keySFX_5[i], nullptr) << i;
            EXPECT_EQ(tools.keySFX_5[i]->Path(), "Sounds/jump_" + std::to_string(i + 1));
        } else {
            EXPECT_EQ(tools.keySFX_5[i], nullptr) << i;
        }
    }
    ASSERT_NE(GameTools::GetSoundRes("jump_2"), nullptr);
    EXPECT_EQ(GameTools::GetSoundRes("jump_2")->Path(), "Sounds/jump_2");
    // An unknown name gives null and no failure.
    EXPECT_EQ(GameTools::GetSoundRes("nothing"), nullptr);
}

TEST_F(GameToolsTest, CloseMakesTheNextInitLookEverythingUpAgain) {
    GameTools* first = &GameTools::Init();
    // A mark on the old instance. A new one could lie at the same address, so comparing pointers
    // would prove nothing, whereas the mark must be gone.
    first->gameSounds["x"] = nullptr;
    // Moved off its home so that the last check shows the holder being put back by the second
    // Init, not left over from the first.
    first->mainCamHolder->SetWorldPosition({5, 5, 5});
    GameTools::Close();
    GameTools& second = GameTools::Init();
    EXPECT_TRUE(second.gameSounds.empty()) << "a fresh instance, not the old one";
    EXPECT_EQ(second.mainCamHolder->WorldPosition(), (Vec3{0, 0, -10}));
}

TEST_F(GameToolsTest, FindComponentByNameAndChildPath) {
    Scene& scene = engine_->GetScene();
    SceneObject* canvas = scene.Find("Canvas");
    struct Case {
        const SceneObject* under;
        const char* name;
        SceneObject* expected;
    };
    // A name is followed step by step from the given object: btn alone is not found, because it is
    // a child of Panel and not of Canvas. A null parent gives null.
    const std::vector<Case> cases = {
        {canvas, "Panel", scene.FindPath("Canvas/Panel")},
        {canvas, "Panel/btn", scene.FindPath("Canvas/Panel/btn")},
        {canvas, "btn", nullptr},
        {canvas, "Panel/missing", nullptr},
        {nullptr, "Panel", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTools::FindComponent(c.under, c.name), c.expected) << c.name;
    }
    EXPECT_EQ(GameTools::FindComponent("Canvas"), canvas);
    EXPECT_EQ(GameTools::FindComponent("Hidden"), nullptr) << "scene-wide finds active objects";
    EXPECT_EQ(GameTools::FindComponent<UiRect>("Canvas"), canvas->GetComponent<UiRect>());
    // Here the object is found and lacks the component, while in the last line of this test the
    // object itself is missing; the caller gets null for both.
    EXPECT_EQ(GameTools::FindComponent<UiRect>(canvas, "Panel"), nullptr) << "no such component";
    EXPECT_EQ(GameTools::FindComponent<Camera>(scene.Find("CamHolder"), "Main Camera"),
              Camera::Main(scene));
    EXPECT_EQ(GameTools::FindComponent<Camera>(canvas, "missing"), nullptr);
}

TEST_F(GameToolsTest, RandomIndicesAreDistinctAndShareOneList) {
    // The draw is random, so it is repeated. Taking five out of five must give every index exactly
    // once, whatever the order.
    for (int round = 0; round < 20; ++round) {
        const std::vector<int>* drawn = GameTools::GetRandomIdx(5, 5);
        ASSERT_NE(drawn, nullptr);
        // A copy, because sorting must not touch the list that GameTools shares among its callers.
        std::vector<int> sorted = *drawn;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    }
    const std::vector<int>* first = GameTools::GetRandomIdx(10, 3);
    const std::vector<int>* second = GameTools::GetRandomIdx(4, 2);
    // Both calls return the same list, so the second has overwritten the three indices of the
    // first. Who needs a draw for longer must copy it before the next one.
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->size(), 2u);
    EXPECT_NE((*second)[0], (*second)[1]);
    for (int index : *second) EXPECT_TRUE(index >= 0 && index < 4) << index;
    // Asking for none is a valid draw with an empty result, unlike asking for too many, which
    // gives null.
    const std::vector<int>* none = GameTools::GetRandomIdx(4, 0);
    EXPECT_EQ(none, first);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(GameTools::GetRandomIdx(0, 0)->empty());
}

TEST_F(GameToolsTest, RandomIndicesTakeTheDrawnPositionOfWhatIsLeft) {
    struct Case {
        uint32_t raw;
        std::vector<int> expected;
    };
    // The lowest draw always takes the first index left, the highest the last.
    const std::vector<Case> cases = {{0u, {0, 1, 2, 3}}, {UINT32_MAX, {5, 4, 3, 2}}};
    for (const Case& c : cases) {
        // Fixes every raw draw to one value. With 0 the first of the six indices left is taken
        // each time, giving 0, 1, 2, 3; with the largest value the last one left, giving 5, 4, 3,
        // 2.
        engine_->GetRandom().SetRawSourceForTest([raw = c.raw] { return raw; });
        EXPECT_EQ(*GameTools::GetRandomIdx(6, 4), c.expected) << c.raw;
    }
}

TEST_F(GameToolsTest, TooFewIndicesLogAndLeaveTheListAlone) {
    const std::vector<int>* shared = GameTools::GetRandomIdx(3, 2);
    // Copied because shared points to the very list the failing call might change.
    const std::vector<int> before = *shared;
    // Throws away what was logged so far, so that the lines taken below come from the failing call
    // alone.
    Log::TakeCaptured();
    EXPECT_EQ(GameTools::GetRandomIdx(3, 4), nullptr);
    const std::vector<Log::Line> lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "超了");
    // The request is turned down before the list is cleared, so an earlier draw is still there
    // after the null.
    EXPECT_EQ(*shared, before);
}

TEST(BezierTest, PointsOfTheCurve) {
    const Vec3 a{1, 2, 3};
    const Vec3 c{-4, 8, 0};
    const Vec3 b{10, -6, 5};
    struct Case {
        float t;
        Vec3 expected;
    };
    // At 0.5 the weights of start, control and end are 0.25, 0.5 and 0.25, which gives (0.75, 3,
    // 2). At 2 they are 1, -4 and 4, which gives (57, -54, 23), a point well beyond the end.
    const std::vector<Case> cases = {
        {0, a},
        {1, b},
        {0.5f,
         {0.25f * 1 + 0.5f * -4 + 0.25f * 10, 0.25f * 2 + 0.5f * 8 + 0.25f * -6,
          0.25f * 3 + 0 + 0.25f * 5}},
        {2, {1 * 1 + -4 * -4 + 4 * 10, 2 + -4 * 8 + 4 * -6, 3 + 0 + 4 * 5}},  // not clamped
    };
    for (const Case& k : cases) {
        // The control point is the second argument and the end the third; swapping them still
        // compiles, as all are Vec3.
        const Vec3 p = GameTools::Bezier2(a, c, b, k.t);
        EXPECT_FLOAT_EQ(p.x, k.expected.x) << k.t;
        EXPECT_FLOAT_EQ(p.y, k.expected.y) << k.t;
        EXPECT_FLOAT_EQ(p.z, k.expected.z) << k.t;
    }
}

TEST(BezierTest, PathLeavesOutTheStartAndEndsExactlyOnTheEnd) {
    // Values that a float cannot hold exactly, so an end point reached by adding up small steps
    // would miss the exact comparison below.
    const Vec3 a{0.3f, -1.7f, 2};
    const Vec3 c{4, 4, 4};
    const Vec3 b{-2.9f, 11.1f, 0.7f};
    const std::vector<Vec3> path = GameTools::Bezier2Path(a, c, b, 10);
    ASSERT_EQ(path.size(), 10u);
    for (size_t i = 0; i < path.size(); ++i) {
        // Point i lies at (i + 1) / 10, so ten points run from 0.1 to 1. The start is left out
        // because the thing that flies is already there.
        const Vec3 expected = GameTools::Bezier2(a, c, b, float(i + 1) / 10.0f);
        EXPECT_EQ(path[i], expected) << i;
    }
    EXPECT_NE(path.front(), a);
    EXPECT_EQ(path.back(), b);
    EXPECT_TRUE(GameTools::Bezier2Path(a, c, b, 0).empty());
}

TEST_F(GameToolsTest, ControlPointsStayInTheirSquareAndDepth) {
    struct Case {
        uint32_t raw;
        Vec3 expected;
    };
    // From (0, 0, 0) to (6, 3, 4): the middle (3, 1.5, 2) and a reach of max(2, 1) = 2.
    const std::vector<Case> cases = {{0u, {1, -0.5f, 2}}, {UINT32_MAX, {5, 3.5f, 2}}};
    // The lowest draw gives the lower corner of the square, 3 - 2 = 1 and 1.5 - 2 = -0.5, and the
    // highest the upper one, 5 and 3.5. The depth stays at the middle for both, so it is not
    // drawn.
    for (const Case& c : cases) {
        engine_->GetRandom().SetRawSourceForTest([raw = c.raw] { return raw; });
        const Vec3 p = GameTools::GetBezier2ControlPoint({0, 0, 0}, {6, 3, 4});
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.z, c.expected.z);
    }
    // Takes the fixed source away again. With equal ends the reach is 0, so the control point is
    // that same point whatever is drawn.
    engine_->GetRandom().SetRawSourceForTest({});
    EXPECT_EQ(GameTools::GetBezier2ControlPoint({2, 3, 4}, {2, 3, 4}), (Vec3{2, 3, 4}));

    // The drawn form ends on its end point whatever control point it drew.
    const std::vector<Vec3> flight = GameTools::Bezier2Path({0, 0, 0}, {6, 3, 4}, 10);
    ASSERT_EQ(flight.size(), 10u);
    EXPECT_EQ(flight.back(), (Vec3{6, 3, 4}));
}

}  // namespace
}  // namespace lava::game
