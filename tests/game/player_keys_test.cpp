// Keys and gamepad on the real scene reach the jumps only through the control that is shown: the
// test listens on the controls themselves, so whatever arrives came the way a touch comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player_servers.h"
#include "player/button_plus.h"
#include "player/shown_control.h"
#include "player/slide_util.h"
#include "support/case_names.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

InputEvent KeyDown(Key key) {
    return InputEvent::KeyEvent(T::KeyDown, key);
}

InputEvent Pad(GamepadButton button) {
    InputEvent e;
    e.type = T::GamepadButtonDown;
    e.button = button;
    return e;
}

InputEvent Stick(float x) {
    InputEvent e;
    e.type = T::GamepadAxisMotion;
    e.axis = GamepadAxis::LeftX;
    e.value = x;
    return e;
}

enum class Screen { Home, Run, Paused };

// One row of the table below. The recorders write capital letters for the two buttons and small
// ones for the slide area, so a press that reached the wrong control gives a different string, not
// just a wrong count.
struct Case {
    const char* name;
    CtrlMode mode;
    Screen screen;
    std::vector<InputEvent> events;  // one frame each
    const char* heard;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failure then prints the name, not the raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class KeysTest : public GameFixture {
  protected:
    // Brings the game to the asked screen and then puts recorders on all four handlers. Only mode
    // and screen are read from the case, so callers may leave the other fields empty.
    void Prepare(const Case& c) {
        Step();
        PlayerServers::Init().SetCtrlMode(c.mode);
        Game().ChangeCtrlMode();
        if (c.screen != Screen::Home) {
            MainUIMgr::Instance->GameStart();
            Step();  // the fresh world the run begins on
        }
        // Pausing comes after the step above, so it meets a run whose world already stands.
        if (c.screen == Screen::Paused) MainUIMgr::Instance->OnGamePause();
        Step();
        MainUIMgr& ui = *MainUIMgr::Instance;
        // Assigning replaces whatever handler was there, so from here on a press is written down
        // instead of making the character jump. A test that wants real jumps has to call
        // ChangeCtrlMode again afterwards.
        ui.touchBtn_L->onPointerDown = [this] { heard += "L"; };
        ui.touchBtn_R->onPointerDown = [this] { heard += "R"; };
        ui.slideCtrl->onSlideL = [this] { heard += "l"; };
        ui.slideCtrl->onSlideR = [this] { heard += "r"; };
    }

    std::string heard;
};

// In the stick case -0.8 swipes left, -0.95 is still the same push, -0.1 lets go, -0.7 swipes left
// again, 0.2 asks nothing and 0.9 swipes right: "llr". The home and paused cases send keys and
// buttons that do give letters during a run, so their empty strings come from the screen and not
// from the input.
const Case kCases[] = {
    {"buttons: arrows and letters",
     CtrlMode::Button,
     Screen::Run,
     {KeyDown(Key::Right), KeyDown(Key::Left), KeyDown(Key::A), KeyDown(Key::D)},
     "RLLR"},
    {"buttons: d-pad and shoulders",
     CtrlMode::Button,
     Screen::Run,
     {Pad(GamepadButton::DpadLeft), Pad(GamepadButton::RightShoulder),
      Pad(GamepadButton::LeftShoulder), Pad(GamepadButton::DpadRight)},
     "LRLR"},
    {"slide: keys swipe",
     CtrlMode::Slide,
     Screen::Run,
     {KeyDown(Key::Left), KeyDown(Key::D)},
     "lr"},
    {"slide: a stick held is one swipe until it comes back",
     CtrlMode::Slide,
     Screen::Run,
     {Stick(-0.8f), Stick(-0.95f), Stick(-0.1f), Stick(-0.7f), Stick(0.2f), Stick(0.9f)},
     "llr"},
    {"other keys and buttons ask nothing",
     CtrlMode::Button,
     Screen::Run,
     {KeyDown(Key::Up), KeyDown(Key::W), Pad(GamepadButton::South), Stick(0.4f)},
     ""},
    {"home: the controls are hidden",
     CtrlMode::Button,
     Screen::Home,
     {KeyDown(Key::Right), Pad(GamepadButton::DpadLeft), Stick(-1)},
     ""},
    {"home, slide mode", CtrlMode::Slide, Screen::Home, {KeyDown(Key::A)}, ""},
    {"paused: the controls are hidden",
     CtrlMode::Button,
     Screen::Paused,
     {KeyDown(Key::Left), Pad(GamepadButton::RightShoulder)},
     ""},
};

class KeysCaseTest : public KeysTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KeysCaseTest, ActOnlyThroughTheShownControl) {
    const Case& c = GetParam();
    Prepare(c);
    // Read after Prepare because it depends on the screen; the check at the end is that the input
    // did not change it, whichever value it had.
    const bool wasRunning = Game().isGameRunning;
    for (const InputEvent& e : c.events) {
        // One event per frame keeps the order in heard and lets each stick value be seen by
        // itself.
        world.GetEngine().InjectEvent(e);
        Step();
    }
    // Two more frames, so a press that is acted on late would still show up in heard.
    Step(2);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Game().isGameRunning, wasRunning) << "no key started or ended anything else";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysCaseTest, ::testing::ValuesIn(kCases), test::CaseName{});

