// The skin shop on the real scene: the strip, stepping with the character's preview, and what a
// press of the state button stores, when, and on which skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_settings.h"
#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/uikit/button.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"
#include "ui/main_ui_mgr.h"
#include "ui/msg_pop.h"
#include "ui/settings_screen.h"
#include "ui/shop_mgr.h"
#include "ui/texts.h"

namespace lava::game {
namespace {

// Drives the skin shop and the settings screen of a real game world through button clicks and key
// presses, then checks the scene, the stored profile text and the count of saves. A test builds a
// profile string, hands it to ShopWorld, which stores it before the game loads, and then acts
// frame by frame. Effects that take time, such as the slide, the shake and the coin flight, are
// waited out with StepSeconds, so the waits must stay longer or shorter than the effect they
// surround. Stored profiles are compared as whole strings, so the field order and the fixed
// volumes built here must match what the game writes.
std::string Profile(int coins, int nowSkin, const std::string& owned) {
    return "{\"MusicVolume\":-1,\"SFXVolume\":-4,\"CoinCount\":" + std::to_string(coins) +
           ",\"BestScore\":0,\"CtrlMode\":1,\"NowSkinIdx\":" + std::to_string(nowSkin) +
           ",\"PropSkinState\":[" + owned + "]}";
}

class ShopWorld {
  public:
    // The profile goes into the settings from the beforeLoad hook, so the game starts with it
    // already stored. The lambda holds its own copy of the string. One frame is stepped so that
    // tests start from a scene that has run.
    explicit ShopWorld(const std::string& stored, bool drawn = false)
        : world({.beforeLoad =
                     [stored](Engine& e) { e.GetSettings().SetString("PlayerSaveData", stored); },
                 .drawn = drawn}) {
        world.Step();
    }

