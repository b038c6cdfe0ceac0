/*
 * Turns the best-runs table into text and back. The constructor parses the stored text a line at a
 * time, sets aside lines that fail and sorts the rest; Offer puts a row in its place, trims the
 * table to its limit and saves it whole. The rows stay sorted from construction on, and both Takes
 * and Offer depend on that.
 */
#include "data/run_table.h"

#include <algorithm>
#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace lava::game {
namespace {

constexpr char kNoRecording = '-';

// The recording goes last, and an empty one is written as the dash: ReadLine needs seven words, so
// a missing one would make the line unreadable.
std::string LineOf(const TableRow& r) {
    std::ostringstream line;
    line << r.score << ' ' << r.floors << ' ' << r.bestCombo << ' ' << r.coins << ' ' << r.date
         << ' ' << (r.daily ? 1 : 0) << ' '
         << (r.recording.empty() ? std::string(1, kNoRecording) : r.recording);
    return line.str();
}

// A damaged line is left out rather than shown wrong.
bool ReadLine(const std::string& text, TableRow& r) {
    std::istringstream line(text);
    int daily = 0;
    if (!(line >> r.score >> r.floors >> r.bestCombo >> r.coins >> r.date >> daily >> r.recording))
        return false;
    r.daily = daily == 1;
    if (r.recording == std::string(1, kNoRecording)) r.recording.clear();
    // A file of the table's own folder, never a way out of it.
    const bool plainName = r.recording != "." && r.recording != ".." &&
                           r.recording.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    return r.score >= 0 && plainName;
}

// Strictly greater, so equal scores count as ties: the stable sort keeps their stored order, and
// upper_bound puts a new row after them. Offering 70 to 90, 70, 70, 50 lands at index 3.
bool Better(const TableRow& a, const TableRow& b) {
    return a.score > b.score;
}

}  // namespace

RunTable::RunTable(SettingsStore& store) : store_(store) {
    std::istringstream text(store.GetString(kKey));
    std::string line;
    while (std::getline(text, line) && int(rows_.size()) < kRows) {
        TableRow row;
        if (ReadLine(line, row))
            rows_.push_back(std::move(row));
        else if (!line.empty())
            unreadable_ += line + "\n";
    }
    std::stable_sort(rows_.begin(), rows_.end(), Better);
}

bool RunTable::Takes(int score) const {
    // The last row is looked at only when the table is full, so never on an empty one. With ten
    // rows ending in 40, a score of 40 is refused and 41 taken.
    return score > 0 && (int(rows_.size()) < kRows || score > rows_.back().score);
}

std::vector<TableRow> RunTable::Offer(const TableRow& row) {
    if (!Takes(row.score)) return {row};
    rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), row, Better), row);
    std::vector<TableRow> dropped;
    while (int(rows_.size()) > kRows) {
        dropped.push_back(rows_.back());
        rows_.pop_back();
    }
    Save();
    return dropped;
}

void RunTable::Save() {
    // A line left out is still the player's: the save would lose it, so it goes aside first.
    if (!unreadable_.empty()) {
        const std::string kept = store_.GetString(kUnreadableKey);
        // Lines already kept in the same form are not appended again.
        if (kept.find(unreadable_) == std::string::npos)
            store_.SetString(kUnreadableKey, kept + unreadable_);
        Log::Warning("The table of the best runs held lines that cannot be read; kept under " +
                     std::string(kUnreadableKey) + ": " + unreadable_.substr(0, 80));
        unreadable_.clear();
    }
    std::string text;
    for (const TableRow& row : rows_) text += LineOf(row) + "\n";
    store_.SetString(kKey, text);
}

}  // namespace lava::game
