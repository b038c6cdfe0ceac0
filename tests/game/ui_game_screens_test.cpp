// The screens on the real scene: every bound widget exists, presses move between the screens,
// keys and focus act through the shown buttons, the game-over card's figures, the shop panel's
// slides, and the settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/autoplay_runs.h"
#include "data/player_servers.h"
#include "gameplay/run_watch.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_mixer.h"
#include "platform/uikit/arrival_guard.h"
#include "platform/uikit/button.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "player/button_plus.h"
#include "player/slide_util.h"
#include "support/game_fixture.h"
#include "support/sfx_ctrl.h"
#include "ui/main_ui_mgr.h"
#include "ui/settings_screen.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

// Fixture for the tests on the loaded scene. The input helpers inject events into the engine's
// queue and then step a frame, because an injected event takes effect in the next frame; the
// reading helpers look at the scene as the last step left it. Pointer() is the exception: it
// injects without stepping, so a test can put a press and its release in different frames.
class ScreensTest : public GameFixture {
  protected:
    explicit ScreensTest(GameWorldOptions options = {}) : GameFixture(std::move(options)) {}
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests may use the scene
        // without checking again that it loaded.
        ASSERT_TRUE(world.Loaded());
        Step();
    }

    // Takes a path below Canvas. Most callers use the result straight away, so the path must
    // exist; Has() and Tap() are the ones that check for null.
    SceneObject* Ui(const std::string& path) { return world.GetScene().FindPath("Canvas/" + path); }

    // Presses and releases the pointer on the middle of a widget, as a finger would, once the
    // card it lies on has settled.
    void Tap(const std::string& path) {
        // The assertion leaves Tap() alone and not the calling test, which goes on to its own
        // expectations.
        SceneObject* o = Ui(path);
        ASSERT_NE(o, nullptr) << path;
        // Waits at most kHeadlessFrameRate frames, one second of game time. The guards are asked
        // about the next frame's time, since that is when the press would be routed. If they still
        // refuse after the last step, the press is sent all the same and the caller's expectation
        // shows the failure.
        for (int i = 0; i < kHeadlessFrameRate && !GuardsAllowPress(*o, NextFrameTime()); ++i)
            Step();
        // Measured after the wait, because the steps above may have moved the widget along with a
        // sliding card.
        const Vec2 at = MiddleOf(path);
        Pointer(T::PointerDown, at);
        Pointer(T::PointerUp, at);
        Step();
    }

    // The run begins on a fresh world after the frame of the press: its first frame starts it.
    void TapStart() {
        // Tap() steps once to route the press, and the second step is the first frame of the run.
        // Without it the game's state would be read before the run has started.
        Tap("Front_UI/MainMeun/btn_start");
        Step();
    }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (110, 60)
    // give (60, 40). This works on a hidden widget too, which lets tests learn where a button will
    // be before its screen appears.
    Vec2 MiddleOf(const std::string& path) {
        auto corners = RectOf(*Ui(path)).WorldCorners();
        Vec3 middle = (corners[0] + corners[2]) * 0.5f;
        return world.GetEngine().GetUi().View().WorldToScreen(middle);
    }
    void Pointer(T type, Vec2 at) {
        // The pointer id is the same for every event, so a release belongs to the press before it
        // even when frames lie between them.
        world.GetEngine().InjectEvent(InputEvent::Pointer(type, 1, at.x, at.y));
    }
    // The real time at which events injected now are routed.
    double NextFrameTime() {
        return world.GetEngine().GetTime().realTime + 1.0 / kHeadlessFrameRate;
    }

    // Both the press and the release are queued before the step, so no key is left held when the
    // next one is pressed.
    void Press(Key key) {
        world.GetEngine().InjectEvent(InputEvent::KeyEvent(T::KeyDown, key));
        world.GetEngine().InjectEvent(InputEvent::KeyEvent(T::KeyUp, key));
        Step();
    }

    // The screens shown now, in a fixed order.
    std::string Shown() {
        static const std::vector<std::string> screens = {
            "PlayerHud",         "Front_UI/MainMeun",     "Front_UI/Settings",
            "Front_UI/GameUI",   "Front_UI/GameIntro",    "Front_UI/PauseMeun",
            "Front_UI/ShopMeun", "Front_UI/GameOverMeun", "Front_UI/PlayerProps",
            "Front_UI/QuitAsk"};
        std::string shown;
        for (const std::string& s : screens)
            if (Ui(s)->ActiveInHierarchy())
                shown += (shown.empty() ? "" : " ") + s.substr(s.find('/') + 1);
        return shown;
    }

    bool IsShown(const std::string& path) { return Ui(path)->ActiveInHierarchy(); }

    // The lava climbs past its limit while the character stands on the first floor of the run.
    void EndTheRunByLava() {
        world.PlacePlayerOn(*Game().floors[0]);
        Step(2);
        // One unit above the limit is enough to be past it, and the single step after it lets the
        // game notice. Callers expect the game-over card to be up on return.
        Game().water->SetLocalPosition({0, Game().GameoverLavaYPos() + 1, 10});
        Step();
    }
};