    SceneObject& Ui(const std::string& path) {
        SceneObject* o = world.GetScene().FindPath("Canvas/Front_UI/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Calls the button's handler directly and then steps one frame, so a check that follows sees
    // the state one frame after the click, with timed effects barely begun.
    void Click(const std::string& path) {
        Ui(path).GetComponent<Button>()->Click();
        world.Step();
    }
    // 0.7 s outlasts the 0.6 s slide, so the panel is at rest when this returns. Tests that look
    // at the slide itself click the button instead.
    void Open() {
        Click("MainMeun/btn_shop");
        world.StepSeconds(0.7f);
    }
    // Only the key going down is sent, with no release, and the frame stepped here handles it.
    // Repeated calls therefore act as separate presses.
    void Press(Key key) {
        world.GetEngine().InjectEvent(InputEvent::KeyEvent(InputEvent::Type::KeyDown, key));
        world.Step();
    }

    ShopMgr& Shop() { return *ShopMgr::Instance; }
    // The raw text in the settings, not the profile held in memory, so a change that was never
    // saved does not show here.
    std::string Stored() { return world.GetEngine().GetSettings().GetString("PlayerSaveData"); }
    // A running count, so tests take it before and after an action and compare the difference.
    int Saves() { return PlayerServers::Init().SaveCount(); }
    SceneObject& Row() { return Ui("ShopMeun/sv_skin/viewport/content"); }
    // Item i of the strip; child 0 is the template, switched off.
    SceneObject& Item(int i) { return *Row().Child(size_t(i + 1)); }
    std::string ItemState(int i) { return Item(i).GetComponent<Animator>()->StateName(); }
    // The override set on the character's animator. Tests compare it by address with SkinAnim(i),
    // so the character must use the catalogue's own object, not an equal copy.
    const AnimOverrides* Worn() {
        return world.Player().Object().GetComponentInChildren<Animator>()->Overrides();
    }
    const AnimOverrides* SkinAnim(int i) {
        return ShopServers::Init().GetSkinData(i)->PlayerAnim.get();
    }
    std::string Name() { return Ui("ShopMeun/sv_skin/txt_name").GetComponent<Text>()->GetText(); }

    GameWorld world;
};

// The skins' pictures are decoded while the shop slides in, so stepping through the skins, with
// the character wearing each, decodes nothing.
TEST(ShopTest, DecodesEverySkinsPicturesWhileSlidingInAndNoneWhileStepping) {
    // Only this test asks for a drawn world; the others leave it at the default, false.
    ShopWorld shop(Profile(0, 0, "1,0,0,0,0"), true);
    const ShopServers& catalogue = ShopServers::Init();
    // Counts afresh at every call. A picture used by two skins would count twice, which does no
    // harm because only zero or more than zero is checked.
    const auto undecoded = [&] {
        int count = 0;
        for (int i = 0; i < catalogue.SkinCount; ++i)
            for (const auto& picture : catalogue.GetSkinData(i)->Pictures())
                count += !picture->Decoded();
        return count;
    };
    EXPECT_GT(undecoded(), 0) << "the skins not worn wait for the shop";
    shop.Click("MainMeun/btn_shop");
    shop.world.StepSeconds(0.5f);  // of the 0.6 s slide
    EXPECT_EQ(undecoded(), 0);
    // Taken once the skins' pictures are ready. The later comparison is on the global count, so it
    // also catches a picture that is dropped and decoded again, which undecoded() would miss.
    const int decoded = Picture::FilesDecoded();
    // The shop opens on skin 0, so SkinCount - 1 presses reach the last skin.
    for (int i = 1; i < catalogue.SkinCount; ++i) {
        shop.Press(Key::Right);
        shop.world.StepSeconds(0.5f);
    }
    EXPECT_EQ(shop.Shop().NowSkinIdx(), catalogue.SkinCount - 1);
    EXPECT_EQ(Picture::FilesDecoded(), decoded);
}

TEST(ShopTest, OpensOnTheEquippedSkinAndStepsWithAPreviewWithoutWrappingRound) {
    ShopWorld shop(Profile(0, 0, "1,0,0,0,0"));
    SceneObject* holder = GameTools::Init().mainCamHolder;
    shop.Click("MainMeun/btn_shop");
    // Only one frame has passed since the click, so a camera that jumped would already be down.
    EXPECT_GT(holder->WorldPosition().y, -7) << "the camera moves, not jumps";
    shop.world.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(holder->WorldPosition().y, ShopMgr::shopCamYpos);

    // An assertion, because Item(4) below reads child 5 of this row.
    ASSERT_EQ(shop.Row().ChildCount(), 6u) << "the template and one item per skin";
    EXPECT_FALSE(shop.Row().Child(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(shop.Item(0).LocalScale().x, 2);
    EXPECT_EQ(shop.ItemState(0), "equip");
    for (int i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ(shop.Item(i).LocalScale().x, 1) << i;
        EXPECT_EQ(shop.ItemState(i), "locked") << i;
    }
    // Item i stands on the centre line when the row is at -180 * i.
    const float centre = shop.Ui("ShopMeun").WorldPosition().x;
    EXPECT_NEAR(shop.Item(0).WorldPosition().x, centre, 1e-3f);
    EXPECT_EQ(shop.Shop().NowPropState(), ShopMgr::PropState::Equied);
    EXPECT_EQ(shop.Name(), "Hopper");
    EXPECT_FALSE(shop.Ui("ShopMeun/sv_skin/txt_price").ActiveSelf());

    shop.Click("ShopMeun/btn_next");
    shop.world.StepSeconds(0.45f);
    EXPECT_EQ(shop.Shop().NowPropState(), ShopMgr::PropState::Buy);
    EXPECT_EQ(shop.Ui("ShopMeun/sv_skin/txt_price").GetComponent<Text>()->GetText(), "100");
    EXPECT_TRUE(shop.Ui("ShopMeun/sv_skin/txt_price").ActiveSelf());
    EXPECT_FLOAT_EQ(shop.Item(1).LocalScale().x, 2);
    EXPECT_FLOAT_EQ(shop.Item(0).LocalScale().x, 1);
    EXPECT_EQ(shop.ItemState(0), "deselect") << "skin 0 is owned";
    EXPECT_NEAR(shop.Item(1).WorldPosition().x, centre, 1e-3f);
    // The character wears skin 1 although it is neither bought nor equipped: stepping alone
    // changes the preview.
    EXPECT_EQ(shop.Worn(), shop.SkinAnim(1));

    // From skin 1, three presses reach skin 4 and the other three must do nothing. The six clicks
    // back likewise need four steps and have two to spare.
    for (int i = 0; i < 6; ++i) shop.Press(Key::Right);
    EXPECT_EQ(shop.Shop().NowSkinIdx(), 4) << "next at the last skin stays put";
    for (int i = 0; i < 6; ++i) shop.Click("ShopMeun/btn_last");
    EXPECT_EQ(shop.Shop().NowSkinIdx(), 0) << "last at the first skin stays put";
    // D steps to the next skin as the right arrow does, here from skin 0 to skin 1.
    shop.Press(Key::D);
    EXPECT_EQ(shop.Name(), "Marble");

    shop.Press(Key::Escape);
    shop.world.StepSeconds(0.6f);
    EXPECT_FALSE(shop.Ui("ShopMeun").ActiveSelf());
    EXPECT_FLOAT_EQ(holder->WorldPosition().y, 0);
    EXPECT_EQ(shop.Worn(), shop.SkinAnim(0)) << "the equipped skin again";
    // The shop was closed while showing skin 1, so finding skin 0 now proves that opening resets
    // the position.
    shop.Open();
    EXPECT_EQ(shop.Shop().NowSkinIdx(), 0) << "every opening starts on the equipped skin";
}

// A press of the state button on skin `shown`: what the profile holds at once and 4 s later, and
// how many times it was written for it.
struct Purchase {
    const char* name;
    std::string before;
    int shown;
    std::string atPress;
    // Saves counted from just before the press to one frame after it.
    int savesAtPress;
    std::string after;
    // The total from the same starting point, so it includes savesAtPress: 1 and then 2 means one
    // write for the purchase and one for the equipping.
    int saves;
};

TEST(ShopTest, APressStoresThePurchaseOnceAndTheEquippingOnce) {
    // Buying takes the coins and marks the skin owned at the press, but NowSkinIdx changes only
    // later: 150 coins less 100 leaves 50 with skin 0 still equipped, then skin 1. A skin already
    // owned has nothing to pay for, so it is equipped at the press with a single save.
    const std::vector<Purchase> cases = {
        {"enough coins", Profile(150, 0, "1,0,0,0,0"), 1, Profile(50, 0, "1,1,0,0,0"), 1,
         Profile(50, 1, "1,1,0,0,0"), 2},
        {"exactly enough", Profile(500, 0, "1,1,0,0,0"), 4, Profile(0, 0, "1,1,0,0,1"), 1,
         Profile(0, 4, "1,1,0,0,1"), 2},
        {"one coin short", Profile(199, 0, "1,0,0,0,0"), 2, Profile(199, 0, "1,0,0,0,0"), 0,
         Profile(199, 0, "1,0,0,0,0"), 0},
        {"already owned", Profile(0, 0, "1,0,1,0,0"), 2, Profile(0, 2, "1,0,1,0,0"), 1,
         Profile(0, 2, "1,0,1,0,0"), 1},
        {"already equipped", Profile(300, 3, "1,0,0,1,0"), 3, Profile(300, 3, "1,0,0,1,0"), 0,
         Profile(300, 3, "1,0,0,1,0"), 0},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld shop(c.before);
        // Opening starts on the equipped skin and the loop only steps forward, so `shown` must not
        // be below the equipped index. For "already equipped" both are 3 and no step is made.
        shop.Open();
        while (shop.Shop().NowSkinIdx() < c.shown) shop.Click("ShopMeun/btn_next");
        // Read after the stepping, so that saves made while loading or browsing are not charged to
        // the press.
        const int saves = shop.Saves();
        shop.Click("ShopMeun/btn_equi");
        EXPECT_EQ(shop.Stored(), c.atPress);
        EXPECT_EQ(shop.Saves() - saves, c.savesAtPress);
        shop.world.StepSeconds(4.1f);
        EXPECT_EQ(shop.Stored(), c.after);
        EXPECT_EQ(shop.Saves() - saves, c.saves);
    }
}

TEST(ShopTest, AShortPurseIsToldInYellowAndShakenBackToRest) {
    // Skin 1 costs 100, so 99 coins fall one short.
    ShopWorld shop(Profile(99, 0, "1,0,0,0,0"));
    shop.Open();
    shop.Click("ShopMeun/btn_next");
    SceneObject& name = shop.Ui("ShopMeun/sv_skin/txt_name");
    const Vec3 rest = name.LocalPosition();
    // Capture starts right before the press because the message must be the first line logged.
    Log::StartCapture();
    shop.Press(Key::Enter);
    const std::vector<Log::Line> logged = Log::TakeCaptured();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front().text, "买不起");
    EXPECT_EQ(shop.Name(), "钱不够呢");
    EXPECT_EQ(name.GetComponent<Text>()->Colour(), Rgba::Hex(0xFFEF4C));
    shop.world.StepSeconds(0.1f);
    EXPECT_NE(name.LocalPosition(), rest) << "shaking";
    EXPECT_FALSE(shop.Item(1).GetComponent<Animator>()->Enabled()) << "off while its icon shakes";
    shop.world.StepSeconds(0.3f);
    // Compared exactly: a shake that ended slightly off would let the text drift a little with
    // every refusal.
    EXPECT_EQ(name.LocalPosition(), rest);
    EXPECT_TRUE(shop.Item(1).GetComponent<Animator>()->Enabled());
    EXPECT_EQ(shop.Item(1).FindChild("icon")->LocalPosition(), (Vec3{0, 0, 0}));

    // Stepping on must replace the refusal text with the next skin's name and undo the yellow.
    shop.Click("ShopMeun/btn_next");
    EXPECT_EQ(shop.Name(), "Sprout");
    EXPECT_EQ(name.GetComponent<Text>()->Colour(), Rgba::White());
}

TEST(ShopTest, SteppingDuringTheFlightBuysNothingElseAndAPressEquipsAtOnce) {
    ShopWorld shop(Profile(800, 0, "1,0,0,0,0"));
    shop.Open();
    shop.Click("ShopMeun/btn_next");
    shop.Click("ShopMeun/btn_equi");
    EXPECT_FLOAT_EQ(shop.Item(2).GetComponent<OpacityGroup>()->Alpha(), 0) << "the others fade";
    // Stepping is tried by button and by key, as both must be held back during the payment.
    shop.Click("ShopMeun/btn_next");
    shop.Press(Key::Right);
    EXPECT_EQ(shop.Shop().NowSkinIdx(), 1) << "nothing to step to while paying";
    shop.Click("ShopMeun/btn_equi");
    EXPECT_EQ(shop.Stored(), Profile(700, 1, "1,1,0,0,0")) << "pressed again, it is worn at once";
    // Runs past the time the flight would have ended, to show that its end neither charges again
    // nor changes the equipped skin.
    shop.world.StepSeconds(4.1f);
    EXPECT_EQ(shop.Stored(), Profile(700, 1, "1,1,0,0,0"));
    EXPECT_FLOAT_EQ(shop.Item(2).GetComponent<OpacityGroup>()->Alpha(), 1);
    shop.Click("ShopMeun/btn_next");
    EXPECT_EQ(shop.Shop().NowPropState(), ShopMgr::PropState::Buy) << "skin 2 was not bought";
}

TEST(ShopTest, ClosingDuringTheFlightStillDressesTheCharacterInTheSkinBought) {
    ShopWorld shop(Profile(350, 0, "1,0,0,0,0"));
    shop.Open();
    shop.Click("ShopMeun/btn_next");
    shop.Click("ShopMeun/btn_equi");
    shop.Click("ShopMeun/btn_close");
    // Closing ends the preview of skin 1, and the equipped skin is still 0 until the flight is
    // over.
    EXPECT_EQ(shop.Worn(), shop.SkinAnim(0)) << "not worn before it is paid for";
    EXPECT_EQ(MsgPop::instans, nullptr);
    shop.world.StepSeconds(4.1f);
    EXPECT_EQ(PlayerServers::Init().GetNowSkinIdx(), 1);
    ASSERT_NE(MsgPop::instans, nullptr) << "the purchase's end is told at home";
    EXPECT_EQ(MsgPop::instans->popText->GetText(),
              Tr("now_wearing") + ShopServers::Init().GetSkinData(1)->Name);
    EXPECT_EQ(shop.Worn(), shop.SkinAnim(1));
    EXPECT_EQ(shop.Ui("PlayerProps/CoinHolder/img_coin").GetComponent<Image>()->PicturePath(),
              ShopServers::Init().GetSkinData(1)->CoinSpr.path);
    EXPECT_EQ(shop.Ui("PlayerProps/CoinHolder/txt_coin").GetComponent<Text>()->GetText(), "250");
    EXPECT_NEAR(SFXCtrl::Instance->BgmVolume(), 0.8f, 1e-3f) << "the home screen's music level";

    // Closed and opened again during a flight, the panel shows the skin being paid for.
    shop.Click("MainMeun/btn_shop");
    // Skin 1 is equipped by now, so the shop opens on it and one step leads to skin 2.
    shop.Click("ShopMeun/btn_next");
    shop.Click("ShopMeun/btn_equi");
    shop.Click("ShopMeun/btn_close");
    // Opening takes 0.7 s, well within the flight, so skin 2 is still being paid for and the
    // equipped skin is still 1. The panel must follow the payment here, not the equipped skin.
    shop.Open();
    EXPECT_EQ(shop.Shop().NowSkinIdx(), 2);
    EXPECT_FLOAT_EQ(shop.Item(2).GetComponent<OpacityGroup>()->Alpha(), 1);
    shop.world.StepSeconds(4.1f);
    EXPECT_EQ(shop.Shop().NowPropState(), ShopMgr::PropState::Equied);
    EXPECT_EQ(MsgPop::instans, nullptr) << "the open shop shows the end itself";
    EXPECT_NEAR(SFXCtrl::Instance->BgmVolume(), 0.3f, 1e-3f) << "the shop's music level";
}

// A stored ownership entry other than 0 or 1 is kept as it is, and the shop offers that skin for
// sale like any it does not own.
TEST(ShopTest, AnOwnershipEntryOtherThanOneIsForSale) {
    ShopWorld shop(Profile(0, 0, "1,7,0,0,0"));
    shop.Open();
    shop.Click("ShopMeun/btn_next");
    shop.world.StepSeconds(0.45f);
    EXPECT_EQ(shop.Shop().NowPropState(), ShopMgr::PropState::Buy);
    // The text is searched for the 7 itself, so turning the entry into 0 on a save would fail
    // here.
    EXPECT_NE(shop.Stored().find("\"PropSkinState\":[1,7,0,0,0]"), std::string::npos)
        << shop.Stored();
}

// Play keys bound away from the arrows, or onto the other arrow: the arrows still move through
// the shop and the settings, each its own way, and the bound keys still step as they are bound.
TEST(MenuKeysTest, TheArrowsMoveThroughTheMenusWhateverIsBoundForPlay) {
    struct Binding {
        const char* name;
        Key left, right, pause, confirm;
    };
    for (const Binding& b :
         {Binding{"letters", Key::J, Key::L, Key::O, Key::K},
          Binding{"arrows crossed", Key::Right, Key::Left, Key::P, Key::Enter}}) {
        SCOPED_TRACE(b.name);
        ShopWorld shop(Profile(0, 0, "1,0,0,0,0"));
        // The keys are bound after the world is built, so the new bindings must take effect in a
        // running game.
        GameSettings& settings = GameSettings::Init();
        settings.BindKey(KeyAction::Left, b.left);
        settings.BindKey(KeyAction::Right, b.right);
        settings.BindKey(KeyAction::Pause, b.pause);
        settings.BindKey(KeyAction::Confirm, b.confirm);
        shop.Open();
        shop.Press(Key::Right);
        shop.world.StepSeconds(0.45f);
        EXPECT_EQ(shop.Shop().NowSkinIdx(), 1) << "Right steps to the next skin";
        shop.Press(Key::Left);
        shop.world.StepSeconds(0.45f);
        EXPECT_EQ(shop.Shop().NowSkinIdx(), 0) << "Left steps back";
        // With the arrows crossed, the key bound to the right is the Left arrow, which has just
        // been shown to step back, so this check applies only to the letters.
        if (b.right != Key::Left) {
            shop.Press(b.right);
            shop.world.StepSeconds(0.45f);
            EXPECT_EQ(shop.Shop().NowSkinIdx(), 1) << "the key bound to the right steps on";
        }
        // Escape closes the shop although Pause is bound to another key in both cases.
        shop.Press(Key::Escape);
        shop.world.StepSeconds(0.7f);

        // Down to the game speed row, then round past the slowest speed and back.
        MainUIMgr::Instance->OnOpenSettings();
        shop.world.Step();
        ASSERT_TRUE(MainUIMgr::Instance->Settings()->IsOpen());
        const auto speed = SettingsScreen::Row::GameSpeed;
        // The row's enum value serves as its distance from the top: the screen opens on row 0 and
        // each press moves down one.
        for (int i = 0; i < int(speed); ++i) shop.Press(Key::Down);
        EXPECT_EQ(MainUIMgr::Instance->Settings()->ValueText(speed), "100%");
        // Three presses go down to the slowest speed, 70%, and the fourth wraps round to 100%. The
        // Right press after the loop crosses the same edge the other way.
        for (const char* want : {"90%", "80%", "70%", "100%"}) {
            shop.Press(Key::Left);
            EXPECT_EQ(MainUIMgr::Instance->Settings()->ValueText(speed), want);
        }
        shop.Press(Key::Right);
        EXPECT_EQ(MainUIMgr::Instance->Settings()->ValueText(speed), "70%") << "and back round";
    }
}

}  // namespace
}  // namespace lava::game
