/*
 * Copies the profile and store values that shape a run into one plain struct, and writes such a
 * struct back. The two functions mirror each other through the same singletons and store keys, so
 * a field added to one needs its counterpart in the other, or a replay begins from a different
 * state.
 */
#include "replay/session_settings.h"

#include <cmath>

#include "data/daily_day.h"
#include "data/game_settings.h"
#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"

namespace lava::replay {
namespace {

using game::CtrlMode;
using game::GameCtrl;
using game::PlayerServers;

// Each skin is one bit of a mask built with `1u << i`, so the count can't pass 32.
constexpr int kMostSkins = 32;

}  // namespace

SessionSettings TakeSessionSettings(Engine& engine) {
    const PlayerServers& profile = PlayerServers::Init();
    SessionSettings s;
    s.ctrlMode = int(profile.GetNowCtrlMode());
    SettingsStore& store = engine.GetSettings();
    s.slideIntroStep = store.GetInt(GameCtrl::IntroKey(CtrlMode::Slide), 0);
    s.tapIntroStep = store.GetInt(GameCtrl::IntroKey(CtrlMode::Button), 0);
    s.bestScore = profile.GetBestScore();
    s.coinCount = profile.GetCoinCount();
    s.skinIndex = profile.GetNowSkinIdx();
    s.ownedSkins = 0;
    // Skin i sets bit i: owning skins 0 and 3 gives 1 + 8 = 9.
    for (int i = 0; i < kMostSkins; ++i)
        if (profile.GetPropSkinState(i) == 1) s.ownedSkins |= 1u << i;
    // The player's chosen speed, which each run takes up when it starts: the time scale itself
    // stands at 1 at home, where a session begins.
    s.gameSpeed = float(game::GameSettings::Init().GameSpeed()) / 100.0f;
    const game::DailySession& daily = game::DailySession::Init();
    s.dailyDay = game::DayNumber(daily.day);
    s.worldDailySeed = daily.worldSeed;
    return s;
}

void PutSessionSettings(Engine& engine, const SessionSettings& s) {
    PlayerServers& profile = PlayerServers::Init();
    game::ShopServers::Init();
    profile.SetCtrlMode(CtrlMode(s.ctrlMode));
    profile.SetBestScore(s.bestScore);
    // AddCoin takes a difference: going from 30 coins to a recorded 100 adds 70.
    profile.AddCoin(s.coinCount - profile.GetCoinCount());
    for (int i = 0; i < kMostSkins; ++i)
        if (s.ownedSkins >> i & 1) profile.BuyPropSkin(i);
    // Only a skin of the catalogue, whatever a hand-made recording claims.
    if (profile.GetPropSkinState(s.skinIndex) == 1) profile.SetNowSkinIdx(s.skinIndex);
    SettingsStore& store = engine.GetSettings();
    store.SetInt(GameCtrl::IntroKey(CtrlMode::Slide), s.slideIntroStep);
    store.SetInt(GameCtrl::IntroKey(CtrlMode::Button), s.tapIntroStep);
    // Back from a factor to a percentage; rounding keeps float error from losing a whole percent.
    game::GameSettings::Init().SetGameSpeed(int(std::lround(s.gameSpeed * 100.0f)));
    game::DailySession& daily = game::DailySession::Init();
    // A number that names no day leaves the session's day as it was.
    if (const auto day = game::DayFromNumber(s.dailyDay)) daily.day = *day;
    daily.worldSeed = s.worldDailySeed;
}

}  // namespace lava::replay
