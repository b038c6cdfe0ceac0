/*
 * Stores submitted recordings as runs and answers questions about them. SubmitRun looks for the
 * recording's digest, judges the ticket, then writes the run, its bytes and the ticket's use in
 * one transaction. A refused ticket still yields a stored run, with status rejected and the
 * reason, which FindRun can report later.
 */
#include "server/runs.h"

#include "server/crypto.h"
#include "server/players.h"
#include "server/store.h"
#include "server/tickets.h"

namespace lava::server {
namespace {

// Ticket ids are 32 hex digits; anything much longer is junk not worth keeping.
constexpr size_t kMaxTicketText = 64;

// The missing ticket must be tested first, as the later checks dereference it. A submission at
// exactly expiresAt is still in time.
std::string TicketProblem(const std::optional<Ticket>& ticket, const Player& player,
                          int64_t nowMs) {
    if (!ticket) return "the ticket is unknown to this server";
    if (ticket->playerId != player.id) return "the ticket is another player's";
    if (ticket->runId)
        return "the ticket was already used by run " + std::to_string(*ticket->runId);
    if (nowMs > ticket->expiresAt)
        return "the ticket expired: a run must be submitted within " +
               std::to_string(kTicketLifeMs / 60000) + " minutes of taking its ticket";
    return {};
}

}  // namespace

Submitted SubmitRun(const Store& store, const Player& player, const std::string& ticketId,
                    const std::string& recording, int64_t nowMs) {
    Database& db = store.Db();
    const std::string digest = Sha256Hex(recording);
    // The write lock is taken before the digest is looked up, so two submissions of the same bytes
    // cannot both miss it and collide on the UNIQUE column.
    Transaction transaction(db);
    Query known = db.Query("SELECT id, player_id FROM runs WHERE digest = ?");
    known.Bind(digest);
    // Leaving here rolls back a transaction that wrote nothing. The ticket has not been looked at,
    // so sending a recording again does not spend one.
    if (known.Step()) return {known.Int(0), true, known.Int(1) != player.id};

    const std::string ticketText = ticketId.substr(0, kMaxTicketText);
    const std::optional<Ticket> ticket = FindTicket(store, ticketText);
    const std::string problem = TicketProblem(ticket, player, nowMs);
    Query insert = db.Query(
        "INSERT INTO runs(player_id, ticket, digest, submitted_at, status, reason) "
        "VALUES(?, ?, ?, ?, ?, ?)");
    // Binds go by position: status and reason follow below as the fifth and sixth.
    insert.Bind(player.id).Bind(ticketText).Bind(digest).Bind(nowMs);
    if (problem.empty())
        insert.Bind("queued").BindNull();
    else
        insert.Bind("rejected").Bind(problem);
    insert.Run();
    // Read straight after the insert, since a later insert on this connection replaces the value.
    const int64_t id = sqlite3_last_insert_rowid(db.Handle());
    db.Query("INSERT INTO recordings(run_id, bytes) VALUES(?, ?)")
        .Bind(id)
        .BindBlob(recording)
        .Run();
    // A rejected run leaves the ticket untouched, so a used ticket keeps pointing at the run that
    // first took it.
    if (problem.empty())
        db.Query("UPDATE tickets SET run_id = ? WHERE id = ?").Bind(id).Bind(ticketText).Run();
    transaction.Commit();
    return {id, false};
}

// line and reason may be NULL in the table; Text turns that into an empty string.
std::optional<RunStatus> FindRun(const Store& store, int64_t id) {
    Query find = store.Db().Query(
        "SELECT r.status, r.line, r.reason, p.name FROM runs r JOIN players p ON p.id = "
        "r.player_id WHERE r.id = ?");
    find.Bind(id);
    if (!find.Step()) return std::nullopt;
    std::string status = find.Text(0);
    if (status == "verifying") status = "queued";
    return RunStatus{id, status, find.Text(1), find.Text(2), find.Text(3)};
}

std::optional<std::string> RankedRecording(const Store& store, int64_t id) {
    Query find = store.Db().Query(
        "SELECT c.bytes FROM recordings c JOIN runs r ON r.id = c.run_id "
        "WHERE c.run_id = ? AND r.status = 'verified'");
    find.Bind(id);
    if (!find.Step()) return std::nullopt;
    // Text copies by byte count, so zero bytes inside the recording survive.
    return find.Text(0);
}

}  // namespace lava::server
