// The saved profile: the exact stored text, how a stored text is read and repaired, that every
// change reaches the settings store at once, and that the profile survives a restart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "data/skin_data.h"
#include "data/unreadable_profiles.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "session/register_game.h"
#include "support/case_names.h"

namespace lava::game {
namespace {

// Follows the profile from stored text to memory and back. A text put under the save key is read
// and repaired by the first PlayerServers::Init after an engine is made or the profile is reset.
// ShopServers::Init then pads the ownership list to the size of the catalogue and saves, and from
// there every setter rewrites the whole text. Texts that cannot be read in full are copied to keys
// of their own. Tests must therefore store their text before the first Init, and they compare
// saved texts character by character.
constexpr const char* kFresh =
    R"({"MusicVolume":-1,"SFXVolume":-4,"CoinCount":0,"BestScore":0,"CtrlMode":1,)"
    R"("NowSkinIdx":0,"PropSkinState":[1,0,0,0,0]})";

// Making an engine also starts the profile afresh: the next PlayerServers::Init reads this
// engine's settings. Tests that run several cases in one body depend on that.
std::unique_ptr<Engine> MakeEngine(const std::string& dataDir = "") {
    EngineConfig config;
    config.dataDir = dataDir;
    auto engine = std::make_unique<Engine>(std::move(config));
    session::RegisterGame(*engine);
    return engine;
}

std::string Stored(Engine& engine) {
    return engine.GetSettings().GetString(PlayerServers::kSaveKey, "<none>");
}

// Matches the level and the complete text. The repair test below looks for parts of a line
// instead.
bool Logged(const std::vector<Log::Line>& lines, LogLevel level, const std::string& text) {
    for (const Log::Line& line : lines) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

class ProfileTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // Capture begins before the engine is made, so its start-up lines are captured as well.
        // Tests that count lines per case have to discard those first.
        Log::StartCapture();
        engine_ = MakeEngine();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    std::unique_ptr<Engine> engine_;
};

TEST_F(ProfileTest, FreshProfileWritesNothingUntilTheCatalogueThenTheExactText) {
    PlayerServers& profile = PlayerServers::Init();
    EXPECT_EQ(&profile, &PlayerServers::Init());
    EXPECT_FALSE(engine_->GetSettings().HasKey(PlayerServers::kSaveKey));
    // Button is stored as 1 and Slide as 0, so the default mode is not the zero value.
    EXPECT_EQ(profile.GetNowCtrlMode(), CtrlMode::Button);
    EXPECT_FALSE(profile.HasBestScore());
    EXPECT_EQ(profile.GetPropSkinState(0), -1) << "no ownership list before the catalogue";

    ShopServers::Init();
    EXPECT_EQ(Stored(*engine_), kFresh);
    EXPECT_FALSE(engine_->GetSettings().HasKey(PlayerServers::kUnreadableKey));
}

// The profile reads and writes the store it was given, whatever engine was made last.
TEST_F(ProfileTest, LoadsFromAndSavesToTheStoreItIsGiven) {
    SettingsStore own("");
    own.SetString(PlayerServers::kSaveKey, R"({"CoinCount":7,"PropSkinState":[1,0,0,0,0]})");
    // Drops the loaded profile and names the store that the next Init reads and later changes are
    // saved to.
    PlayerServers::Reset(own);
    EXPECT_EQ(PlayerServers::Init().GetCoinCount(), 7);
    PlayerServers::Init().AddCoin(3);
    EXPECT_EQ(own.GetString(PlayerServers::kSaveKey),
              R"({"MusicVolume":-1,"SFXVolume":-4,)"
              R"("CoinCount":10,"BestScore":0,"CtrlMode":1,)"
              R"("NowSkinIdx":0,"PropSkinState":[1,0,0,0,0]})");
    // The engine's own store must stay untouched by both the load and the save.
    EXPECT_FALSE(engine_->GetSettings().HasKey(PlayerServers::kSaveKey));
    // The local store ends with this test, so the profile is pointed back at one that outlives the
    // test body.
    PlayerServers::Reset(engine_->GetSettings());
}

// Before the catalogue is built there is no list at all, which is saved as null and not as an
// empty list. Reading that null back is covered by a load case below.
TEST_F(ProfileTest, ARecordWithoutOwnershipListIsSavedWithNull) {
    PlayerServers::Init().AddCoin(2);
    EXPECT_EQ(Stored(*engine_),
              R"({"MusicVolume":-1,"SFXVolume":-4,"CoinCount":2,"BestScore":0,"CtrlMode":1,)"
              R"("NowSkinIdx":0,"PropSkinState":null})");
}

// What a stored text becomes once the catalogue of five skins has padded and saved it.
struct LoadCase {
    // Also turned into the name of the generated test, so it has to differ between cases.
    const char* what;
    std::string stored;
    std::string saved;
    bool keptAside;  // the text could not be read in full and is kept under its own key
};

class ProfileLoadTest : public ProfileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(ProfileLoadTest, StoredTextIsReadRepairedAndSavedByTheCatalogue) {
    const LoadCase& c = GetParam();
    engine_->GetSettings().SetString(PlayerServers::kSaveKey, c.stored);
    PlayerServers::Init();
    // Taken between the two Init calls, so these lines come from loading and not from the
    // catalogue's save.
    const std::vector<Log::Line> loadLines = Log::TakeCaptured();
    EXPECT_TRUE(Logged(loadLines, LogLevel::Info, c.stored)) << "the stored text is logged";
    // Repaired values stay in memory until the next save. This concerns the save key only: a text
    // that cannot be read is put aside during loading already.
    EXPECT_EQ(Stored(*engine_), c.stored) << "loading alone writes nothing";

