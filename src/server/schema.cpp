/*
 * Brings a database up to the current layout by running the steps it lacks, in order. SQLite's
 * user_version records how many steps have been taken, and its value is also the index of the next
 * step to run. MigrateSchema reads it once, then commits each step together with its new number.
 */
#include "server/schema.h"

#include <array>
#include <string>

#include "server/sql.h"

namespace lava::server {
namespace {

// Step i takes a database from version i to version i + 1. A step, once shipped, never changes:
// data folders out there have already taken it.
constexpr std::array kSteps = {
    R"sql(
CREATE TABLE players(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,   -- the name with its case folded
    token_hash TEXT NOT NULL UNIQUE, -- SHA-256 of the token, which is never kept
    created_at INTEGER NOT NULL      -- milliseconds since 1970, UTC
);
CREATE TABLE daily_secrets(
    day TEXT PRIMARY KEY,            -- YYYY-MM-DD
    secret BLOB NOT NULL
);
CREATE TABLE tickets(
    id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    daily INTEGER NOT NULL,
    day TEXT NOT NULL,
    seed INTEGER NOT NULL,
    issued_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    run_id INTEGER                   -- the run that used it
);
CREATE TABLE runs(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    ticket TEXT NOT NULL,
    digest TEXT NOT NULL UNIQUE,     -- SHA-256 of the recording: the same file is one run
    submitted_at INTEGER NOT NULL,
    status TEXT NOT NULL,            -- queued, verifying, verified, rejected, error
    attempts INTEGER NOT NULL DEFAULT 0,
    line TEXT,                       -- what the replay printed
    reason TEXT,
    score INTEGER, floors INTEGER, best_combo INTEGER, coins INTEGER
);
CREATE INDEX runs_by_status ON runs(status, id);
CREATE TABLE recordings(
    run_id INTEGER PRIMARY KEY REFERENCES runs(id),
    bytes BLOB NOT NULL
);
-- A player's best run on each board: "all-time" and "daily/YYYY-MM-DD".
CREATE TABLE board_entries(
    board TEXT NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id),
    run_id INTEGER NOT NULL REFERENCES runs(id),
    score INTEGER NOT NULL,
    PRIMARY KEY(board, player_id)
);
CREATE INDEX board_order ON board_entries(board, score DESC, run_id);
)sql",
};

// SQLite gives a new database user_version 0, so an empty file starts at the first step. The query
// is reset on return, before a migration opens its transaction.
int UserVersion(Database& db) {
    Query version = db.Query("PRAGMA user_version");
    return version.Step() ? int(version.Int(0)) : 0;
}

}  // namespace

// The number of steps is the version: appending a step to the array raises it by one.
int SchemaVersion() {
    return int(kSteps.size());
}

void MigrateSchema(Database& db) {
    const int from = UserVersion(db);
    // Checked before anything is written, so a database from a newer server is left as it was.
    if (from > SchemaVersion())
        throw SqlError("the database is of schema version " + std::to_string(from) +
                       "; this server knows versions up to " + std::to_string(SchemaVersion()));
    // With one step and a new file, step 0 runs and the version becomes 1; at the next open from
    // is 1 and the loop does nothing. If a later step fails, the earlier ones stay committed and
    // the next start resumes at the failed one.
    for (int step = from; step < SchemaVersion(); ++step) {
        Transaction transaction(db);
        db.Exec(kSteps[size_t(step)]);
        db.Exec("PRAGMA user_version=" + std::to_string(step + 1));
        transaction.Commit();
    }
}

}  // namespace lava::server
