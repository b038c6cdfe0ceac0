// The skin catalogue: the five skins with their prices, colours and loaded content, lookups by
// index, and what building it does to the saved profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "data/skin_data.h"
#include "platform/anim/anim_clip.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "session/register_game.h"

namespace lava::game {
namespace {

// Compares the skin catalogue with a table of expected skins and checks that its animation sets
// are complete and interchangeable. Each test gets a new engine with the game registered. The
// first call of ShopServers::Init builds the catalogue and also saves the profile, so a test that
// needs a certain stored text puts it in the settings before that call. Skins are then read by
// index, and the same index is what the profile stores for the equipped skin.
class CatalogueTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        engine_ = std::make_unique<Engine>(EngineConfig{});
        session::RegisterGame(*engine_);
    }
    // The echo setting is global to the log, so it is turned back on for the tests that run after
    // this one.
    void TearDown() override { Log::SetEchoToStderr(true); }

    // The fallback text tells a missing key apart from a stored empty text.
    std::string Stored() const {
        return engine_->GetSettings().GetString(PlayerServers::kSaveKey, "<none>");
    }

    std::unique_ptr<Engine> engine_;
};

struct SkinRow {
    const char* folder;
    const char* name;
    int price;
    Rgba colour;
};

TEST_F(CatalogueTest, FiveSkinsInOrderWithTheirContentLoaded) {
    // The order is part of what is checked: saved profiles name a skin by its index and list
    // ownership in the same order, so moving a row would give players another skin.
    const std::vector<SkinRow> rows = {
        {"hopper", "Hopper", 0, {1, 1, 1, 1}},
        {"marble", "Marble", 100, Rgba::Hex(0xF4DBBA)},
        {"sprout", "Sprout", 200, Rgba::Hex(0xF4E05C)},
        {"pebble", "Pebble", 500, Rgba::Hex(0xFDC8CC)},
        {"comet", "Comet", 500, Rgba::Hex(0x02B0FE)},
    };
    const ShopServers& shop = ShopServers::Init();
    EXPECT_EQ(&shop, &ShopServers::Init());
    // This must stop the test, because the loop uses the catalogue's count to index the rows.
    ASSERT_EQ(shop.SkinCount, static_cast<int>(rows.size()));
    for (int i = 0; i < shop.SkinCount; ++i) {
        const SkinRow& row = rows[static_cast<size_t>(i)];
        // Every path derives from the folder name. For marble the icon is
        // PlayerSkin/marble/img/marble, the coin PlayerSkin/marble/img/item/marble_coin and the
        // pickup set PlayerSkin/marble/anim/item/marble_item.
        const std::string folder = std::string("PlayerSkin/") + row.folder;
        const SkinData* skin = shop.GetSkinData(i);
        ASSERT_NE(skin, nullptr) << i;
        EXPECT_EQ(skin->Name, row.name);
        EXPECT_EQ(skin->Price, row.price);
        EXPECT_NEAR(skin->EffColor.r, row.colour.r, 1e-6) << row.name;
        EXPECT_NEAR(skin->EffColor.g, row.colour.g, 1e-6) << row.name;
        EXPECT_NEAR(skin->EffColor.b, row.colour.b, 1e-6) << row.name;
        // Alpha is exactly one on every skin, also where the expected colour comes from a
        // six-digit hex value.
        EXPECT_EQ(skin->EffColor.a, 1.0f);

        EXPECT_TRUE(skin->ShopIcon) << row.name;
        EXPECT_EQ(skin->ShopIcon.path, folder + "/img/" + row.folder);
        EXPECT_TRUE(skin->ShopAirIcon) << row.name;
        EXPECT_EQ(skin->ShopAirIcon.path, folder + "/img/" + row.folder + "_air");
        EXPECT_TRUE(skin->CoinSpr) << row.name;
        EXPECT_EQ(skin->CoinSpr.path, folder + "/img/item/" + row.folder + "_coin");

        ASSERT_NE(skin->PlayerAnim, nullptr) << row.name;
        EXPECT_EQ(skin->PlayerAnim->path, folder + "/anim/" + row.folder);
        ASSERT_NE(skin->DUItemAnim, nullptr) << row.name;
        EXPECT_EQ(skin->DUItemAnim->path, folder + "/anim/item/" + row.folder + "_item");
    }
}

