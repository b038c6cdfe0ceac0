#include "server/boards.h"

#include <algorithm>

#include "server/board_index.h"
#include "server/player_names.h"
#include "server/store.h"

namespace lava::server {
namespace {

// From the entry at a rank onwards, found by its key: the index walks to it, not past every row
// before it as an OFFSET would.
constexpr const char* kPage =
    "SELECT p.name, b.score, r.floors, r.best_combo, r.coins, b.run_id FROM board_entries b "
    "JOIN players p ON p.id = b.player_id JOIN runs r ON r.id = b.run_id "
    "WHERE b.board = ? AND (b.score < ? OR (b.score = ? AND b.run_id >= ?)) "
    "ORDER BY b.score DESC, b.run_id LIMIT ?";

}  // namespace

std::vector<BoardRow> BoardPage(const Store& store, BoardIndex& index, const std::string& board,
                                int64_t from, int count) {
    from = std::max<int64_t>(from, 1);
    count = std::clamp(count, 0, kMaxBoardRows);
    std::vector<BoardRow> rows;
    const std::optional<BoardKey> first = index.At(board, from);
    if (!first || count == 0) return rows;
    Query page = store.Db().Query(kPage);
    page.Bind(board).Bind(first->score).Bind(first->score).Bind(first->run).Bind(int64_t(count));
    for (int64_t rank = from; page.Step(); ++rank)
        rows.push_back({rank, page.Text(0), int(page.Int(1)), int(page.Int(2)), int(page.Int(3)),
                        int(page.Int(4)), page.Int(5)});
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
    const int64_t from = std::max<int64_t>(rank - around, 1);
    return BoardPage(store, index, board, from, int(rank + around - from + 1));
}

std::optional<int64_t> PlayerIdOfName(const Store& store, const std::string& name) {
    const NameCheck check = CheckName(name);
    if (!check.error.empty()) return std::nullopt;
    Query find = store.Db().Query("SELECT id FROM players WHERE name_key = ?");
    find.Bind(check.key);
    if (!find.Step()) return std::nullopt;
    return find.Int(0);
}

}  // namespace lava::server
