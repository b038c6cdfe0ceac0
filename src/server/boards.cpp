/*
 * Turns ranks into full board rows: the index supplies the ordered keys and the database the name
 * and details of each run. PlayerRows finds the player's own key, asks the index for its rank and
 * hands the window around it to BoardPage, which does the bounding and the reading.
 */
#include "server/boards.h"

#include <algorithm>

#include "server/board_index.h"
#include "server/player_names.h"
#include "server/store.h"

namespace lava::server {
namespace {

// A row of the board by its run: a look-up by key each, however deep the page.
constexpr const char* kRow =
    "SELECT p.name, r.floors, r.best_combo, r.coins FROM runs r JOIN players p ON p.id = "
    "r.player_id WHERE r.id = ?";

}  // namespace

std::vector<BoardRow> BoardPage(const Store& store, BoardIndex& index, const std::string& board,
                                int64_t from, int count) {
    from = std::max<int64_t>(from, 1);
    count = std::clamp(count, 0, kMaxBoardRows);
    std::vector<BoardRow> rows;
    Database& db = store.Db();
    int64_t rank = from;
    for (const BoardKey& key : index.From(board, from, count)) {
        Query row = db.Query(kRow);
        row.Bind(key.run);
        if (row.Step())
            rows.push_back({rank, row.Text(0), int(key.score), int(row.Int(1)), int(row.Int(2)),
                            int(row.Int(3)), key.run});
        // The rank moves on even when a run gave no row, so the rows after it keep their true
        // places.
        ++rank;
    }
    return rows;
}

std::optional<std::vector<BoardRow>> PlayerRows(const Store& store, BoardIndex& index,
                                                const std::string& board, int64_t playerId,
                                                int around) {
    BoardKey key;
    {
        Query entry = store.Db().Query(
            "SELECT score, run_id FROM board_entries WHERE board = ? AND player_id = ?");
        entry.Bind(board).Bind(playerId);
        if (!entry.Step()) return std::nullopt;
        key = {entry.Int(0), entry.Int(1)};
    }
    const int64_t rank = index.Rank(board, key);
    around = std::clamp(around, 0, kMaxBoardRows / 2);
    // Near the top the window is cut on the upper side only: rank 3 with 5 around starts at 1 and
    // asks for 3 + 5 - 1 + 1 = 8 rows, while rank 20 starts at 15 and asks for 11.
    const int64_t from = std::max<int64_t>(rank - around, 1);
    return BoardPage(store, index, board, from, int(rank + around - from + 1));
}

std::optional<int64_t> PlayerIdOfName(const Store& store, const std::string& name) {
    // The look-up uses the key CheckName derives, not the name as typed. A name that breaks the
    // rules gives nothing, just as an unknown one does.
    const NameCheck check = CheckName(name);
    if (!check.error.empty()) return std::nullopt;
    Query find = store.Db().Query("SELECT id FROM players WHERE name_key = ?");
    find.Bind(check.key);
    if (!find.Step()) return std::nullopt;
    return find.Int(0);
}

}  // namespace lava::server
