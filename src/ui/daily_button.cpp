#include "ui/daily_button.h"

#include <string>

#include "data/daily_best.h"
#include "data/daily_day.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/uikit/button.h"
#include "platform/uikit/ui_text.h"
#include "ui/main_ui_mgr.h"
#include "ui/texts.h"

namespace lava::game {

void DailyButton::Bind(MainUIMgr& owner, Button& pressed, SceneObject& gameOver) {
    screens = &owner;
    button = &pressed;
    txt_dailyBest = owner.Need<Text>(&Object(), "txt_dailyBest");
    txt_dailyOver = owner.Need<Text>(&gameOver, "txt_daily");
}

void DailyButton::Wire() {
    button->AddClickListener([this] { Start(); });
}

void DailyButton::Prepare() {
    txt_dailyOver->Object().SetActive(false);
    ShowBest();
    DailySession& daily = DailySession::Init();
    if (daily.startAtOnce) {
        daily.startAtOnce = false;
        Start();
    }
}

// The shared generator starts the run from the day's seed, or from the world daily seed a boards
// server gave (the session seeds the fresh world it makes for the run so); what the run draws after
// that depends on its jumps alone.
void DailyButton::Start() {
    if (screens->onRunAsked) return screens->onRunAsked(true);
    const DailySession& daily = DailySession::Init();
    GetEngine().GetRandom().Seed(daily.worldSeed.value_or(DailySeed(daily.day)));
    screens->StartRun(true);
}

void DailyButton::ShowBest() {
    const std::string best =
        Tr("daily_best") + " " +
        std::to_string(DailyBest(GetEngine().GetSettings(), DailySession::Init().day));
    txt_dailyBest->SetText(best);
    txt_dailyOver->SetText(Tr("daily") + "  " + best);
}

void DailyButton::ShowRunOver() {
    const GameCtrl& game = *GameCtrl::Instance;
    txt_dailyOver->Object().SetActive(game.dailyRun);
    if (!game.dailyRun) return;
    OfferDailyScore(GetEngine().GetSettings(), DailySession::Init().day, game.playerScroe);
    ShowBest();
}

}  // namespace lava::game
