/*
 * Issues the tickets that runs start from, stores each as a database row and finds it again by id.
 * A daily ticket's seed is hashed from its day and a stored secret; any other takes the caller's
 * seed or random bytes. Each new seed passes through kSeedMask.
 */
#include "server/tickets.h"

#include <cstring>

#include "server/clock.h"
#include "server/crypto.h"
#include "server/store.h"

namespace lava::server {
namespace {

uint64_t SeedFrom(const std::string& bytes) {
    uint64_t seed = 0;
    // Needs at least eight bytes and takes the first eight in the machine's byte order. The mask
    // then drops the top eleven bits, so 2^53 + 5 becomes 5.
    std::memcpy(&seed, bytes.data(), sizeof seed);
    return seed & kSeedMask;
}

}  // namespace

uint64_t WorldDailySeed(const Store& store, const std::string& day) {
    Database& db = store.Db();
    // Insert first, read back after: a later caller's secret is dropped by the conflict clause and
    // it reads the stored one, so the day's daily tickets share a seed.
    db.Query("INSERT INTO daily_secrets(day, secret) VALUES(?, ?) ON CONFLICT(day) DO NOTHING")
        .Bind(day)
        .BindBlob(RandomBytes(32))
        .Run();
    Query secret = db.Query("SELECT secret FROM daily_secrets WHERE day = ?");
    secret.Bind(day);
    if (!secret.Step()) throw SqlError("the secret of " + day + " was not kept");
    return SeedFrom(Sha256(secret.Text(0) + "lava-leap daily " + day));
}

Ticket IssueTicket(const Store& store, int64_t playerId, bool daily, std::optional<uint64_t> seed,
                   int64_t nowMs) {
    Ticket ticket;
    ticket.id = RandomHex(16);
    ticket.playerId = playerId;
    ticket.daily = daily;
    ticket.day = UtcDay(nowMs);
    // A daily ticket ignores the seed asked for; otherwise an asked seed of 0 counts as given.
    if (daily)
        ticket.seed = WorldDailySeed(store, ticket.day);
    else
        ticket.seed = seed ? *seed & kSeedMask : SeedFrom(RandomBytes(8));
    ticket.issuedAt = nowMs;
    ticket.expiresAt = nowMs + kTicketLifeMs;
    store.Db()
        .Query(
            "INSERT INTO tickets(id, player_id, daily, day, seed, issued_at, expires_at) "
            "VALUES(?, ?, ?, ?, ?, ?, ?)")
        .Bind(ticket.id)
        .Bind(playerId)
        .Bind(int64_t(daily))
        .Bind(ticket.day)
        .Bind(int64_t(ticket.seed))
        .Bind(ticket.issuedAt)
        .Bind(ticket.expiresAt)
        .Run();
    return ticket;
}

std::optional<Ticket> FindTicket(const Store& store, const std::string& id) {
    Query find = store.Db().Query(
        "SELECT id, player_id, daily, day, seed, issued_at, expires_at, run_id FROM tickets "
        "WHERE id = ?");
    find.Bind(id);
    // Only an unknown id gives nothing: expired and used tickets are returned too.
    if (!find.Step()) return std::nullopt;
    Ticket ticket{find.Text(0),          find.Int(1), find.Int(2) != 0, find.Text(3),
                  uint64_t(find.Int(4)), find.Int(5), find.Int(6),      std::nullopt};
    if (!find.IsNull(7)) ticket.runId = find.Int(7);
    return ticket;
}

}  // namespace lava::server
