// The boards: each ranks every player's best verified run, the highest score first and, between
// equal scores, the run verified from the earlier submission. "all-time" takes every run, and
// "daily/YYYY-MM-DD" the world daily runs of that day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lava::server {

class BoardIndex;
class Store;

inline constexpr int kMaxBoardRows = 100;

struct BoardRow {
    int64_t rank = 0;
    std::string name;
    int score = 0;
    int floors = 0;
    int bestCombo = 0;
    int coins = 0;
    int64_t run = 0;
};

// Rows from the rank `from` (1 is the top), at most `count` of them.
std::vector<BoardRow> BoardPage(const Store& store, BoardIndex& index, const std::string& board,
                                int64_t from, int count);

// The player's row and up to `around` rows on each side of it; nothing when the player is not
// on the board.
std::optional<std::vector<BoardRow>> PlayerRows(const Store& store, BoardIndex& index,
                                                const std::string& board, int64_t playerId,
                                                int around);

std::optional<int64_t> PlayerIdOfName(const Store& store, const std::string& name);

}  // namespace lava::server
