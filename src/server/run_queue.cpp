/*
 * Moves runs through their states in the database. ClaimRun takes a run from 'queued' to
 * 'verifying', and MarkVerified, MarkRejected or MarkFailed then settles that attempt. These three
 * update only a row that is still 'verifying', so a second outcome for the same claim changes
 * nothing. A verified run enters its boards in the same transaction, and the changes are returned
 * for the caller to pass on.
 */
#include "server/run_queue.h"

#include "server/store.h"

namespace lava::server {
namespace {

// The player's entry on the board, when the run beats the one there.
std::optional<BoardChange> Enter(Database& db, const std::string& board, const VerifyJob& job,
                                 int score) {
    // Runs inside MarkVerified's transaction, so the entry and the run's status are committed
    // together. The field before stays empty when the player had no entry on this board.
    BoardChange change{board, std::nullopt, {score, job.runId}};
    {
        Query old =
            db.Query("SELECT score, run_id FROM board_entries WHERE board = ? AND player_id = ?");
        old.Bind(board).Bind(job.playerId);
        if (old.Step()) {
            change.before = BoardKey{old.Int(0), old.Int(1)};
            if (!change.after.Before(*change.before)) return std::nullopt;
        }
    }
    db.Query(
          "INSERT INTO board_entries(board, player_id, run_id, score) VALUES(?, ?, ?, ?) "
          "ON CONFLICT(board, player_id) DO UPDATE SET run_id = excluded.run_id, "
          "score = excluded.score")
        .Bind(board)
        .Bind(job.playerId)
        .Bind(job.runId)
        .Bind(int64_t(score))
        .Run();
    return change;
}

void SetOutcome(Database& db, const VerifyJob& job, const char* status, const std::string& reason) {
    db.Query("UPDATE runs SET status = ?, reason = ? WHERE id = ? AND status = 'verifying'")
        .Bind(status)
        .Bind(reason)
        .Bind(job.runId)
        .Run();
}

}  // namespace

std::optional<VerifyJob> ClaimRun(const Store& store) {
    Database& db = store.Db();
    Transaction transaction(db);
    // The lowest id goes first, so a run put back in the queue is taken ahead of newer ones. The
    // join passes over a run that has no recording.
    Query next = db.Query(
        "SELECT r.id, r.player_id, r.attempts, r.submitted_at, c.bytes, r.ticket "
        "FROM runs r JOIN recordings c ON c.run_id = r.id "
        "WHERE r.status = 'queued' ORDER BY r.id LIMIT 1");
    if (!next.Step()) return std::nullopt;
    VerifyJob job;
    job.runId = next.Int(0);
    job.playerId = next.Int(1);
    job.attempt = int(next.Int(2)) + 1;
    job.submittedAt = next.Int(3);
    job.recording = next.Text(4);
    const std::string ticketId = next.Text(5);
    // A queued run always has its ticket: the submission checked it.
    const std::optional<Ticket> ticket = FindTicket(store, ticketId);
    if (!ticket) throw SqlError("run " + std::to_string(job.runId) + " has lost its ticket");
    job.ticket = *ticket;
    // The attempt is counted when the run is claimed, not when it fails, so MarkFailed can compare
    // job.attempt with the limit as it stands.
    db.Query("UPDATE runs SET status = 'verifying', attempts = ? WHERE id = ?")
        .Bind(int64_t(job.attempt))
        .Bind(job.runId)
        .Run();
    transaction.Commit();
    return job;
}

std::vector<BoardChange> MarkVerified(const Store& store, const VerifyJob& job,
                                      const std::string& line, const ReplayedRun& run) {
    Database& db = store.Db();
    Transaction transaction(db);
    db.Query(
          "UPDATE runs SET status = 'verified', line = ?, reason = NULL, score = ?, "
          "floors = ?, best_combo = ?, coins = ? WHERE id = ? AND status = 'verifying'")
        .Bind(line)
        .Bind(int64_t(run.score))
        .Bind(int64_t(run.floors))
        .Bind(int64_t(run.bestCombo))
        .Bind(int64_t(run.coins))
        .Bind(job.runId)
        .Run();
    std::vector<BoardChange> changes;
    // No row changed means the run was no longer 'verifying', and the boards must stay as they
    // are. The count has to be read before Enter runs statements of its own.
    if (db.Changes() == 1) {
        std::vector<std::string> boards = {"all-time"};
        // The day comes from the ticket, so a run verified after midnight still enters the board
        // of its own day.
        if (job.ticket.daily) boards.push_back("daily/" + job.ticket.day);
        for (const std::string& board : boards)
            if (auto change = Enter(db, board, job, run.score)) changes.push_back(*change);
    }
    transaction.Commit();
    return changes;
}

void MarkRejected(const Store& store, const VerifyJob& job, const std::string& reason) {
    Database& db = store.Db();
    Transaction transaction(db);
    SetOutcome(db, job, "rejected", reason);
    transaction.Commit();
}

void MarkFailed(const Store& store, const VerifyJob& job, const std::string& reason) {
    Database& db = store.Db();
    Transaction transaction(db);
    // job.attempt already includes this try: with a limit of 3, the first and second failures
    // queue the run again and the third ends it as 'error'.
    if (job.attempt >= kMaxVerifyAttempts)
        SetOutcome(db, job, "error",
                   "the verifier failed " + std::to_string(job.attempt) + " times: " + reason);
    else
        SetOutcome(db, job, "queued", reason);
    transaction.Commit();
}

// Gives back the attempt that ClaimRun counted: 2 becomes 1, and the next claim makes it 2 again.
// It cannot tell an abandoned claim from a live one, so it must run before any verifier starts.
int RequeueInterrupted(const Store& store) {
    Database& db = store.Db();
    db.Query(
          "UPDATE runs SET status = 'queued', attempts = MAX(attempts - 1, 0) "
          "WHERE status = 'verifying'")
        .Run();
    return int(db.Changes());
}

int QueuedRuns(const Store& store) {
    Query count = store.Db().Query("SELECT COUNT(*) FROM runs WHERE status = 'queued'");
    return count.Step() ? int(count.Int(0)) : 0;
}

}  // namespace lava::server