    ShopServers::Init();
    EXPECT_EQ(Stored(*engine_), c.saved);
    // Both directions are checked: a damaged text is kept unchanged, and a readable one, even if
    // repaired, leaves no copy.
    EXPECT_EQ(engine_->GetSettings().GetString(PlayerServers::kUnreadableKey, "<none>"),
              c.keptAside ? c.stored : std::string("<none>"));
    if (c.keptAside) {
        bool errorLogged = false;
        for (const Log::Line& line : loadLines) errorLogged |= line.level == LogLevel::Error;
        EXPECT_TRUE(errorLogged);
    }
}

// Builds the text exactly as the game writes it, with the same field order and no blanks, since
// results are compared as strings. The ownership part is inserted as raw JSON. The arguments -1,
// -4, 0, 0, 1, 0 and "[1,0,0,0,0]" give the fresh profile.
std::string Profile(int music, int sfx, int coins, int best, int ctrl, int skin,
                    const std::string& owned) {
    return "{\"MusicVolume\":" + std::to_string(music) + ",\"SFXVolume\":" + std::to_string(sfx) +
           ",\"CoinCount\":" + std::to_string(coins) + ",\"BestScore\":" + std::to_string(best) +
           ",\"CtrlMode\":" + std::to_string(ctrl) + ",\"NowSkinIdx\":" + std::to_string(skin) +
           ",\"PropSkinState\":" + owned + "}";
}

// A missing or unusable number falls back to its default. A wrong but readable value is only
// repaired, while a wrong type or a number beyond 32 bits also puts the text aside. The list [0,1]
// becomes [1,1,0,0,0]: skin 0 is always owned and three zeros are added. In [1,"x",1,1.5,1] the
// two unreadable entries become 0, giving [1,0,1,0,1], so skin 2 is still owned and stays
// selected. The value 4294967296 is 2 to the power 32, which cut down to 32 bits would pass for a
// genuine 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLoadTest,
    testing::Values(
        // The reading rules.
        LoadCase{"own text", Profile(-80, -4, 37, 120, 0, 2, "[1,0,1,0,0]"),
                 Profile(-80, -4, 37, 120, 0, 2, "[1,0,1,0,0]"), false},
        LoadCase{"keys in any order, unknown keys dropped",
                 R"({"Extra":5,"BestScore":9,"CoinCount":4,"coincount":99})",
                 Profile(-1, -4, 4, 9, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"null list", R"({"CoinCount":4,"PropSkinState":null})",
                 Profile(-1, -4, 4, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"zero volumes are repaired", R"({"MusicVolume":0,"SFXVolume":0})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"short list padded, skin 0 owned", R"({"PropSkinState":[0,1]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,1,0,0,0]"), false},
        LoadCase{"longer list kept", R"({"PropSkinState":[1,0,0,0,0,1,1]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0,1,1]"), false},
        LoadCase{"empty list", R"({"PropSkinState":[]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        // Values out of range are brought into range.
        LoadCase{"skin past the catalogue", R"({"NowSkinIdx":7,"PropSkinState":[1,1,1,1,1]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,1,1,1,1]"), false},
        LoadCase{"negative skin", R"({"NowSkinIdx":-1})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"skin not owned", R"({"NowSkinIdx":3,"PropSkinState":[1,1,0,0,0]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,1,0,0,0]"), false},
        LoadCase{"no control mode bound", R"({"CtrlMode":-1})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"unknown control mode", R"({"CtrlMode":5})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"negative purse and record", R"({"CoinCount":-30,"BestScore":-2})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), false},
        LoadCase{"ownership other than 0 and 1 kept as stored, skin 0 owned",
                 R"({"PropSkinState":[2,1,-1,7,1]})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,1,-1,7,1]"), false},
        // Texts that cannot be read in full: kept aside, the readable fields go on.
        LoadCase{"not JSON", "{\"CoinCount\":5", Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"empty text", "", Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"a list, not an object", "[1,2,3]", Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"),
                 true},
        LoadCase{"a fraction", R"({"CoinCount":2.5,"BestScore":40})",
                 Profile(-1, -4, 0, 40, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"a string", R"({"CoinCount":"12","BestScore":40})",
                 Profile(-1, -4, 0, 40, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"null number", R"({"BestScore":null,"CoinCount":3})",
                 Profile(-1, -4, 3, 0, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"list for a number", R"({"SFXVolume":[1],"CoinCount":3})",
                 Profile(-1, -4, 3, 0, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"beyond 32 bits", R"({"CoinCount":4294967296,"BestScore":-2147483649})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), true},
        LoadCase{"bad ownership entry keeps the others",
                 R"({"NowSkinIdx":2,"PropSkinState":[1,"x",1,1.5,1]})",
                 Profile(-1, -4, 0, 0, 1, 2, "[1,0,1,0,1]"), true},
        LoadCase{"ownership that is no list", R"({"PropSkinState":"all"})",
                 Profile(-1, -4, 0, 0, 1, 0, "[1,0,0,0,0]"), true}),
    [](const testing::TestParamInfo<LoadCase>& info) { return test::TestNameOf(info.param.what); });

// Each value brought into range, and each key given twice, is told in the log once: a damaged
// profile is never mended in silence. A key given twice keeps its last value and the text aside.
TEST_F(ProfileTest, EveryRepairIsLoggedOnce) {
    struct Case {
        const char* stored;
        // Parts of the expected log lines, each of which must occur in exactly one line.
        std::vector<std::string> lines;
        bool keptAside;
    };
    // Volumes are repaired in two ways: one below the range goes to its lower end, -80, while a
    // positive one goes to the default, -4 for effects. Skin 3 is refused because the padded list
    // does not own it, skin 9 because it lies past the catalogue although every listed skin is
    // owned.
    const std::vector<Case> cases = {
        {R"({"CoinCount":-5,"BestScore":-2})",
         {"CoinCount of -5 is no value the game writes: it plays with 0",
          "BestScore of -2 is no value the game writes: it plays with 0"},
         false},
        {R"({"CtrlMode":7})",
         {"CtrlMode of 7 is no value the game writes: it plays with 1"},
         false},
        {R"({"NowSkinIdx":3})", {"NowSkinIdx of 3 is no value the game writes"}, false},
        {R"({"NowSkinIdx":9,"PropSkinState":[1,1,1,1,1]})", {"NowSkinIdx of 9 is no value"}, false},
        {R"({"MusicVolume":-2147483648,"SFXVolume":7})",
         {"MusicVolume of -2147483648 is no value the game writes: it plays with -80",
          "SFXVolume of 7 is no value the game writes: it plays with -4"},
         false},
        {R"({"CoinCount":5,"CoinCount":1051})",
         {"CoinCount: given more than once, the last is used"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new engine for each case, so a text put aside by one case cannot be taken for the
        // result of the next.
        engine_ = MakeEngine();
        // Throws away what was logged while the engine was made.
        Log::TakeCaptured();
        engine_->GetSettings().SetString(PlayerServers::kSaveKey, c.stored);
        PlayerServers::Init();
        ShopServers::Init();
        // Covers both loading and building the catalogue, so a repair reported by each of them
        // would be counted twice and fail.
        const std::vector<Log::Line> lines = Log::TakeCaptured();
        for (const std::string& want : c.lines) {
            int found = 0;
            // The comparison adds 1 for a line that contains the text and 0 otherwise.
            for (const Log::Line& line : lines) found += line.text.find(want) != std::string::npos;
            EXPECT_EQ(found, 1) << want;
        }
        EXPECT_EQ(engine_->GetSettings().HasKey(PlayerServers::kUnreadableKey), c.keptAside);
    }
    // The profile of the last case is still loaded: the second of its two purses counts, not the 5
    // before it.
    EXPECT_EQ(PlayerServers::Init().GetCoinCount(), 1051);
}

// Every setter writes the whole profile before it returns.
struct ChangeCase {
    const char* what;
    std::function<void(PlayerServers&)> change;
    // The whole text after this change and all the changes before it, not the effect of this one
    // alone.
    std::string saved;
};

TEST_F(ProfileTest, EveryChangeIsSavedAtOnce) {
    // The rows run in order on one profile. The purse goes from 0 to 7 and then, less 10, to -3,
    // which every later row carries along. A negative purse is thus allowed while playing, though
    // loading one gives 0. Volume type 0 is music and 1 is effects; any other type, or a skin
    // index outside the list, changes no value but still saves. Skin 3 is bought before it is
    // selected.
    const std::vector<ChangeCase> cases = {
        {"AddCoin", [](PlayerServers& p) { p.AddCoin(7); },
         Profile(-1, -4, 7, 0, 1, 0, "[1,0,0,0,0]")},
        {"SubCoin past zero", [](PlayerServers& p) { p.SubCoin(10); },
         Profile(-1, -4, -3, 0, 1, 0, "[1,0,0,0,0]")},
        {"SetBestScore", [](PlayerServers& p) { p.SetBestScore(55); },
         Profile(-1, -4, -3, 55, 1, 0, "[1,0,0,0,0]")},
        {"SetCtrlMode", [](PlayerServers& p) { p.SetCtrlMode(CtrlMode::Slide); },
         Profile(-1, -4, -3, 55, 0, 0, "[1,0,0,0,0]")},
        {"music off", [](PlayerServers& p) { p.SetMandSVolume(0, -80); },
         Profile(-80, -4, -3, 55, 0, 0, "[1,0,0,0,0]")},
        {"effects off", [](PlayerServers& p) { p.SetMandSVolume(1, -80); },
         Profile(-80, -80, -3, 55, 0, 0, "[1,0,0,0,0]")},
        {"other volume type", [](PlayerServers& p) { p.SetMandSVolume(2, 3); },
         Profile(-80, -80, -3, 55, 0, 0, "[1,0,0,0,0]")},
        {"BuyPropSkin", [](PlayerServers& p) { p.BuyPropSkin(3); },
         Profile(-80, -80, -3, 55, 0, 0, "[1,0,0,1,0]")},
        {"BuyPropSkin past the list", [](PlayerServers& p) { p.BuyPropSkin(5); },
         Profile(-80, -80, -3, 55, 0, 0, "[1,0,0,1,0]")},
        {"BuyPropSkin negative", [](PlayerServers& p) { p.BuyPropSkin(-1); },
         Profile(-80, -80, -3, 55, 0, 0, "[1,0,0,1,0]")},
        {"SetNowSkinIdx", [](PlayerServers& p) { p.SetNowSkinIdx(3); },
         Profile(-80, -80, -3, 55, 0, 3, "[1,0,0,1,0]")},
    };
    PlayerServers& profile = PlayerServers::Init();
    // Gives the profile its list of five entries, without which there would be nothing for
    // BuyPropSkin to mark.
    ShopServers::Init();
    for (const ChangeCase& c : cases) {
        // Overwritten before each change, so a setter that does not save is caught even when the
        // expected text equals that of the row before.
        engine_->GetSettings().SetString(PlayerServers::kSaveKey, "stale");
        c.change(profile);
        EXPECT_EQ(Stored(*engine_), c.saved) << c.what;
    }
    EXPECT_EQ(profile.GetNowCtrlMode(), CtrlMode::Slide);
    EXPECT_EQ(profile.GetMandSVolume(0), -80.0f);
    EXPECT_EQ(profile.GetMandSVolume(1), -80.0f);
    // An unknown volume type reads as 0, an ownership index outside the list as -1.
    EXPECT_EQ(profile.GetMandSVolume(2), 0.0f);
    EXPECT_EQ(profile.GetPropSkinState(3), 1);
    EXPECT_EQ(profile.GetPropSkinState(5), -1);
    EXPECT_EQ(profile.GetPropSkinState(-1), -1);
    EXPECT_TRUE(profile.HasBestScore());
    ASSERT_NE(profile.GetNowSkin(), nullptr);
    EXPECT_EQ(profile.GetNowSkin()->Name, "Pebble");
}

TEST_F(ProfileTest, ThePurseSaturatesInsteadOfWrappingAround) {
    // One below the largest int: the first coin reaches the limit and the second must leave the
    // purse there.
    engine_->GetSettings().SetString(PlayerServers::kSaveKey, R"({"CoinCount":2147483646})");
    PlayerServers& profile = PlayerServers::Init();
    profile.AddCoin(1);
    profile.AddCoin(1);
    EXPECT_EQ(profile.GetCoinCount(), INT_MAX);
    // The three steps go from 2147483647 to 0, then to -2147483647, and the third would pass the
    // smallest int, -2147483648, so it stops there.
    profile.SubCoin(INT_MAX);
    profile.SubCoin(INT_MAX);
    profile.SubCoin(INT_MAX);
    EXPECT_EQ(profile.GetCoinCount(), INT_MIN);
}

TEST_F(ProfileTest, EachUnreadableTextKeepsAKeyOfItsOwnAndTheNewestEightStay) {
    SettingsStore& store = engine_->GetSettings();
    auto load = [&](const std::string& text) {
        store.SetString(PlayerServers::kSaveKey, text);
        // Without the reset, Init would return the profile already in memory and never look at the
        // new text.
        PlayerServers::Reset();
        PlayerServers::Init();
    };
    // Ten different texts for eight places, so the two oldest have to go.
    for (int n = 1; n <= 10; ++n) {
        load("damaged " + std::to_string(n));
        if (n == 2) load("damaged 2");  // a text already kept is not kept twice
    }
    for (int n = 1; n <= kMaxUnreadableProfiles; ++n) {
        // The keys run from oldest to newest. With the first two texts dropped, key 1 holds
        // "damaged 3" and key 8 holds "damaged 10".
        EXPECT_EQ(store.GetString(UnreadableProfileKey(n)), "damaged " + std::to_string(n + 2));
    }
    // The first key has no number; numbering starts with the second.
    EXPECT_EQ(UnreadableProfileKey(1), "PlayerSaveData.unreadable");
    EXPECT_EQ(UnreadableProfileKey(2), "PlayerSaveData.unreadable.2");
    EXPECT_FALSE(store.HasKey(UnreadableProfileKey(kMaxUnreadableProfiles + 1)));
    int dropLines = 0;
    for (const Log::Line& line : Log::TakeCaptured()) {
        dropLines +=
            line.text.find("dropping the oldest, PlayerSaveData.unreadable") != std::string::npos;
    }
    // This is what shows that the repeated text was not kept twice: eleven kept texts would mean
    // three drops, yet would leave the same eight under the keys.
    EXPECT_EQ(dropLines, 2);
}

// A stored profile that is a JSON value of its own instead of a text: read where it can be, kept
// aside whole.
TEST(ProfileNotStoredAsTextTest, IsReadWhereItCanBeAndKeptAside) {
    struct Case {
        const char* what;
        std::string stored;
        // The purse expected after loading. A bare number is not taken for a purse, so it gives 0.
        int coins;
    };
    Log::SetEchoToStderr(false);
    std::string pattern = testing::TempDir() + "data_profile_test.XXXXXX";
    // mkdtemp replaces the six X characters in place, so from here on the string is the path of
    // the new directory.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    for (const Case& c : {Case{"an object", R"({"CoinCount":1051,"BestScore":"high"})", 1051},
                          Case{"a number", "1051", 0}}) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the engine opens it. The stored value is inserted without quotes, which makes it
        // a JSON value instead of a string.
        std::ofstream(pattern + "/settings.json") << R"({"PlayerSaveData":)" + c.stored + "}";
        auto engine = MakeEngine(pattern);
        PlayerServers::Init();
        ShopServers::Init();
        EXPECT_EQ(PlayerServers::Init().GetCoinCount(), c.coins);
        // Saving puts the profile back as ordinary text. The best score "high" is no number and
        // becomes 0.
        EXPECT_EQ(Stored(*engine), Profile(-1, -4, c.coins, 0, 1, 0, "[1,0,0,0,0]"));
        const std::string kept = engine->GetSettings().GetString(PlayerServers::kUnreadableKey);
        // Compared as parsed JSON, because the kept text may differ from the original in blanks or
        // key order.
        EXPECT_EQ(nlohmann::json::parse(kept), nlohmann::json::parse(c.stored));
        ASSERT_TRUE(engine->GetSettings().Flush());
    }
    std::filesystem::remove_all(pattern);
    Log::SetEchoToStderr(true);
}

TEST(ProfileRestartTest, TheProfileSurvivesARestartAndIsReadOnce) {
    Log::SetEchoToStderr(false);
    std::string pattern = testing::TempDir() + "data_profile_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    {
        // The engine ends with this block and nothing is flushed by hand, so the changes have to
        // be on disk by the time it is gone.
        auto engine = MakeEngine(pattern);
        PlayerServers& profile = PlayerServers::Init();
        ShopServers::Init();
        profile.AddCoin(120);
        // Buying only marks the skin as owned. The purse still holds all 120 coins after the
        // restart, although this skin has a price of 100.
        profile.BuyPropSkin(1);
        // Possible only after the purchase: on the next load a selected skin that is not owned
        // would be put back to 0.
        profile.SetNowSkinIdx(1);
        profile.SetCtrlMode(CtrlMode::Slide);
        profile.SetMandSVolume(1, -80);
        profile.SetBestScore(31);
    }
    {
        // A second engine on the same directory stands for the restart, and the profile has to
        // come from what the first one left there.
        auto engine = MakeEngine(pattern);
        PlayerServers& profile = PlayerServers::Init();
        EXPECT_EQ(profile.GetCoinCount(), 120);
        EXPECT_EQ(profile.GetBestScore(), 31);
        EXPECT_EQ(profile.GetNowCtrlMode(), CtrlMode::Slide);
        EXPECT_EQ(profile.GetMandSVolume(1), -80.0f);
        EXPECT_EQ(profile.GetNowSkinIdx(), 1);
        EXPECT_EQ(profile.GetNowSkin()->Name, "Marble");
        // Read once: what the store holds later is not read back.
        engine->GetSettings().SetString(PlayerServers::kSaveKey, kFresh);
        // The text just stored has a purse of 0, so a second read would show here.
        EXPECT_EQ(PlayerServers::Init().GetCoinCount(), 120);
    }
    // Removed only after both engines are gone, so neither can write into the directory again.
    std::filesystem::remove_all(pattern);
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace lava::game
