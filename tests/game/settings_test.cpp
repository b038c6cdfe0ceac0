// The player's settings on the real scene: a remapped key, a slowed run, and the English form of
// every text the player reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/game_settings.h"
#include "data/player_servers.h"
#include "platform/storage/settings_store.h"
#include "platform/uikit/button.h"
#include "platform/uikit/ui_text.h"
#include "player/button_plus.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"
#include "ui/settings_screen.h"
#include "ui/texts.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

class SettingsTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
    }
    void Press(Key key) {
        world.GetEngine().InjectEvent(InputEvent::KeyEvent(T::KeyDown, key));
        Step();
    }
};

TEST_F(SettingsTest, ARemappedKeyJumpsAndTheOldOneNoLongerDoes) {
    PlayerServers::Init().SetCtrlMode(CtrlMode::Button);
    Game().ChangeCtrlMode();
    GameSettings::Init().BindKey(KeyAction::Left, Key::J);
    MainUIMgr::Instance->GameStart();
    Step();
    std::string heard;
    MainUIMgr::Instance->touchBtn_L->onPointerDown = [&] { heard += "L"; };
    MainUIMgr::Instance->touchBtn_R->onPointerDown = [&] { heard += "R"; };
    for (Key key : {Key::Left, Key::A, Key::J, Key::D}) Press(key);
    EXPECT_EQ(heard, "LR") << "J jumps left; Left and A no longer do; D still jumps right";

    // Bound from the right to the left, a key leaves the right.
    GameSettings::Init().BindKey(KeyAction::Left, Key::D);
    heard.clear();
    for (Key key : {Key::J, Key::D, Key::Right}) Press(key);
    EXPECT_EQ(heard, "LR");
}

TEST_F(SettingsTest, TheBindingOutlivesTheStartAndEscapeCannotBeBound) {
    GameSettings::Init().BindKey(KeyAction::Pause, Key::Escape);
    GameSettings::Init().BindKey(KeyAction::Confirm, Key::K);
    GameSettings::Reset();  // read afresh from the store, as the next start does
    EXPECT_EQ(GameSettings::Init().KeysOf(KeyAction::Confirm), std::vector<Key>{Key::K});
    EXPECT_EQ(GameSettings::Init().KeysOf(KeyAction::Pause), std::vector<Key>{Key::P});
    EXPECT_FALSE(GameSettings::Init().ActionOf(Key::Enter));
}

// The first start speaks the system's language, Chinese where it names Chinese and English
// elsewhere; the choice is stored, so a later start keeps it whatever the system says then.
TEST_F(SettingsTest, TheFirstStartFollowsTheSystemsLanguageAndKeepsIt) {
    struct Case {
        const char* system;
        Language chosen;
    };
    const std::vector<Case> cases = {
        {"zh_CN.UTF-8", Language::Zh}, {"zh_TW", Language::Zh},     {"zh-Hans-CN", Language::Zh},
        {"zh", Language::Zh},          {"zh@pinyin", Language::Zh}, {"en_US.UTF-8", Language::En},
        {"C", Language::En},           {"", Language::En},          {"de-DE", Language::En},
        {"zha_CN", Language::En},      {"en-GB", Language::En},
    };
    SettingsStore& store = world.GetEngine().GetSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        store.DeleteKey("Language");
        GameSettings::Reset();
        GameSettings::Init().ChooseLanguageOnFirstStart(c.system);
        EXPECT_EQ(GameSettings::Init().GetLanguage(), c.chosen);
        GameSettings::Reset();
        const Language other = c.chosen == Language::Zh ? Language::En : Language::Zh;
        GameSettings::Init().ChooseLanguageOnFirstStart(other == Language::Zh ? "zh_CN" : "en_US");
        EXPECT_EQ(GameSettings::Init().GetLanguage(), c.chosen) << "the next start keeps it";
    }
}