TEST_F(KeysTest, AKeyJumpsTheCharacterInARun) {
    Prepare({"", CtrlMode::Button, Screen::Run, {}, ""});
    Game().ChangeCtrlMode();  // the character's own jumps again
    // Gives the character time to be ready; the assertion after it stops the test here if it is
    // not, since the counts below would then mean nothing.
    Step(30);
    ASSERT_TRUE(Player().CanJump());
    world.GetEngine().InjectEvent(KeyDown(Key::Left));
    Step(2);
    EXPECT_EQ(Player().JumpTimes(), 1);
    // Leftward speed is negative, so the sign tells this jump from one to the right.
    EXPECT_LT(Player().MoveSpeed(), 0);
}

// A source of one jump to the left, as it arrives in a frame.
struct JumpSource {
    const char* name;
    // A function and not a plain list, because the touch needs the place of the button on the
    // screen, and the table is built before there is an engine to ask.
    std::function<std::vector<InputEvent>(Engine&)> events;
};

void PrintTo(const JumpSource& source, std::ostream* out) {
    *out << source.name;
}

class JumpFrameTest : public KeysTest, public ::testing::WithParamInterface<JumpSource> {};

// The frame a press arrives in is the frame the character leaves the ground, whatever pressed.
TEST_P(JumpFrameTest, TheJumpStartsInTheFrameThePressArrives) {
    Prepare({"", CtrlMode::Button, Screen::Run, {}, ""});
    Game().ChangeCtrlMode();  // the character's own jumps again
    Step(30);
    ASSERT_TRUE(Player().CanJump());
    // All events of a source go in before the single step, so the touch has its press and its
    // release in the same frame and the press must still count.
    for (const InputEvent& event : GetParam().events(world.GetEngine()))
        world.GetEngine().InjectEvent(event);
    // Exactly one step: a jump that began a frame later would leave JumpTimes at 0 and fail.
    Step();  // the frame the events arrive in
    EXPECT_EQ(Player().JumpTimes(), 1);
    EXPECT_LT(Player().MoveSpeed(), 0);
}

const JumpSource kJumpSources[] = {
    {"touch",
     [](Engine& engine) {
         // Worked out at the time of the call, when the scene of the running test is loaded and
         // MainUIMgr::Instance belongs to it.
         const Vec2 at = ScreenCentre(engine, MainUIMgr::Instance->touchBtn_L->Object());
         return std::vector{InputEvent::Pointer(T::PointerDown, 1, at.x, at.y),
                            InputEvent::Pointer(T::PointerUp, 1, at.x, at.y)};
     }},
    {"key", [](Engine&) { return std::vector{KeyDown(Key::Left)}; }},
    {"letter_a", [](Engine&) { return std::vector{KeyDown(Key::A)}; }},
    {"dpad", [](Engine&) { return std::vector{Pad(GamepadButton::DpadLeft)}; }},
    {"shoulder", [](Engine&) { return std::vector{Pad(GamepadButton::LeftShoulder)}; }},
    {"stick", [](Engine&) { return std::vector{Stick(-0.9f)}; }},
};

INSTANTIATE_TEST_SUITE_P(Sources, JumpFrameTest, ::testing::ValuesIn(kJumpSources),
                         test::CaseName{});

}  // namespace
}  // namespace lava::game
