// Tickets: a run starts with one, taken from the server, and its submission names it. A ticket
// fixes the run's seed, and for a daily run its day: the world daily seed is mixed from the date
// and a secret the server draws for that UTC day, which no one sees before the day begins, as the
// only way to learn it is a ticket taken on that day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lava::server {

class Store;

// A run longer than this is past any the game can play; a ticket older is expired.
inline constexpr int64_t kTicketLifeMs = 2 * 60 * 60 * 1000;
// Seeds stay below 2^53, so a JSON reader of any language takes them exactly.
inline constexpr uint64_t kSeedMask = (uint64_t(1) << 53) - 1;

struct Ticket {
    std::string id;
    int64_t playerId = 0;
    bool daily = false;
    std::string day;  // YYYY-MM-DD in UTC, the day it was issued on
    uint64_t seed = 0;
    int64_t issuedAt = 0;  // milliseconds since 1970
    int64_t expiresAt = 0;
    std::optional<int64_t> runId;  // the run that used it
};

// A daily ticket plays the world seed of today; any other the seed asked for, or one drawn.
Ticket IssueTicket(const Store& store, int64_t playerId, bool daily, std::optional<uint64_t> seed,
                   int64_t nowMs);

std::optional<Ticket> FindTicket(const Store& store, const std::string& id);

// The world daily seed of the day, drawing the day's secret if it has none yet.
uint64_t WorldDailySeed(const Store& store, const std::string& day);

}  // namespace lava::server
