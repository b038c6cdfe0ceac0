// The server's interface, JSON under /v1. Every answer is JSON (a recording's download aside),
// and every error says what went wrong in {"error": "..."}.
//
//   POST /v1/players              {"name"} -> 201 {"name","token"}; the token is shown only here
//   POST /v1/tickets              Bearer; {"daily": true} or {"seed": N} or {} ->
//                                 201 {"ticket","day","seed","daily","expires_in_seconds"}
//   POST /v1/runs                 Bearer, X-Lava-Ticket, the recording as the body ->
//                                 202 {"id","max_bytes"}; the same recording again answers its
//                                 run's id, or 409 when it is another player's
//   GET  /v1/runs/ID              {"id","status","line","reason","player"}
//   GET  /v1/runs/ID/recording    the recording of a verified run
//   GET  /v1/boards/all-time      ?from=RANK&count=N (N <= 100), or ?player=NAME&around=K ->
//   GET  /v1/boards/daily/DAY       {"board","rows":[{"rank","name","score","floors",
//                                 "best_combo","coins","run"}]}; DAY is YYYY-MM-DD or "today"
//   GET  /v1/server               {"version","simulation_version","max_recording_bytes","queued"}
#pragma once

#include <functional>

namespace httplib {
class Server;
}

namespace lava::server {

class BoardIndex;
class Store;
class RateLimiter;

struct Services {
    const Store& store;
    BoardIndex& boards;
    std::function<void()> runQueued;  // wakes a verifier
    RateLimiter& perAddress;          // every request
    RateLimiter& registrations;       // per address
    RateLimiter& perToken;            // tickets and runs
    bool logRequests = true;
};

void AddRoutes(httplib::Server& http, Services& services);

}  // namespace lava::server
