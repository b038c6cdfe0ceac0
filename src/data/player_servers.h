// The one saved player profile: purse, best score, control mode, sound levels and skins. Every
// part of the game reads and changes it here, and every change is written to the settings store
// before the call returns, as one compact JSON text under "PlayerSaveData".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/ctrl_mode.h"
#include "data/player_data.h"

namespace lava {
class SettingsStore;
}

namespace lava::game {

struct SkinData;

class PlayerServers {
  public:
    static constexpr std::string_view kSaveKey = "PlayerSaveData";
    // A stored text that could not be read in full is kept here (or under the next free key, see
    // unreadable_profiles.h), so nothing is lost to the save that follows the load.
    static constexpr std::string_view kUnreadableKey = "PlayerSaveData.unreadable";

    // The one profile, loaded from the settings store on the first call.
    static PlayerServers& Init();
    // Forgets the profile in memory; the next Init loads it from this store, and every change is
    // saved there. RegisterGame gives it the engine's store.
    static void Reset(SettingsStore& store);
    // Forgets the profile in memory; the next Init loads it again from the same store (a test).
    static void Reset();

    int GetCoinCount() const { return Data.CoinCount; }
    void AddCoin(int c);
    // No lower bound: the shop checks the purse before it takes the price.
    void SubCoin(int c);

    int GetBestScore() const { return Data.BestScore; }
    bool HasBestScore() const { return Data.BestScore != 0; }
    void SetBestScore(int s);

    CtrlMode GetNowCtrlMode() const { return static_cast<CtrlMode>(Data.CtrlMode); }
    void SetCtrlMode(CtrlMode ctrlMode);

    // type 0 is the music level, type 1 the effects level, in decibels.
    void SetMandSVolume(int type, int v);
    float GetMandSVolume(int type) const;

    // 1 owned; any other stored value (0, or whatever a stored file holds) not; -1 past the list.
    int GetPropSkinState(int i) const;
    // Brings the ownership list to at least num entries with skin 0 owned. The catalogue calls it
    // once with its skin count, which is also when a loaded profile is brought into range.
    void SetPropSkinState(int num);
    void BuyPropSkin(int i);
    // Takes the price from the purse and marks skin i owned in one save, so a purchase is never
    // stored half done. The shop checks the purse first.
    void BuyPropSkinWithCoins(int i, int price);

    int GetNowSkinIdx() const { return Data.NowSkinIdx; }
    void SetNowSkinIdx(int i);
    // The equipped skin of the catalogue; creates the catalogue on first use.
    const SkinData* GetNowSkin() const;

    // How many times the profile has been written since it was loaded.
    int SaveCount() const { return saves; }

  private:
    explicit PlayerServers(SettingsStore& store) : store_(store) {}
    void InitPlayerData();
    void MarkOwned(int i);
    void Save();

    static std::unique_ptr<PlayerServers> init;
    static SettingsStore* nextStore;
    SettingsStore& store_;
    PlayerData Data;
    int saves = 0;
    // The text of the last save: a profile is saved on every coin, and each save writes over it.
    std::string saveText;
};

}  // namespace lava::game