// Null counts as "does not have it", so a missing path shows up as a failed expectation with its
// name and not as a crash.
template <class W>
bool Has(SceneObject* o) {
    return o && o->GetComponent<W>();
}

TEST_F(ScreensTest, EveryBoundPathExistsWithItsWidget) {
    using Check = std::function<bool(SceneObject*)>;
    // For plain containers, where existing is all that is asked.
    const Check object = [](SceneObject* o) { return o != nullptr; };
    const std::vector<std::pair<std::string, Check>> paths = {
        {"PlayerHud", Has<UiLayer>},
        {"PlayerHud/txt_score", Has<Text>},
        {"PlayerHud/txt_combo", Has<Text>},
        {"Front_UI", object},
        {"Front_UI/GameUI", object},
        {"Front_UI/MainMeun", object},
        {"Front_UI/GameOverMeun", object},
        {"Front_UI/Settings", object},
        {"Front_UI/PauseMeun", object},
        {"Front_UI/PlayerProps", object},
        {"Front_UI/ShopMeun", object},
        {"Front_UI/MainMeun/btn_start", Has<Button>},
        {"Front_UI/MainMeun/btn_shop", Has<Button>},
        {"Front_UI/MainMeun/txt/txt_BastScore", Has<Text>},
        {"Front_UI/Settings/togs/tog_sldCtrl", Has<Toggle>},
        {"Front_UI/Settings/togs/tog_btnCtrl", Has<Toggle>},
        {"Front_UI/Settings/Sound&Music/tog_SFX", Has<Toggle>},
        {"Front_UI/Settings/Sound&Music/tog_Music", Has<Toggle>},
        {"Front_UI/GameOverMeun/btn_back", Has<Button>},
        {"Front_UI/GameOverMeun/txt_2/txt_BastScore", Has<Text>},
        {"Front_UI/GameOverMeun/img_Break", Has<OpacityGroup>},
        {"Front_UI/GameOverMeun/txt_2", Has<OpacityGroup>},
        {"Front_UI/GameUI/ButtonCtrlArea", object},
        {"Front_UI/GameUI/ButtonCtrlArea/R", Has<ButtonPlus>},
        {"Front_UI/GameUI/ButtonCtrlArea/L", Has<ButtonPlus>},
        {"Front_UI/GameUI/SlideCtrlArea", Has<SlideUtil>},
        {"Front_UI/GameUI/btn_pause", Has<Button>},
        {"Front_UI/PauseMeun/btn_resume", Has<Button>},
        {"Front_UI/PauseMeun/btn_resume2", Has<Button>},
        {"Front_UI/PauseMeun/btn_back", Has<Button>},
        {"Front_UI/PlayerProps/CoinHolder/txt_coin", Has<Text>},
        {"Front_UI/PlayerProps/CoinHolder/img_coin", Has<Image>},
        {"Front_UI/GameIntro", object},
        {"Front_UI/GameIntro/Slide", Has<ClipPlayer>},
        {"Front_UI/GameIntro/Slide/hand", object},
        {"Front_UI/GameIntro/Slide/LeftTxt", Has<Text>},
        {"Front_UI/GameIntro/Slide/RightTxt", Has<Text>},
        {"Front_UI/GameIntro/Tap", Has<ClipPlayer>},
        {"Front_UI/GameIntro/Tap/hand", object},
        {"Front_UI/GameIntro/Tap/LeftTxt", Has<Text>},
        {"Front_UI/GameIntro/Tap/RightTxt", Has<Text>},
        {"Front_UI/ShopMeun/btn_close", Has<Button>},
        {"Front_UI/ShopMeun/btn_equi", Has<Button>},
        {"Front_UI/ShopMeun/btn_last", Has<Button>},
        {"Front_UI/ShopMeun/btn_next", Has<Button>},
        {"Front_UI/ShopMeun/sv_skin", Has<ScrollView>},
    };
    // A non-fatal check, so one run of the test names every path that is missing or lacks its
    // widget.
    for (const auto& [path, check] : paths) EXPECT_TRUE(check(Ui(path))) << path;

    // The two control-mode toggles are one exclusive pair.
    Toggle* slide = Ui("Front_UI/Settings/togs/tog_sldCtrl")->GetComponent<Toggle>();
    Toggle* buttons = Ui("Front_UI/Settings/togs/tog_btnCtrl")->GetComponent<Toggle>();
    // Checked first because two toggles without a group would both give null and pass the
    // comparison that follows.
    ASSERT_NE(slide->Group(), nullptr);
    EXPECT_EQ(slide->Group(), buttons->Group());
    // Exactly one of the pair is on, whichever mode the profile holds.
    EXPECT_NE(slide->IsOn(), buttons->IsOn());
}

