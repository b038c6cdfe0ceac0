// The screen manager's side of daily runs, the table of the best runs and the ghost's switch: the
// daily button and the day's best at home and after a daily run, the table opened from home, and
// the switch on the pause screen.
#include <string>

#include "data/daily_best.h"
#include "data/daily_day.h"
#include "data/ghost_setting.h"
#include "data/run_table.h"
#include "gameplay/game_ctrl.h"
#include "platform/core/engine.h"
#include "platform/uikit/button.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui_text.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

std::string DailyBestText(int best) {
    return Tr("daily_best") + " " + std::to_string(best);
}

// Two lines of whole fields, as one English line would wrap inside a field:
//   "3  1234分  56层" over "连击8  金币12  12-24 每日"
//   "3  1234 pts  56 floors" over "combo 8  coins 12  12-24 daily"
// The date goes without its year, which the table's runs mostly share.
std::string RowText(int place, const TableRow& row) {
    std::string text = std::to_string(place) + "  " + std::to_string(row.score) + Tr("row_score") +
                       "  " + std::to_string(row.floors) + Tr("row_floors") + "\n" +
                       Tr("row_combo") + std::to_string(row.bestCombo) + "  " + Tr("row_coins") +
                       std::to_string(row.coins) + "  " +
                       (row.date.size() == 10 ? row.date.substr(5) : row.date);
    if (row.daily) text += Tr("row_daily");
    return text;
}

}  // namespace

void MainUIMgr::BindRuns() {
    btn_daily = Need<Button>(mainMeun, "btn_daily");
    txt_dailyBest = Need<Text>(mainMeun, "btn_daily/txt_dailyBest");
    btn_table = Need<Button>(mainMeun, "btn_table");
    txt_dailyOver = Need<Text>(gameOverMeun, "txt_daily");
    tog_ghost = Need<Toggle>(pauseMeun, "ghost/tog_ghost");
    SceneObject* front = mainMeun->Parent();
    tableMeun = Need(front, "TableMeun");
    btn_closeTable = Need<Button>(tableMeun, "btn_close");
    txt_tableEmpty = Need<Text>(tableMeun, "txt_empty");
    for (int i = 0; i < RunTable::kRows; ++i)
        tableRows.push_back(Need(tableMeun, "rows/row" + std::to_string(i)));
}

void MainUIMgr::WireRuns() {
    btn_daily->AddClickListener([this] { StartDailyRun(); });
    btn_table->AddClickListener([this] { OnOpenTable(); });
    btn_closeTable->AddClickListener([this] { OnCloseTable(); });
    tog_ghost->AddValueChangedListener(
        [this](bool on) { SetGhostShown(GetEngine().GetSettings(), on); });
    for (size_t i = 0; i < tableRows.size(); ++i) {
        Button* replay = Need<Button>(tableRows[i], "btn_replay");
        replay->AddClickListener([this, i] {
            const RunTable table(GetEngine().GetSettings());
            if (i < table.Rows().size() && !table.Rows()[i].recording.empty() && onReplayRun)
                onReplayRun(table.Rows()[i].recording);
        });
    }
}

// Before the first frame, after the home screen is set up: a daily run asked for on the command
// line starts here, as if its button had been pressed.
void MainUIMgr::PrepareRuns() {
    tableMeun->SetActive(false);
    txt_dailyOver->Object().SetActive(false);
    tog_ghost->SetIsOnWithoutNotify(GhostShown(GetEngine().GetSettings()));
    ShowDailyBest();
    DailySession& daily = DailySession::Init();
    if (daily.startAtOnce) {
        daily.startAtOnce = false;
        StartDailyRun();
    }
}

// Every player of the day climbs the same shaft: the shared generator starts the run from the
// day's seed. What the run draws after that depends on its jumps alone.
void MainUIMgr::StartDailyRun() {
    GetEngine().GetRandom().Seed(DailySeed(DailySession::Init().day));
    StartRun(true);
}

// The day's best at home and on the game-over screen of a daily run.
void MainUIMgr::ShowDailyBest() {
    const std::string best =
        DailyBestText(DailyBest(GetEngine().GetSettings(), DailySession::Init().day));
    txt_dailyBest->SetText(best);
    txt_dailyOver->SetText(Tr("daily") + "  " + best);
}

void MainUIMgr::ShowDailyOver() {
    const GameCtrl& game = *GameCtrl::Instance;
    txt_dailyOver->Object().SetActive(game.dailyRun);
    if (!game.dailyRun) return;
    OfferDailyScore(GetEngine().GetSettings(), DailySession::Init().day, game.playerScroe);
    ShowDailyBest();
}

void MainUIMgr::OnOpenTable() {
    mainMeun->SetActive(false);
    settingMeun->SetActive(false);
    tableMeun->SetActive(true);
    FillTable();
}

void MainUIMgr::OnCloseTable() {
    tableMeun->SetActive(false);
    mainMeun->SetActive(true);
    settingMeun->SetActive(true);
}

void MainUIMgr::FillTable() {
    const RunTable table(GetEngine().GetSettings());
    const std::vector<TableRow>& rows = table.Rows();
    txt_tableEmpty->Object().SetActive(rows.empty());
    for (size_t i = 0; i < tableRows.size(); ++i) {
        SceneObject* row = tableRows[i];
        row->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        Need<Text>(row, "txt")->SetText(RowText(int(i) + 1, rows[i]));
        Need(row, "btn_replay")->SetActive(!rows[i].recording.empty() && onReplayRun);
    }
}

}  // namespace lava::game
