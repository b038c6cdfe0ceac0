#include "data/player_servers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "data/shop_servers.h"
#include "data/unreadable_profiles.h"
#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace lava::game {

std::unique_ptr<PlayerServers> PlayerServers::init;
SettingsStore* PlayerServers::nextStore = nullptr;

namespace {

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The ownership list of a text whose list could not be read as a whole: entries that say owned
// stay owned, anything unreadable counts as not owned.
NullableList SalvageOwnership(std::string_view text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    const auto found = parsed.find("PropSkinState");
    if (found == parsed.end() || !found->is_array()) return std::nullopt;
    std::vector<int> entries;
    for (const nlohmann::json& entry : *found) {
        entries.push_back(entry.is_number_integer() && entry.get<int64_t>() == 1 ? 1 : 0);
    }
    return entries;
}

// The level the game writes for a mixer turned off; on is -1 for the music and -4 for the effects.
constexpr int kOffDecibels = -80;

// A value the game never writes, brought into range: said once, so a damaged profile is told.
void Repaired(std::string_view field, int from, int to) {
    Log::Warning("The saved profile's " + std::string(field) + " of " + std::to_string(from) +
                 " is no value the game writes: it plays with " + std::to_string(to));
}

bool IsBoundCtrlMode(int mode) {
    return mode == static_cast<int>(CtrlMode::Slide) || mode == static_cast<int>(CtrlMode::Button);
}

}  // namespace

PlayerServers& PlayerServers::Init() {
    if (!init) {
        if (!nextStore) {
            Log::Error("The profile was used before RegisterGame gave it a settings store");
            std::abort();
        }
        init.reset(new PlayerServers(*nextStore));
        init->InitPlayerData();
    }
    return *init;
}

void PlayerServers::Reset(SettingsStore& store) {
    nextStore = &store;
    init.reset();
}

void PlayerServers::Reset() {
    init.reset();
}

void PlayerServers::InitPlayerData() {
    SettingsStore& store = store_;
    // A profile stored as a JSON value instead of its text (an object, a number) is no profile
    // this game wrote: read what can be read from it, and keep it like any unreadable text.
    const std::optional<std::string> notText = store.GetNonStringJson(kSaveKey);
    if (notText || store.HasKey(kSaveKey)) {
        const std::string text = notText ? *notText : store.GetString(kSaveKey);
        Log::Info(text);
        RecordReadResult<PlayerData> read = ReadRecord<PlayerData>(text);
        Data = std::move(read.record);
        if (notText || !read.Clean()) {
            // The save after the load would replace the text for good: keep it where a later
            // version or a person can still get at it.
            const std::string keptAs = KeepUnreadableProfile(store, text);
            std::string why = notText ? "stored as a JSON value, not as its text" : "";
            for (const RecordProblem& problem : read.problems) {
                if (!why.empty()) why += "; ";
                why += problem.field.empty() ? problem.what : problem.field + ": " + problem.what;
                if (problem.field == "PropSkinState") Data.PropSkinState = SalvageOwnership(text);
            }
            Log::Error("The saved profile could not be read in full (" + why + "); kept as " +
                       keptAs);
        }
    }
    if (Data.SFXVolume == 0) Data.SFXVolume = -4;
    if (Data.MusicVolume == 0) Data.MusicVolume = -1;
    // Without a bound control mode no jump could be asked for; a negative purse or record is
    // no value the game writes. Brought into range here, written with the catalogue's save.
    if (!IsBoundCtrlMode(Data.CtrlMode)) {
        Repaired("CtrlMode", Data.CtrlMode, static_cast<int>(CtrlMode::Button));
        Data.CtrlMode = static_cast<int>(CtrlMode::Button);
    }
    for (int* value : {&Data.CoinCount, &Data.BestScore}) {
        if (*value >= 0) continue;
        Repaired(value == &Data.CoinCount ? "CoinCount" : "BestScore", *value, 0);
        *value = 0;
    }
    // The settings' toggles read a level as on or off and write the game's own level back.
    for (const auto& [field, level, on] : {std::tuple{"MusicVolume", &Data.MusicVolume, -1},
                                           std::tuple{"SFXVolume", &Data.SFXVolume, -4}}) {
        if (*level >= kOffDecibels && *level <= 0) continue;
        const int to = *level > 0 ? on : kOffDecibels;
        Repaired(field, *level, to);
        *level = to;
    }
}

void PlayerServers::Save() {
    WriteRecord(Data, saveText);
    store_.SetString(kSaveKey, saveText);
    ++saves;
}

void PlayerServers::AddCoin(int c) {
    Data.CoinCount = ClampToInt(int64_t{Data.CoinCount} + c);
    Save();
}

void PlayerServers::SubCoin(int c) {
    Data.CoinCount = ClampToInt(int64_t{Data.CoinCount} - c);
    Save();
}

void PlayerServers::SetBestScore(int s) {
    Data.BestScore = s;
    Save();
}

void PlayerServers::SetCtrlMode(CtrlMode ctrlMode) {
    Data.CtrlMode = static_cast<int>(ctrlMode);
    Save();
}

void PlayerServers::SetMandSVolume(int type, int v) {
    if (type == 0) Data.MusicVolume = v;
    if (type == 1) Data.SFXVolume = v;
    Save();
}

float PlayerServers::GetMandSVolume(int type) const {
    if (type == 0) return static_cast<float>(Data.MusicVolume);
    if (type == 1) return static_cast<float>(Data.SFXVolume);
    return 0;
}

int PlayerServers::GetPropSkinState(int i) const {
    if (!Data.PropSkinState || i < 0 || i >= static_cast<int>(Data.PropSkinState->size())) {
        return -1;
    }
    return (*Data.PropSkinState)[static_cast<size_t>(i)];
}

void PlayerServers::SetPropSkinState(int num) {
    if (!Data.PropSkinState) Data.PropSkinState.emplace();
    std::vector<int>& owned = *Data.PropSkinState;
    // Entries stay as stored, whatever their value: only 1 counts as owned.
    while (static_cast<int>(owned.size()) < num) owned.push_back(0);
    if (owned.empty()) owned.push_back(1);
    owned[0] = 1;
    // Now the catalogue's size is known: a skin that is not in it or not owned cannot be worn.
    if (Data.NowSkinIdx < 0 || Data.NowSkinIdx >= num || GetPropSkinState(Data.NowSkinIdx) != 1) {
        Repaired("NowSkinIdx", Data.NowSkinIdx, 0);
        Data.NowSkinIdx = 0;
    }
    Save();
}

void PlayerServers::BuyPropSkin(int i) {
    MarkOwned(i);
    Save();
}

void PlayerServers::BuyPropSkinWithCoins(int i, int price) {
    Data.CoinCount = ClampToInt(int64_t{Data.CoinCount} - price);
    MarkOwned(i);
    Save();
}

void PlayerServers::MarkOwned(int i) {
    if (Data.PropSkinState && i >= 0 && i < static_cast<int>(Data.PropSkinState->size())) {
        (*Data.PropSkinState)[static_cast<size_t>(i)] = 1;
    }
}

void PlayerServers::SetNowSkinIdx(int i) {
    Data.NowSkinIdx = i;
    Save();
}

const SkinData* PlayerServers::GetNowSkin() const {
    return ShopServers::Init().GetSkinData(Data.NowSkinIdx);
}

}  // namespace lava::game