TEST_F(ScreensTest, PressesMoveBetweenTheScreens) {
    const std::string home = "MainMeun Settings PlayerProps";
    const std::string running = "PlayerHud GameUI GameIntro PlayerProps";
    const std::string paused = "PlayerHud Settings PauseMeun PlayerProps";
    const std::string over = "PlayerHud Settings GameOverMeun PlayerProps";
    // One step of a walk through the screens: what to do, and the screens and pause flag expected
    // right after it.
    struct Transition {
        const char* name;
        std::function<void()> act;
        std::string shown;
        bool paused;
    };
    // The rows run in order in one world, and each starts on the screen the row before it left. A
    // new row must therefore fit between its neighbours. The last row ends at home with the pause
    // flag still set, because leaving from the pause screen does not clear it.
    const std::vector<Transition> transitions = {
        {"first frame", [] {}, home, false},
        {"start", [this] { TapStart(); }, running, false},
        {"pause", [this] { Tap("Front_UI/GameUI/btn_pause"); }, paused, true},
        {"resume", [this] { Tap("Front_UI/PauseMeun/btn_resume"); }, running, false},
        {"pause again", [this] { Tap("Front_UI/GameUI/btn_pause"); }, paused, true},
        {"the other resume", [this] { Tap("Front_UI/PauseMeun/btn_resume2"); }, running, false},
        {"game over", [this] { EndTheRunByLava(); }, over, false},
        {"back from game over",
         [this] {
             // The card withholds its way back at first, so the walk waits until the button is
             // offered.
             world.StepSeconds(2.6f);
             Tap("Front_UI/GameOverMeun/btn_back");
         },
         home, false},
        {"start again", [this] { TapStart(); }, running, false},
        {"pause to go home", [this] { Tap("Front_UI/GameUI/btn_pause"); }, paused, true},
        {"back from pause", [this] { Tap("Front_UI/PauseMeun/btn_back"); }, home, true},
    };
    for (const Transition& step : transitions) {
        SCOPED_TRACE(step.name);
        step.act();
        // Looked up after every act, so the pointer never dates from before a transition that may
        // have put up a fresh world.
        const UiLayer* hud = Ui("PlayerHud")->GetComponent<UiLayer>();
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(Game().isGamePaused, step.paused);
        if (step.shown == running) {
            EXPECT_EQ(hud->DrawOrder(), -100) << "under the menus";
        }
        // The HUD stays visible in both states, so the draw order is what tells them apart: -100
        // puts it behind the menus during a run, 50 in front of the game-over screen.
        if (step.shown == over) {
            EXPECT_EQ(hud->DrawOrder(), 50) << "the score over the screen";
        }
    }
}

