// Escape at home asks before the game ends: Escape again or Enter quits, anything else leaves
// the question and stays home without doing what that input would otherwise do there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/ui_rect.h"
#include "platform/uikit/ui_view.h"
#include "support/case_names.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

// A key going down with no release. With repeat set it stands for the event a held key sends
// again.
InputEvent KeyDown(Key key, bool repeat = false) {
    InputEvent e = InputEvent::KeyEvent(T::KeyDown, key);
    e.repeat = repeat;
    return e;
}

// Quits means that the engine was asked to quit while the question is still up, Stays that the
// question is gone and home remains, StillAsks that the input changed nothing.
enum class Outcome { Quits, Stays, StillAsks };

// The answer should just inject its input; the test takes the step that routes it.
struct Case {
    std::string name;
    std::function<void(GameWorld&)> answer;
    Outcome outcome;
};

// gtest finds this by the argument's type and prints the name in place of the object's raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

void Inject(GameWorld& world, InputEvent event) {
    world.GetEngine().InjectEvent(event);
}

// A finger's press and release on the middle of a widget.
void Tap(GameWorld& world, const std::string& path) {
    // Takes no step and does not wait for a card to settle, so the press and release arrive in the
    // one frame the test steps after the answer.
    SceneObject* o = world.GetScene().FindPath("Canvas/" + path);
    ASSERT_NE(o, nullptr) << path;
    auto corners = RectOf(*o).WorldCorners();
    Vec2 at =
        MainView(world.GetEngine().GetServices()).WorldToScreen((corners[0] + corners[2]) * 0.5f);
    Inject(world, InputEvent::Pointer(T::PointerDown, 1, at.x, at.y));
    Inject(world, InputEvent::Pointer(T::PointerUp, 1, at.x, at.y));
}

// Combines the game fixture with gtest's parameter interface, which is what TEST_P needs when the
// fixture is not itself a TestWithParam.
class QuitQuestionTest : public GameFixture, public testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
    }
    bool Asked() { return MainUIMgr::Instance->QuitAsked(); }
    // Reads the engine's request flag, so a quit can be checked while the test carries on.
    bool Quit() { return world.GetEngine().QuitRequested(); }
};

TEST_P(QuitQuestionTest, EscapeAtHomeAsksAndTheNextInputAnswers) {
    const Case& c = GetParam();
    Inject(world, KeyDown(Key::Escape));
    Step();
    ASSERT_TRUE(Asked());
    EXPECT_TRUE(world.GetScene().FindPath("Canvas/Front_UI/QuitAsk")->ActiveInHierarchy());
    EXPECT_FALSE(Quit()) << "one Escape only asks";

    c.answer(world);
    Step();
    EXPECT_EQ(Quit(), c.outcome == Outcome::Quits);
    // The question also stays up when the answer is to quit; putting it away belongs to the Stays
    // outcome alone.
    EXPECT_EQ(Asked(), c.outcome != Outcome::Stays);
    // Matters most for Space and the start button, which would begin a run if the input also
    // reached the home screen.
    EXPECT_FALSE(Game().isGameRunning) << "the answer started nothing";
    if (c.outcome != Outcome::Stays) return;

    // Gives a delayed quit 30 frames to show itself before Escape is tried again.
    Step(30);
    EXPECT_FALSE(Quit());
    Inject(world, KeyDown(Key::Escape));
    Step();
    EXPECT_TRUE(Asked()) << "Escape asks again once the question is put away";
}

// The case names hold spaces and commas, which gtest does not accept in test names, so the suite
// passes its own name generator.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestionTest,
    testing::Values(
        Case{"Escape again", [](GameWorld& w) { Inject(w, KeyDown(Key::Escape)); }, Outcome::Quits},
        Case{"Enter", [](GameWorld& w) { Inject(w, KeyDown(Key::Enter)); }, Outcome::Quits},
        Case{"Space, which would start a run", [](GameWorld& w) { Inject(w, KeyDown(Key::Space)); },
             Outcome::Stays},
        Case{"Left", [](GameWorld& w) { Inject(w, KeyDown(Key::Left)); }, Outcome::Stays},
        Case{"a tap on the start button",
             [](GameWorld& w) { Tap(w, "Front_UI/MainMeun/btn_start"); }, Outcome::Stays},
        Case{"a gamepad button",
             [](GameWorld& w) {
                 // Built field by field, with everything but the type and the button left at its
                 // default.
                 InputEvent e;
                 e.type = T::GamepadButtonDown;
                 e.button = GamepadButton::South;
                 Inject(w, e);
             },
             Outcome::Stays},
        Case{"the first Escape held down",
             [](GameWorld& w) { Inject(w, KeyDown(Key::Escape, true)); }, Outcome::StillAsks}),
    test::CaseName{});

// Needs no parameter, so it stands apart from the TEST_P suite.
class QuitQuestionElsewhereTest : public GameFixture {};

TEST_F(QuitQuestionElsewhereTest, EscapeAwayFromHomeNeverAsks) {
    ASSERT_TRUE(world.Loaded());
    Step();
    // Starts the run through the manager, with no press on the home screen.
    MainUIMgr::Instance->GameStart();
    Step();
    for (int press = 0; press < 2; ++press) {  // pauses, then resumes
        world.GetEngine().InjectEvent(KeyDown(Key::Escape));
        Step();
        EXPECT_FALSE(MainUIMgr::Instance->QuitAsked()) << "press " << press;
        // Press 0 pauses the run and press 1 resumes it, so the flag must be true and then false.
        EXPECT_EQ(Game().isGamePaused, press == 0);
    }
    EXPECT_FALSE(world.GetEngine().QuitRequested());
}

}  // namespace
}  // namespace lava::game