// Each character set replaces the same clips, each pickup set likewise, so switching skins never
// leaves a state on the template's look; every frame of every clip has its picture.
TEST_F(CatalogueTest, OverrideSetsCoverTheSameClipsWithTheSkinsOwnPictures) {
    const ShopServers& shop = ShopServers::Init();
    // Names come in the container's own order and the lists are compared element by element, so
    // both the names and their order have to agree.
    auto clipNames = [](const AnimOverrides& set) {
        std::vector<std::string> names;
        for (const auto& [name, clip] : set.clips) names.push_back(name);
        return names;
    };
    const std::vector<std::string> playerClips = clipNames(*shop.GetSkinData(0)->PlayerAnim);
    const std::vector<std::string> itemClips = clipNames(*shop.GetSkinData(0)->DUItemAnim);
    // Skin 0 is the reference for all the others. Were its sets empty, equally empty sets
    // elsewhere would pass.
    EXPECT_FALSE(playerClips.empty());
    EXPECT_FALSE(itemClips.empty());
    for (int i = 0; i < shop.SkinCount; ++i) {
        const SkinData& skin = *shop.GetSkinData(i);
        EXPECT_EQ(clipNames(*skin.PlayerAnim), playerClips) << skin.Name;
        EXPECT_EQ(clipNames(*skin.DUItemAnim), itemClips) << skin.Name;
        for (const AnimOverrides* set : {skin.PlayerAnim.get(), skin.DUItemAnim.get()}) {
            for (const auto& [name, clip] : set->clips) {
                ASSERT_NE(clip, nullptr) << skin.Name << " " << name;
                // Without this, a clip with no sprite tracks would skip the picture loop and pass
                // unnoticed.
                ASSERT_FALSE(clip->sprites.empty()) << skin.Name << " " << name;
                for (const FrameTrack& track : clip->sprites) {
                    for (const FrameKey& frame : track.frames) {
                        EXPECT_NE(frame.picture, nullptr) << skin.Name << " " << name;
                    }
                }
            }
        }
    }
}

// A state whose clip a set does not replace would show the first skin's look on every skin.
TEST_F(CatalogueTest, OverrideSetsReplaceTheClipOfEveryStateTheirMachineUses) {
    const ShopServers& shop = ShopServers::Init();
    const auto player = engine_->GetResources().Load<AnimMachine>("Anim/Player");
    const auto item = engine_->GetResources().Load<AnimMachine>("Anim/DashItem");
    ASSERT_TRUE(player && item);
    for (int i = 0; i < shop.SkinCount; ++i) {
        const SkinData& skin = *shop.GetSkinData(i);
        // A set is searched by the clip name the state refers to, not by the name of the state.
        for (const AnimState& state : player->states) {
            EXPECT_TRUE(skin.PlayerAnim->clips.contains(state.clip))
                << skin.Name << " " << state.clip;
        }
        for (const AnimState& state : item->states) {
            EXPECT_TRUE(skin.DUItemAnim->clips.contains(state.clip))
                << skin.Name << " " << state.clip;
        }
    }
}

TEST_F(CatalogueTest, LookupsOutsideTheCatalogueGiveNoSkin) {
    const ShopServers& shop = ShopServers::Init();
    // Valid indices run from 0 to 4, so this tries both sides, including the nearest wrong values
    // -1 and 5. The check of index 4 below guards the upper bound from being one too low.
    for (int i : {-5, -1, 5, 6}) EXPECT_EQ(shop.GetSkinData(i), nullptr) << i;
    ASSERT_NE(shop.GetSkinData(4), nullptr);
    EXPECT_EQ(shop.GetSkinData(4)->Name, "Comet");
}

TEST_F(CatalogueTest, BuildingAlwaysSavesAndGivesANewSkinItsNotOwnedEntry) {
    // Saved before the fifth skin existed, with a key this version no longer knows.
    engine_->GetSettings().SetString(PlayerServers::kSaveKey,
                                     R"({"CoinCount":8,"PropSkinState":[1,0,1,1],"Old":true})");
    ShopServers::Init();
    // The purse of 8 and the four ownership entries are kept, a fifth entry of 0 is added, the
    // unknown key is dropped and absent fields get their defaults.
    EXPECT_EQ(Stored(),
              R"({"MusicVolume":-1,"SFXVolume":-4,"CoinCount":8,"BestScore":0,"CtrlMode":1,)"
              R"("NowSkinIdx":0,"PropSkinState":[1,0,1,1,0]})");
}

TEST_F(CatalogueTest, TheEquippedSkinComesFromTheCatalogue) {
    // The fifth ownership entry has to be 1, since a selected skin that is not owned is put back
    // to skin 0.
    engine_->GetSettings().SetString(PlayerServers::kSaveKey,
                                     R"({"NowSkinIdx":4,"PropSkinState":[1,0,0,0,1]})");
    const SkinData* skin = PlayerServers::Init().GetNowSkin();
    ASSERT_NE(skin, nullptr);
    // Compares addresses: the profile hands out the catalogue's own object, not an equal copy.
    EXPECT_EQ(skin, ShopServers::Init().GetSkinData(4));
}

}  // namespace
}  // namespace lava::game