TEST_F(ScreensTest, KeysAndFocusPressOnlyTheButtonsShown) {
    Press(Key::Escape);
    EXPECT_EQ(Shown(), "MainMeun Settings PlayerProps QuitAsk")
        << "nothing to pause at home: it asks whether to quit";
    // Left has to put the question away before Enter is pressed, since Enter would otherwise
    // answer it and quit instead of starting the run.
    Press(Key::Left);
    EXPECT_EQ(Shown(), "MainMeun Settings PlayerProps") << "and another key stays";
    Press(Key::Enter);
    Step();  // the fresh world the run begins on
    EXPECT_TRUE(Game().isGameRunning);
    Press(Key::Escape);
    EXPECT_TRUE(IsShown("Front_UI/PauseMeun"));
    // The same key pauses and resumes, depending on whether the pause screen is up.
    Press(Key::Escape);
    EXPECT_FALSE(IsShown("Front_UI/PauseMeun"));
    EXPECT_FALSE(Game().isGamePaused);

    world.GetEngine().InjectEvent(InputEvent{.type = T::FocusLost});
    Step();
    EXPECT_TRUE(IsShown("Front_UI/PauseMeun")) << "a run pauses when the window goes away";
    world.GetEngine().InjectEvent(InputEvent{.type = T::FocusGained});
    Step();
    EXPECT_TRUE(Game().isGamePaused) << "and waits for the player to resume";
    // Resumes, so that the lava ends a run that is going on and not a paused one.
    Press(Key::Escape);

    EndTheRunByLava();
    // Space is pressed twice around the wait: the first press must be ignored, the second must
    // lead home.
    Press(Key::Space);
    EXPECT_TRUE(IsShown("Front_UI/GameOverMeun")) << "the way back is not offered yet";
    world.StepSeconds(2.6f);
    Press(Key::Space);
    EXPECT_EQ(Shown(), "MainMeun Settings PlayerProps");
    // The same event that paused the run above must change nothing here.
    world.GetEngine().InjectEvent(InputEvent{.type = T::FocusLost});
    Step();
    EXPECT_EQ(Shown(), "MainMeun Settings PlayerProps") << "no run, no pause";
}

