// The tutorial hints as the screen manager shows them: the mode's own hint, mirrored for the
// second step, gone for good when destroyed, and never the old mode's hint after a change; and
// the whole course as the character drives it through the controls a player presses.
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/settings_store.h"
#include "platform/uikit/button.h"
#include "platform/uikit/hollow_out_mask.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui.h"
#include "player/shown_control.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

class IntroTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
    }
    SceneObject* Ui(const std::string& path) {
        return world.GetScene().FindPath("Canvas/Front_UI/" + path);
    }
    void Click(const std::string& path) {
        Ui(path)->GetComponent<Button>()->Click();
        Step();
    }
    bool Shown(const std::string& path) { return Ui(path)->ActiveInHierarchy(); }
};

TEST_F(IntroTest, AModeChangedOnThePauseScreenShowsOnlyTheNewModesHint) {
    Click("MainMeun/btn_start");
    EXPECT_TRUE(Shown("GameIntro/Tap"));
    EXPECT_TRUE(Shown("GameIntro/Tap/LeftTxt"));
    EXPECT_FALSE(Shown("GameIntro/Tap/RightTxt"));
    Click("GameUI/btn_pause");
    Ui("Settings/togs/tog_sldCtrl")->GetComponent<Toggle>()->SetIsOn(true);
    Click("PauseMeun/btn_resume");
    EXPECT_TRUE(Shown("GameIntro/Slide"));
    EXPECT_TRUE(Shown("GameIntro/Slide/LeftTxt"));
    EXPECT_FALSE(Shown("GameIntro/Tap"));
}

TEST_F(IntroTest, TheSecondSlideHintIsMirroredWithItsHandAndTextTheRightWayRound) {
    Ui("Settings/togs/tog_sldCtrl")->GetComponent<Toggle>()->SetIsOn(true);
    Click("MainMeun/btn_start");
    MainUIMgr::Instance->ActiveIntro(2);
    SceneObject* slide = Ui("GameIntro/Slide");
    EXPECT_FLOAT_EQ(slide->LocalScale().x, -1);
    EXPECT_GT(slide->FindChild("hand")->LossyScale().x, 0) << "mirrored twice";
    EXPECT_GT(slide->FindChild("RightTxt")->LossyScale().x, 0);
    EXPECT_TRUE(Shown("GameIntro/Slide/RightTxt"));
    EXPECT_FALSE(Shown("GameIntro/Slide/LeftTxt"));
    // Mirrored about the hint's centre, the text stands on the right half of the screen.
    EXPECT_GT(slide->FindChild("RightTxt")->WorldPosition().x, slide->WorldPosition().x);

    MainUIMgr::Instance->ActiveIntro(-10);
    EXPECT_FALSE(Shown("GameIntro/Slide"));
    MainUIMgr::Instance->DesIntro();
    Step();
    EXPECT_EQ(Ui("GameIntro/Slide"), nullptr);
    MainUIMgr::Instance->ActiveIntro(1);
    MainUIMgr::Instance->ActiveIntro(-10);
    EXPECT_NE(Ui("GameIntro/Tap"), nullptr) << "only the current mode's hint goes";
}

TEST_F(IntroTest, TheSecondTapHintMovesTheHandToTheMirrorPlace) {
    Click("MainMeun/btn_start");
    SceneObject* hand = Ui("GameIntro/Tap/hand");
    const float x = hand->LocalPosition().x;
    MainUIMgr::Instance->ActiveIntro(2);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, -x);
    EXPECT_TRUE(Shown("GameIntro/Tap/RightTxt"));
    EXPECT_FALSE(Shown("GameIntro/Tap/LeftTxt"));
}

// The course in one mode, driven by real jumps and landings. After each step: the stored step
// of both modes, which text the hint shows, and on which side of the hint's centre the hand and
// the shown text stand (and that the text reads the right way round).
struct CourseMode {
    const char* name;
    bool slide;
    const char* hint;       // the hint under GameIntro
    const char* key;        // its stored step
    const char* otherHint;  // the other mode's, for the change while paused
    const char* otherKey;
};

