/*
 * Answers rank and page questions from sorted vectors, one per board, filled from the store on
 * first use. Rank and From go through Loaded, which also keeps the order of use and evicts; Apply
 * then edits a loaded vector in place. One mutex guards the vectors and the order of use.
 */
#include "server/board_index.h"

#include <algorithm>

#include "server/store.h"

namespace lava::server {
namespace {

bool Ahead(const BoardKey& a, const BoardKey& b) {
    return a.Before(b);
}

}  // namespace

const BoardIndex::Keys& BoardIndex::Loaded(const std::string& board) {
    recent_.remove(board);
    recent_.push_front(board);
    if (const auto found = boards_.find(board); found != boards_.end()) return found->second;
    // On a miss the new name is already at the front, so the names taken from the back are older
    // boards.
    while (boards_.size() >= kMaxBoards) {
        boards_.erase(recent_.back());
        recent_.pop_back();
    }
    Keys keys;
    // The order must match BoardKey::Before, since the binary searches rely on it.
    Query rows = store_.Db().Query(
        "SELECT score, run_id FROM board_entries WHERE board = ? ORDER BY score DESC, run_id");
    rows.Bind(board);
    while (rows.Step()) keys.push_back({rows.Int(0), rows.Int(1)});
    return boards_.emplace(board, std::move(keys)).first->second;
}

int64_t BoardIndex::Rank(const std::string& board, const BoardKey& key) {
    const std::lock_guard lock(mutex_);
    const Keys& keys = Loaded(board);
    // Keys ahead, plus one: with (90,4), (70,2), (70,9), the key (70,9) has two ahead and ranks 3.
    return std::lower_bound(keys.begin(), keys.end(), key, Ahead) - keys.begin() + 1;
}

std::vector<BoardKey> BoardIndex::From(const std::string& board, int64_t rank, int count) {
    const std::lock_guard lock(mutex_);
    const Keys& keys = Loaded(board);
    if (rank < 1 || rank > int64_t(keys.size()) || count <= 0) return {};
    const auto first = keys.begin() + (rank - 1);
    return {first, first + std::min<int64_t>(count, keys.end() - first)};
}

void BoardIndex::Apply(const BoardChange& change) {
    const std::lock_guard lock(mutex_);
    const auto found = boards_.find(change.board);
    // A board not read in yet will be read with the change in it.
    if (found == boards_.end()) return;
    Keys& keys = found->second;
    // Both steps look for an exact match first, because a board read between the commit and this
    // call already holds the change.
    if (change.before) {
        const auto at = std::lower_bound(keys.begin(), keys.end(), *change.before, Ahead);
        if (at != keys.end() && *at == *change.before) keys.erase(at);
    }
    const auto at = std::lower_bound(keys.begin(), keys.end(), change.after, Ahead);
    if (at == keys.end() || !(*at == change.after)) keys.insert(at, change.after);
}

}  // namespace lava::server
