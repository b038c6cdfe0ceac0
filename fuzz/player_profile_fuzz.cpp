// The stored "PlayerSaveData" text as any settings file may hold it, loaded the way the game does:
// PlayerServers on a headless engine, then the catalogue, which brings the profile into range and
// saves it. The saved text must read back clean with every value in range, a text that could not
// be read in full must be kept aside unchanged, and loading the saved text must change nothing.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/player_data.h"
#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace {

using lava::fuzz::Require;

using lava::game::PlayerData;
using lava::game::PlayerServers;
using lava::game::ShopServers;

std::string Stored(lava::Engine& engine) {
    return engine.GetSettings().GetString(PlayerServers::kSaveKey, "<none>");
}

// Loads whatever the store holds as a fresh start of the game would.
void Load(lava::Engine& engine) {
    ShopServers::Reset(engine.GetResources());
    PlayerServers::Reset(engine.GetSettings());
    engine.GetSettings().DeleteKey(PlayerServers::kUnreadableKey);
    PlayerServers::Init();
    ShopServers::Init();
}

PlayerData CheckSavedInRange(const std::string& saved, int skinCount) {
    const lava::RecordReadResult<PlayerData> read = lava::ReadRecord<PlayerData>(saved);
    Require(read.Clean(), "the saved profile does not read back clean");
    Require(lava::WriteRecord(read.record) == saved, "the saved profile is not in its own form");
    const PlayerData& data = read.record;
    Require(data.CtrlMode == 0 || data.CtrlMode == 1, "control mode out of range");
    Require(data.CoinCount >= 0 && data.BestScore >= 0, "negative purse or record");
    Require(data.MusicVolume != 0 && data.SFXVolume != 0, "a volume of 0 was kept");
    Require(data.PropSkinState.has_value(), "no ownership list after the catalogue");
    const std::vector<int>& owned = *data.PropSkinState;
    Require(int(owned.size()) >= skinCount, "the ownership list is shorter than the catalogue");
    Require(owned[0] == 1, "skin 0 is not owned");
    Require(
        data.NowSkinIdx >= 0 && data.NowSkinIdx < skinCount && owned[size_t(data.NowSkinIdx)] == 1,
        "the worn skin is not an owned skin of the catalogue");
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lava::Engine& engine = lava::fuzz::GameEngine();
    lava::SettingsStore& store = engine.GetSettings();
    const std::string text(reinterpret_cast<const char*>(data), size);
    store.SetString(PlayerServers::kSaveKey, text);
    Load(engine);

    const int skinCount = ShopServers::Init().SkinCount;
    const std::string saved = Stored(engine);
    const PlayerData loaded = CheckSavedInRange(saved, skinCount);

    const lava::RecordReadResult<PlayerData> input = lava::ReadRecord<PlayerData>(text);
    if (input.Clean()) {
        Require(!store.HasKey(PlayerServers::kUnreadableKey), "a clean text was kept aside");
        Require(loaded.CoinCount == std::max(input.record.CoinCount, 0), "the purse changed");
        Require(loaded.BestScore == std::max(input.record.BestScore, 0), "the record changed");
        // Ownership entries stay as stored, whatever their value; skin 0 is owned whatever it says.
        if (input.record.PropSkinState) {
            const std::vector<int>& stored = *input.record.PropSkinState;
            for (size_t i = 1; i < stored.size(); ++i)
                Require((*loaded.PropSkinState)[i] == stored[i],
                        "a stored ownership entry changed");
        }
    } else {
        Require(store.GetString(PlayerServers::kUnreadableKey, "<none>") == text,
                "an unreadable text was not kept aside unchanged");
    }

    // A restart on the saved text finds nothing to repair.
    Load(engine);
    Require(Stored(engine) == saved, "loading the saved profile changed it");
    Require(!store.HasKey(PlayerServers::kUnreadableKey), "the saved profile was kept aside");

    // The purse saturates from whatever was loaded, and the result still saves in range.
    PlayerServers& profile = PlayerServers::Init();
    profile.AddCoin(INT_MAX);
    Require(profile.GetCoinCount() == INT_MAX, "the purse did not saturate");
    CheckSavedInRange(Stored(engine), skinCount);
    return 0;
}
