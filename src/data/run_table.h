// The table of the ten best runs, best first, kept in the settings store under a key of its own
// as one line a row. A row names the file its run's recording is kept in, when it is kept: a
// plain name in the table's folder. A line that cannot be read is left out of the table and kept
// under a key of its own.
#pragma once

#include <string>
#include <vector>

namespace lava {
class SettingsStore;
}

namespace lava::game {

struct TableRow {
    int score = 0;
    int floors = 0;
    int bestCombo = 0;
    int coins = 0;
    std::string date;  // YYYY-MM-DD, the session's day
    bool daily = false;
    std::string recording;  // a file name in the data folder's table folder; empty: not kept

    bool operator==(const TableRow&) const = default;
};

class RunTable {
  public:
    static constexpr int kRows = 10;
    static constexpr const char* kKey = "RunTable";
    // Where lines of the table that cannot be read are kept when the table is next saved.
    static constexpr const char* kUnreadableKey = "RunTable.unreadable";

    explicit RunTable(SettingsStore& store);

    const std::vector<TableRow>& Rows() const { return rows_; }
    // Whether a run of this score would make the table.
    bool Takes(int score) const;
    // Places the row below every row of the same score or more and saves the table. Answers the
    // rows that are not in the table now: the one pushed out, or the row itself when it did not
    // make it, so their recordings can go.
    std::vector<TableRow> Offer(const TableRow& row);

  private:
    void Save();

    SettingsStore& store_;
    std::vector<TableRow> rows_;
    std::string unreadable_;  // the lines left out, one a line
};

}  // namespace lava::game