class IntroCourseTest : public IntroTest, public ::testing::WithParamInterface<CourseMode> {
  protected:
    enum class Side { Left, Right };
    struct Seen {
        int step, otherStep;
        const char* text;  // "LeftTxt", "RightTxt" or "none"
        Side hand, textSide;
        bool textReadable;
    };

    void SetUp() override {
        IntroTest::SetUp();
        if (GetParam().slide)
            Ui("Settings/togs/tog_sldCtrl")->GetComponent<Toggle>()->SetIsOn(true);
        // The character settles on the scene floor first, as it has by the time a player presses
        // start: a run started while it still drops would count that drop as the first landing.
        world.StepSeconds(0.5f);
    }
    SettingsStore& Store() { return world.GetEngine().GetSettings(); }
    static Side SideOf(const SceneObject& o, const SceneObject& hint) {
        return o.WorldPosition().x < hint.WorldPosition().x ? Side::Left : Side::Right;
    }
    Seen Look() {
        SceneObject* hint = Ui(std::string("GameIntro/") + GetParam().hint);
        Seen seen{Store().GetInt(GetParam().key, 0),
                  Store().GetInt(GetParam().otherKey, 0),
                  "none",
                  Side::Left,
                  Side::Left,
                  false};
        if (!hint || !hint->ActiveInHierarchy()) return seen;
        seen.hand = SideOf(*hint->FindChild("hand"), *hint);
        for (const char* name : {"LeftTxt", "RightTxt"}) {
            SceneObject* text = hint->FindChild(name);
            if (!text->ActiveInHierarchy()) continue;
            seen.text = name;
            seen.textSide = SideOf(*text, *hint);
            seen.textReadable = text->LossyScale().x > 0;
        }
        return seen;
    }
    void Expect(const Seen& want, const char* when) {
        SCOPED_TRACE(when);
        const Seen got = Look();
        EXPECT_EQ(got.step, want.step);
        EXPECT_EQ(got.otherStep, want.otherStep);
        EXPECT_STREQ(got.text, want.text);
        if (std::string(want.text) == "none") return;
        EXPECT_EQ(got.hand, want.hand) << "the hand";
        EXPECT_EQ(got.textSide, want.textSide) << "the text";
        EXPECT_TRUE(got.textReadable);
    }
    // A press of the shown control, from the ground, then frames until the jump is taken.
    void Jump() {
        Land();
        const int jumps = Player().NextJumps();
        ASSERT_TRUE(ActOnShownControl(world.GetEngine(), JumpSide::Right));
        for (int i = 0; i < 30 && Player().NextJumps() == jumps; ++i) Step();
        ASSERT_LT(Player().NextJumps(), jumps) << "no jump";
        for (int i = 0; i < 30 && Player().CanJump(); ++i) Step();
        ASSERT_FALSE(Player().CanJump()) << "still on the ground";
    }
    void Land() {
        for (int i = 0; i < 360 && !Player().CanJump(); ++i) Step();
        ASSERT_TRUE(Player().CanJump()) << "no landing";
    }
};

TEST_P(IntroCourseTest, EachStepShowsItsOwnLayoutWhateverCameBefore) {
    const Seen first{1, 0, "LeftTxt", Side::Left, Side::Left, true};
    const Seen second{2, 0, "RightTxt", Side::Right, Side::Right, true};
    const Seen hidden{1, 0, "none", Side::Left, Side::Left, false};

    Click("MainMeun/btn_start");
    Expect(first, "run start");
    Click("GameUI/btn_pause");
    Click("PauseMeun/btn_resume");
    Expect(first, "resumed at step 1");

    Jump();
    Expect(hidden, "first jump");
    Land();
    Expect(second, "first landing");

    Click("GameUI/btn_pause");
    Click("PauseMeun/btn_resume");
    Expect(first, "resumed at step 2");
    Jump();
    Land();
    Expect(second, "a second hint again: mirrored once, not flipped back");

    Jump();
    EXPECT_EQ(Store().GetInt(GetParam().key, 0), 3) << "second jump";
    Step();
    EXPECT_EQ(Ui(std::string("GameIntro/") + GetParam().hint), nullptr) << "gone for good";
}