// A run below full speed plays slower, stores no best score and earns no record badge.
TEST_F(SettingsTest, OnlyAFullSpeedRunReplacesTheBestScore) {
    for (int speed : {70, 100}) {
        SCOPED_TRACE(speed);
        PlayerServers::Init().SetBestScore(3);
        GameSettings::Init().SetGameSpeed(speed);
        Game().GameStart();
        EXPECT_FLOAT_EQ(world.GetEngine().GetTimeScale().Speed(), float(speed) / 100);
        world.PlacePlayerAt({0, 5000, 0});
        for (int i = 0; i < 4; ++i) Game().OnPlayerUpFloor(1);
        EXPECT_GT(Game().playerScroe, 3);
        EXPECT_EQ(PlayerServers::Init().GetBestScore(), speed == 100 ? Game().playerScroe : 3);
        EXPECT_EQ(Game().hasBreakRecord, speed == 100);
        EXPECT_EQ(Game().RunSpeed(), speed);
        Game().BackHome();
        EXPECT_FLOAT_EQ(world.GetEngine().GetTimeScale().Speed(), 1);
    }
}

// A key row waits for a key when tapped; on a phone it says that keys are for keyboards, and a
// tap on it waits for none, so the next key binds nothing.
TEST(SettingsKeyRowsTest, WaitForAKeyOnlyWhereThereAreKeys) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard);
        GameWorld world({.keyboard = keyboard});
        ASSERT_TRUE(world.Loaded());
        world.Step();
        MainUIMgr::Instance->OnOpenSettings();
        world.Step();  // the rows take taps from the screen's first frame on
        SettingsScreen& settings = *MainUIMgr::Instance->Settings();
        Button* row = GameTools::FindComponent<Button>(&settings.Object(), "rows/keyLeft/btn");
        ASSERT_NE(row, nullptr);
        row->Click();
        EXPECT_EQ(settings.ValueText(SettingsScreen::Row::KeyLeft),
                  Tr(keyboard ? "press_key" : "keys_for_keyboards"));
        world.GetEngine().InjectEvent(InputEvent::KeyEvent(T::KeyDown, Key::J));
        world.Step();
        EXPECT_EQ(GameSettings::Init().ActionOf(Key::J),
                  keyboard ? std::optional(KeyAction::Left) : std::nullopt);
    }
}

bool HasChinese(std::string_view text) {
    // Every CJK ideograph and CJK punctuation mark is three bytes starting 0xE3..0xE9 in UTF-8.
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

TEST_F(SettingsTest, EveryTextHasBothFormsAndTheSceneReadsInEnglish) {
    std::set<std::string_view> keys, forms;
    for (const TextForms& text : AllTexts()) {
        SCOPED_TRACE(std::string(text.key));
        EXPECT_TRUE(keys.insert(text.key).second) << "key twice";
        EXPECT_FALSE(text.zh.empty());
        EXPECT_FALSE(text.en.empty());
        EXPECT_TRUE(forms.insert(text.zh).second) << "Chinese form used by another key";
        if (text.en != text.zh) {
            EXPECT_TRUE(forms.insert(text.en).second) << "English form twice";
        }
        if (text.key != "lang_zh") {
            EXPECT_FALSE(HasChinese(text.en)) << text.en;
        }
    }

    GameSettings::Init().SetLanguage(Language::En);
    MainUIMgr::Instance->ApplyLanguage();
    MainUIMgr::Instance->ShowHelp();
    MainUIMgr::Instance->OnOpenSettings();
    for (Text* label : world.GetScene().Find("Canvas")->GetComponentsInChildren<Text>(true))
        EXPECT_FALSE(HasChinese(label->GetText()))
            << label->Object().Name() << ": " << label->GetText();

    GameSettings::Init().SetLanguage(Language::Zh);
    MainUIMgr::Instance->ApplyLanguage();
    EXPECT_EQ(Tr("start"), "开始游戏");
}

}  // namespace
}  // namespace lava::game