// The game-over card tells the run's floors, best combo and coins as the run's own line does.
TEST_F(ScreensTest, TheGameOverCardShowsWhatTheRunReached) {
    RunWatch& watch = world.Session().Watch();
    world.Autoplay(1);
    world.StepSeconds(12);
    // Makes sure the autoplayed run has not ended by itself within the 12 seconds. The lava below
    // then ends the first run, and the count of 1 holds.
    ASSERT_TRUE(Game().isGameRunning);
    PlayerServers::Init().AddCoin(7);  // coins into the purse in the run's last frames
    EndTheRunByLava();
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(watch.RunsEnded(), 1);
    const RunSummary& run = watch.Finished().back();
    // The lower bounds keep the comparison meaningful: a card left at its starting figures could
    // not match a run with floors, a combo of 2 and at least the 7 coins added above.
    EXPECT_GT(run.floors, 0);
    EXPECT_GE(run.bestCombo, 2);
    EXPECT_GE(run.coins, 7);
    const std::string stats = "Front_UI/GameOverMeun/txt_2/stats/";
    // Builds the path of a figure's label, so "floors" reads
    // Front_UI/GameOverMeun/txt_2/stats/floors/value. The whole text must equal the number, with
    // no caption around it.
    auto shown = [&](const std::string& name) {
        return Ui(stats + name + "/value")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(shown("floors"), std::to_string(run.floors));
    EXPECT_EQ(shown("combo"), std::to_string(run.bestCombo));
    EXPECT_EQ(shown("coins"), std::to_string(run.coins));
}

TEST_F(ScreensTest, AShopOpenedAgainWhileItSlidesAwayStaysOpen) {
    SceneObject* shop = Ui("Front_UI/ShopMeun");
    Tap("Front_UI/MainMeun/btn_shop");
    EXPECT_EQ(Shown(), "ShopMeun PlayerProps");
    // Just after the press the panel is already active but still more than 500 units below its
    // resting place at y = 0.
    EXPECT_LT(shop->LocalPosition().y, -500) << "it slides up from below";
    world.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(shop->LocalPosition().y, 0);

    Tap("Front_UI/ShopMeun/btn_close");
    // The shop is still listed because it stays active until its slide away has finished.
    EXPECT_EQ(Shown(), "MainMeun Settings ShopMeun PlayerProps") << "home shows at once";
    world.StepSeconds(0.2f);
    // The sliding panel lets the press through to the home menu beneath it.
    Tap("Front_UI/MainMeun/btn_shop");
    // Longer than the closing slide would have needed. If reopening did not cancel that slide, its
    // end would hide the shop within this second.
    world.StepSeconds(1.0f);
    EXPECT_EQ(Shown(), "ShopMeun PlayerProps");
    EXPECT_FLOAT_EQ(shop->LocalPosition().y, 0);

    Tap("Front_UI/ShopMeun/btn_close");
    // The plain case for comparison: with nobody reopening it, the panel is gone after 0.6 s.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Shown(), "MainMeun Settings PlayerProps");
}

TEST_F(ScreensTest, TheControlToggleStoresItsModeAndShowsItsControls) {
    TapStart();
    EXPECT_TRUE(IsShown("Front_UI/GameUI/ButtonCtrlArea")) << "a fresh profile plays by buttons";
    EXPECT_FALSE(IsShown("Front_UI/GameUI/SlideCtrlArea"));
    Tap("Front_UI/GameUI/btn_pause");
    // The settings are shown along with the pause screen, so the mode can be changed in the middle
    // of a run.
    Tap("Front_UI/Settings/togs/tog_sldCtrl");
    EXPECT_EQ(PlayerServers::Init().GetNowCtrlMode(), CtrlMode::Slide);
    // The other toggle goes off without being touched, as the two share a group.
    EXPECT_FALSE(Ui("Front_UI/Settings/togs/tog_btnCtrl")->GetComponent<Toggle>()->IsOn());
    // The control areas belong to the running screen, so the new mode's area can be seen once the
    // run resumes.
    Tap("Front_UI/PauseMeun/btn_resume");
    EXPECT_TRUE(IsShown("Front_UI/GameUI/SlideCtrlArea"));
    EXPECT_FALSE(IsShown("Front_UI/GameUI/ButtonCtrlArea"));
}

// The game-over card puts the control switch where the left jump button was, and the pause screen
// puts it there too. A tap meant for the jump must not switch the control mode.
TEST_F(ScreensTest, ACardTakesNoPressFromBeforeItAppearedNorJustAfter) {
    const std::string slide = "Front_UI/Settings/togs/tog_sldCtrl";
    TapStart();
    // Measured during the run, while the toggle is hidden. The later presses go to this spot
    // directly through Pointer(), because Tap() would wait for the card to settle and so miss the
    // case under test.
    const Vec2 at = MiddleOf(slide);
    auto mode = [] { return PlayerServers::Init().GetNowCtrlMode(); };

    EndTheRunByLava();
    ASSERT_TRUE(IsShown("Front_UI/GameOverMeun"));
    Pointer(T::PointerDown, at);
    Pointer(T::PointerUp, at);
    Step();
    EXPECT_EQ(mode(), CtrlMode::Button) << "a tap in the frame after the card appeared";
    // Leaves under 0.1 s of the settling time, so the finger goes down too early. The 0.2 s that
    // follow carry the release past the end of it: the moment of the press decides, not that of
    // the release.
    world.StepSeconds(ArrivalGuard::kSettleSeconds - 0.1f);
    Pointer(T::PointerDown, at);
    Step();
    world.StepSeconds(0.2f);
    Pointer(T::PointerUp, at);
    Step();
    EXPECT_EQ(mode(), CtrlMode::Button) << "a press begun before the card settled, released after";
    Tap(slide);
    EXPECT_EQ(mode(), CtrlMode::Slide) << "the card takes presses once settled";
    // Back to buttons, so that a wrongly taken press in the second half would show as a change to
    // Slide.
    Tap("Front_UI/Settings/togs/tog_btnCtrl");
    world.StepSeconds(2.6f);
    Tap("Front_UI/GameOverMeun/btn_back");

    // A finger held on the pause screen while the keys resume and pause again: the screen that
    // appears anew does not take the press it finds.
    TapStart();
    Tap("Front_UI/GameUI/btn_pause");
    // This time the screen has settled and the press itself is in order. What must spoil it is the
    // screen going away and coming back under the finger.
    world.StepSeconds(ArrivalGuard::kSettleSeconds);
    Pointer(T::PointerDown, at);
    Step();
    Press(Key::Escape);
    Press(Key::Escape);
    ASSERT_TRUE(Game().isGamePaused);
    // Waits out the new screen's settling time, so the release can be refused only because its
    // press is older than the screen.
    world.StepSeconds(ArrivalGuard::kSettleSeconds);
    Pointer(T::PointerUp, at);
    Step();
    EXPECT_EQ(mode(), CtrlMode::Button) << "a press begun before the card appeared";
}

// The pause screen's gear lies where the pause button was: the second click of a double click on
// pause must leave the player on the pause screen.
TEST_F(ScreensTest, ADoubleClickOnPauseStaysOnThePauseScreen) {
    TapStart();
    const Vec2 pause = MiddleOf("Front_UI/GameUI/btn_pause");
    // If the gear no longer lay under the pause button, the second click would hit nothing and the
    // test would pass without proving anything.
    ASSERT_TRUE(RectOf(*Ui("Front_UI/PauseMeun/btn_settings")).ContainsScreenPoint(pause))
        << "the case this guards against";
    // The first click pauses the run; the second comes 0.15 s later at the same point, where the
    // gear now is.
    for (int click = 0; click < 2; ++click) {
        Pointer(T::PointerDown, pause);
        Pointer(T::PointerUp, pause);
        world.StepSeconds(0.15f);
    }
    EXPECT_TRUE(IsShown("Front_UI/PauseMeun"));
    EXPECT_FALSE(MainUIMgr::Instance->Settings()->IsOpen());
    Tap("Front_UI/PauseMeun/btn_settings");
    EXPECT_TRUE(MainUIMgr::Instance->Settings()->IsOpen()) << "the gear works once settled";
}

// The profile a previous session left in the settings store, read by a new one.
std::string StoredProfile(int music, int sfx, int ctrlMode) {
    return "{\"MusicVolume\":" + std::to_string(music) + ",\"SFXVolume\":" + std::to_string(sfx) +
           ",\"CoinCount\":0,\"BestScore\":0,\"CtrlMode\":" + std::to_string(ctrlMode) +
           ",\"NowSkinIdx\":0,\"PropSkinState\":[1,0,0,0,0]}";
}

// Uses no fixture, because the profile has to be in the store before the scene loads; every case
// builds a world of its own.
TEST(ScreensStartUp, StoredLevelsReadAsSwitchesAndAreAppliedToTheMixers) {
    struct Case {
        int stored;
        bool on;
    };
    // The switch turns between -20, which still reads as on, and -21, which reads as off.
    const std::vector<Case> cases = {
        {-1, true}, {-4, true}, {-20, true}, {-21, false}, {-80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld world({.beforeLoad = [&](Engine& e) {
            e.GetSettings().SetString("PlayerSaveData", StoredProfile(c.stored, c.stored, 1));
        }});
        world.Step();
        SceneObject* settings = world.GetScene().FindPath("Canvas/Front_UI/Settings");
        auto* music = settings->FindChild("Sound&Music/tog_Music")->GetComponent<Toggle>();
        auto* sfx = settings->FindChild("Sound&Music/tog_SFX")->GetComponent<Toggle>();
        EXPECT_EQ(music->IsOn(), c.on);
        EXPECT_EQ(sfx->IsOn(), c.on);
        // The stored level itself is not what the mixers get. A stored -20 turns both switches on
        // and gives -1 for music and -4 for effects; a stored -21 gives -80 for both.
        EXPECT_EQ(SFXCtrl::Instance->music->Decibels(), c.on ? -1 : -80);
        EXPECT_EQ(SFXCtrl::Instance->sfx->Decibels(), c.on ? -4 : -80);
    }
}

TEST_F(ScreensTest, SwitchesAndControlModeSurviveARestart) {
    Tap("Front_UI/Settings/Sound&Music/tog_SFX");
    EXPECT_EQ(SFXCtrl::Instance->sfx->Decibels(), -80);
    // Music is switched off and on again while the effects stay off, so the restart has one switch
    // of each kind to restore.
    Tap("Front_UI/Settings/Sound&Music/tog_Music");
    EXPECT_EQ(SFXCtrl::Instance->music->Decibels(), -80);
    Tap("Front_UI/Settings/Sound&Music/tog_Music");
    EXPECT_EQ(SFXCtrl::Instance->music->Decibels(), -1);
    Tap("Front_UI/Settings/togs/tog_sldCtrl");
    // Read from the store with no explicit save, so the taps themselves must have written the
    // profile.
    const std::string stored = world.GetEngine().GetSettings().GetString("PlayerSaveData");

    // Plays the restart: a second world with its own engine, which shares nothing with the first
    // but the stored string copied into its settings.
    GameWorld next(
        {.beforeLoad = [&](Engine& e) { e.GetSettings().SetString("PlayerSaveData", stored); }});
    next.Step();
    SceneObject* settings = next.GetScene().FindPath("Canvas/Front_UI/Settings");
    auto on = [&](const char* path) {
        return settings->FindChild(path)->GetComponent<Toggle>()->IsOn();
    };
    EXPECT_FALSE(on("Sound&Music/tog_SFX"));
    EXPECT_TRUE(on("Sound&Music/tog_Music"));
    EXPECT_TRUE(on("togs/tog_sldCtrl"));
    EXPECT_FALSE(on("togs/tog_btnCtrl"));
    EXPECT_EQ(SFXCtrl::Instance->sfx->Decibels(), -80);
    EXPECT_EQ(SFXCtrl::Instance->music->Decibels(), -1);
}

}  // namespace
}  // namespace lava::game
