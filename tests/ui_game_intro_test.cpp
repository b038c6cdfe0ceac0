// The tutorial hints as the screen manager shows them: the mode's own hint, mirrored for the
// second step, gone for good when destroyed, and never the old mode's hint after a change.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/uikit/button.h"
#include "platform/uikit/toggle.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Drives a headless game through objects under Canvas/Front_UI. A click goes straight to the
// Button component and is followed by one frame, and the checks then read which hint objects are
// active in the hierarchy. Hints come up either by starting a run with btn_start or by calling
// MainUIMgr directly, and switching tog_sldCtrl on selects the Slide hint in place of Tap. Each
// lookup walks the scene again.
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
    // The hint is flipped as a whole, so its hand and text come out with a positive overall scale
    // only if they are flipped once more themselves: -1 times -1 is 1.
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
    // The lookup that expects null comes a frame after DesIntro.
    Step();
    EXPECT_EQ(Ui("GameIntro/Slide"), nullptr);
    MainUIMgr::Instance->ActiveIntro(1);
    MainUIMgr::Instance->ActiveIntro(-10);
    EXPECT_NE(Ui("GameIntro/Tap"), nullptr) << "only the current mode's hint goes";
}

TEST_F(IntroTest, TheSecondTapHintMovesTheHandToTheMirrorPlace) {
    Click("MainMeun/btn_start");
    SceneObject* hand = Ui("GameIntro/Tap/hand");
    // Read before ActiveIntro(2), because that call moves this same hand object.
    const float x = hand->LocalPosition().x;
    MainUIMgr::Instance->ActiveIntro(2);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, -x);
    EXPECT_TRUE(Shown("GameIntro/Tap/RightTxt"));
    EXPECT_FALSE(Shown("GameIntro/Tap/LeftTxt"));
}

}  // namespace
}  // namespace lava::game
