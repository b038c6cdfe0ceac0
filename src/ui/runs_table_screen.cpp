/*
 * Swaps the home screen and its bar for the table and back, and fills a fixed set of row objects
 * from the kept runs, read anew at each opening. Bind has to come before Wire, which hooks up the
 * buttons and rows Bind found. Rows and runs share an index, so row i shows and replays run i.
 */
#include "ui/runs_table_screen.h"

#include "data/run_table.h"
#include "platform/engine/engine.h"
#include "platform/uikit/button.h"
#include "platform/uikit/ui_text.h"
#include "ui/main_ui_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

// Two lines of whole fields, as one English line would wrap inside a field:
//   "3  1234分  56层" over "连击8  金币12  12-24 每日"
//   "3  1234 pts  56 floors" over "combo 8  coins 12  12-24 daily"
// The date goes without its year, which the table's runs mostly share.
std::string RowText(int place, const TableRow& row) {
    // A ten-character date such as YYYY-12-24 loses its first five characters and shows as 12-24.
    // One of another length is shown whole, so substr never starts past its end.
    std::string text = std::to_string(place) + "  " + std::to_string(row.score) + Tr("row_score") +
                       "  " + std::to_string(row.floors) + Tr("row_floors") + "\n" +
                       Tr("row_combo") + std::to_string(row.bestCombo) + "  " + Tr("row_coins") +
                       std::to_string(row.coins) + "  " +
                       (row.date.size() == 10 ? row.date.substr(5) : row.date);
    if (row.daily) text += Tr("row_daily");
    return text;
}

}  // namespace

void RunsTableScreen::Bind(MainUIMgr& owner, SceneObject& homeScreen, SceneObject& bar) {
    screens = &owner;
    home = &homeScreen;
    homeBar = &bar;
    btn_table = owner.Need<Button>(home, "btn_table");
    btn_close = owner.Need<Button>(&Object(), "btn_close");
    txt_empty = owner.Need<Text>(&Object(), "txt_empty");
    for (int i = 0; i < RunTable::kRows; ++i)
        rows.push_back(owner.Need(&Object(), "rows/row" + std::to_string(i)));
}

void RunsTableScreen::Wire() {
    btn_table->AddClickListener([this] { Open(); });
    btn_close->AddClickListener([this] { Close(); });
    for (size_t i = 0; i < rows.size(); ++i) {
        Button* replay = screens->Need<Button>(rows[i], "btn_replay");
        replay->AddClickListener([this, i] {
            // The table is read again at the click, so the index is checked against the runs kept
            // now. onReplayRun is tested here too, and may therefore be set after the wiring.
            const RunTable table(GetEngine().GetSettings());
            if (i < table.Rows().size() && !table.Rows()[i].recording.empty() && onReplayRun)
                onReplayRun(table.Rows()[i].recording);
        });
    }
}

void RunsTableScreen::Prepare() {
    Object().SetActive(false);
}

void RunsTableScreen::Open() {
    home->SetActive(false);
    homeBar->SetActive(false);
    Object().SetActive(true);
    Fill();
}

void RunsTableScreen::Close() {
    Object().SetActive(false);
    home->SetActive(true);
    homeBar->SetActive(true);
}

void RunsTableScreen::Fill() {
    const RunTable table(GetEngine().GetSettings());
    const std::vector<TableRow>& kept = table.Rows();
    txt_empty->Object().SetActive(kept.empty());
    // Runs over the row objects, not the runs: with three runs, rows 0 to 2 are filled and shown,
    // and the rest are hidden.
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row = rows[i];
        row->SetActive(i < kept.size());
        if (i >= kept.size()) continue;
        screens->Need<Text>(row, "txt")->SetText(RowText(int(i) + 1, kept[i]));
        screens->Need(row, "btn_replay")->SetActive(!kept[i].recording.empty() && onReplayRun);
    }
}

}  // namespace lava::game