TEST_P(IntroCourseTest, AModeChangedWhilePausedStartsTheOtherModesCourse) {
    Click("MainMeun/btn_start");
    Jump();
    Land();
    Click("GameUI/btn_pause");
    Ui(std::string("Settings/togs/") + (GetParam().slide ? "tog_btnCtrl" : "tog_sldCtrl"))
        ->GetComponent<Toggle>()
        ->SetIsOn(true);
    Click("PauseMeun/btn_resume");
    // Read from the other mode's side: its own step is now the first, this mode's stays at 2.
    SceneObject* hint = Ui(std::string("GameIntro/") + GetParam().otherHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveInHierarchy());
    EXPECT_FALSE(Shown(std::string("GameIntro/") + GetParam().hint));
    EXPECT_EQ(Store().GetInt(GetParam().otherKey, 0), 1);
    EXPECT_EQ(Store().GetInt(GetParam().key, 0), 2);
    EXPECT_TRUE(hint->FindChild("LeftTxt")->ActiveInHierarchy());
    EXPECT_EQ(SideOf(*hint->FindChild("hand"), *hint), Side::Left);
}

// The hint dims the screen around the mode's control. What a player may press stays pressable, and
// what a player reads at the top stays clear of the dim.
TEST_P(IntroCourseTest, TheDimAroundTheHintLeavesEveryUsableControlUncovered) {
    Click("MainMeun/btn_start");
    SceneObject* dim = Ui(std::string("GameIntro/") + GetParam().hint + "/dim");
    ASSERT_NE(dim, nullptr);
    ASSERT_TRUE(dim->ActiveInHierarchy());
    Engine& engine = world.GetEngine();
    Step();
    EXPECT_EQ(dim->GetComponent<HollowOutMask>()->Mesh().vertices.size(), 8u) << "a hole is cut";

    auto hitAt = [&](Vec2 pixel) -> std::string {
        UiGraphic* g = engine.GetUi().Raycast(pixel);
        return g ? g->Object().Name() : "nothing";
    };
    const std::vector<const char*> controls =
        GetParam().slide
            ? std::vector<const char*>{"GameUI/SlideCtrlArea"}
            : std::vector<const char*>{"GameUI/ButtonCtrlArea/L", "GameUI/ButtonCtrlArea/R"};
    for (const char* control : controls)
        EXPECT_EQ(hitAt(ScreenCentre(engine, *Ui(control))), Ui(control)->Name()) << control;
    EXPECT_EQ(hitAt(ScreenCentre(engine, *Ui("GameUI/btn_pause"))), "btn_pause");
    const ScreenSize screen = engine.GetScreenSize();
    EXPECT_EQ(hitAt({screen.width * 0.5f, screen.height * 0.25f}), "dim") << "above the control";

    // Screen y grows downwards: the dim's top edge lies below the pause button and the coins.
    auto bottomPixel = [&](const char* path) {
        return engine.GetUi()
            .View()
            .WorldToScreen(Ui(path)->GetComponent<UiRect>()->WorldCorners()[0])
            .y;
    };
    const float dimTop =
        engine.GetUi().View().WorldToScreen(dim->GetComponent<UiRect>()->WorldCorners()[1]).y;
    EXPECT_GT(dimTop, bottomPixel("GameUI/btn_pause"));
    EXPECT_GT(dimTop, bottomPixel("PlayerProps/CoinHolder"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, IntroCourseTest,
    ::testing::Values(CourseMode{"Button", false, "Tap", "TapCtrlintro", "Slide", "SlideCtrlintro"},
                      CourseMode{"Slide", true, "Slide", "SlideCtrlintro", "Tap", "TapCtrlintro"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lava::game
