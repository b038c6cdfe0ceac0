// The order of a board kept in memory, so a rank is a binary search instead of a count of every
// row ahead in the database (a million of them on a busy all-time board). A board is read from
// the store the first time it is asked for; the verifiers tell the index of each entry they make.
// At most kMaxBoards boards are kept, the least recently used going first.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lava::server {

class Store;

// An entry's place: the higher score first, the earlier run between equal ones.
struct BoardKey {
    int64_t score = 0;
    int64_t run = 0;

    bool operator==(const BoardKey&) const = default;
    bool Before(const BoardKey& other) const {
        return score != other.score ? score > other.score : run < other.run;
    }
};

// A player's entry on a board replaced (`before`, when there was one) by a better run.
struct BoardChange {
    std::string board;
    std::optional<BoardKey> before;
    BoardKey after;
};

class BoardIndex {
  public:
    static constexpr size_t kMaxBoards = 16;

    explicit BoardIndex(const Store& store) : store_(store) {}

    // 1 for the top; the rank the key would take when it is not on the board.
    int64_t Rank(const std::string& board, const BoardKey& key);
    // The keys from the rank on, at most `count` of them.
    std::vector<BoardKey> From(const std::string& board, int64_t rank, int count);
    // After the change was committed. Applying one twice changes nothing.
    void Apply(const BoardChange& change);

  private:
    using Keys = std::vector<BoardKey>;
    // The board's keys, read from the store if they are not here; called with the lock held.
    const Keys& Loaded(const std::string& board);

    const Store& store_;
    std::mutex mutex_;
    std::map<std::string, Keys> boards_;
    std::list<std::string> recent_;  // the most recently used first
};

}  // namespace lava::server
