/*
 * Maps the HTTP addresses to handlers that check the request, call the store's functions and
 * answer JSON, or raw bytes for a recording. A request first passes the limit per address, then
 * its route; routes that act for a player go through Authenticate before anything else. Helpers
 * that can refuse a request write the error answer themselves and return nothing, so a handler
 * just returns. The error and exception handlers at the end cover what no handler answered.
 */
#include "server/http_routes.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "replay/recording.h"
#include "server/board_index.h"
#include "server/boards.h"
#include "server/clock.h"
#include "server/player_names.h"
#include "server/players.h"
#include "server/rate_limits.h"
#include "server/run_queue.h"
#include "server/runs.h"
#include "server/sql.h"
#include "server/store.h"
#include "server/tickets.h"

namespace lava::server {
namespace {

using nlohmann::json;

// The body of anything but a run: a name or a ticket's wishes.
constexpr size_t kMaxSmallBody = 4096;
constexpr const char* kJson = "application/json";

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

void Error(httplib::Response& res, int status, const std::string& what) {
    Answer(res, status, {{"error", what}});
}

// The whole text must be a number that fits: "12" gives 12 and "-5" gives -5, while "", "12x" and
// a value beyond 64 bits give nothing.
std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The token of "Authorization: Bearer TOKEN", when it has a token's form.
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header.starts_with(kBearer)) return {};
    std::string token = header.substr(kBearer.size());
    // Exactly 64 lowercase hex digits; anything else counts as no token, so it is refused before
    // the limits or the store are asked.
    if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
        return {};
    return token;
}

// Gives the parsed object, or answers 413 or 400 and returns nothing; the caller must then return
// without answering again.
std::optional<json> SmallJsonBody(const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > kMaxSmallBody) {
        Error(res, 413, "the body is over " + std::to_string(kMaxSmallBody) + " bytes");
        return std::nullopt;
    }
    // An empty body stands for {}, so a request with no wishes may send none. With exceptions off,
    // bad JSON comes back as a discarded value. The object check matters as well, since the
    // callers look up members by name and "[1]" is valid JSON.
    json body = json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Error(res, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

json RowsJson(const std::vector<BoardRow>& rows) {
    json out = json::array();
    for (const BoardRow& row : rows)
        out.push_back({{"rank", row.rank},
                       {"name", row.name},
                       {"score", row.score},
                       {"floors", row.floors},
                       {"best_combo", row.bestCombo},
                       {"coins", row.coins},
                       {"run", row.run}});
    return out;
}

// Holds nothing but the reference to the services, so one object can serve every route. Its
// handlers may run at once on the HTTP library's worker threads, so state added here would need
// its own lock.
class Routes {
  public:
    explicit Routes(Services& services) : s_(services) {}

    // The player the request's token names, or an answer saying why there is none.
    std::optional<Player> Authenticate(const httplib::Request& req, httplib::Response& res) {
        // The checks go from cheap to dear: the form of the token, its allowance, then the store.
        // A well-formed token that belongs to nobody therefore uses up an allowance too, and is
        // refused with 429 once that is spent.
        const std::string token = BearerToken(req);
        if (token.empty()) {
            Error(res, 401, "no token: send Authorization: Bearer TOKEN");
            return std::nullopt;
        }
        // The digest, never the token, names the client in the limits' table.
        if (!s_.perToken.Allow(token.substr(0, 16), NowMs())) {
            Error(res, 429, "too many requests with this token; wait a little");
            return std::nullopt;
        }
        std::optional<Player> player = PlayerOfToken(s_.store, token);
        if (!player) Error(res, 401, "the token is no player's");
        return player;
    }

    void Register(const httplib::Request& req, httplib::Response& res) {
        const std::optional<json> body = SmallJsonBody(req, res);
        if (!body) return;
        const auto name = body->find("name");
        if (name == body->end() || !name->is_string())
            return Error(res, 400, "the body names no player: send {\"name\": \"...\"}");
        // A name that breaks the rules costs nothing from the address's allowance.
        if (const NameCheck check = CheckName(name->get<std::string>()); !check.error.empty())
            return Error(res, 400, check.error);
        // Charged before RegisterPlayer is called, so a name that turns out to be taken still
        // counts against the address.
        if (!s_.registrations.Allow(req.remote_addr, NowMs()))
            return Error(res, 429, "too many players registered from this address; wait a while");
        const Registration registered = RegisterPlayer(s_.store, name->get<std::string>());
        // An empty token marks failure: 409 when another player has the name, 400 for any other
        // reason.
        if (registered.token.empty())
            return Error(res, registered.taken ? 409 : 400, registered.error);
        Answer(res, 201, {{"name", *name}, {"token", registered.token}});
    }

    void TakeTicket(const httplib::Request& req, httplib::Response& res) {
        const std::optional<Player> player = Authenticate(req, res);
        if (!player) return;
        const std::optional<json> body = SmallJsonBody(req, res);
        if (!body) return;
        // Without the field the ticket is for an ordinary run.
        const bool daily = body->value("daily", false) == true;
        std::optional<uint64_t> seed;
        if (const auto given = body->find("seed"); given != body->end()) {
            // Only a JSON number without sign or fraction passes, so -1, 1.5 and "7" are all
            // refused, as is anything above kSeedMask. The type is tested first because get would
            // convert other numbers without complaint.
            if (!given->is_number_unsigned() || given->get<uint64_t>() > kSeedMask)
                return Error(res, 400, "a seed is a whole number from 0 to 2^53 - 1");
            if (daily) return Error(res, 400, "a daily run plays the day's seed: ask no seed");
            seed = given->get<uint64_t>();
        }
        // When no seed was asked for, `seed` is still empty here, and the one the player must use
        // is read from the issued ticket.
        const Ticket ticket = IssueTicket(s_.store, player->id, daily, seed, NowMs());
        Answer(res, 201,
               {{"ticket", ticket.id},
                {"day", ticket.day},
                {"seed", ticket.seed},
                {"daily", ticket.daily},
                {"expires_in_seconds", kTicketLifeMs / 1000}});
    }

    // Takes the recording as the raw body and the ticket from a header. It answers 202, not 200,
    // because the run is only queued here: the client follows it by the returned id through the
    // run's address.
    void Submit(const httplib::Request& req, httplib::Response& res) {
        const std::optional<Player> player = Authenticate(req, res);
        if (!player) return;
        const std::string ticket = req.get_header_value("X-Lava-Ticket");
        if (ticket.empty()) return Error(res, 400, "no ticket: send X-Lava-Ticket");
        if (req.body.empty()) return Error(res, 400, "no recording: send it as the body");
        const Submitted run = SubmitRun(s_.store, *player, ticket, req.body, NowMs());
        if (run.othersRun)
            return Error(res, 409, "this recording is another player's run, submitted before");
        // The signal follows SubmitRun, so whoever it wakes finds the run stored. A recording sent
        // again gives no signal, but is still answered with its id, so a client that lost the
        // first answer can simply repeat the request.
        if (!run.again) s_.runQueued();
        Answer(res, 202, {{"id", run.id}, {"max_bytes", kMaxRecordingBytes}});
    }

    void Run(const httplib::Request& req, httplib::Response& res) {
        const std::optional<int64_t> id = Number(req.matches[1].str());
        // A number that can't be read and a number no run has end in the same 404.
        const std::optional<RunStatus> run = id ? FindRun(s_.store, *id) : std::nullopt;
        if (!run) return Error(res, 404, "no such run");
        Answer(res, 200,
               {{"id", run->id},
                {"status", run->status},
                {"line", run->line},
                {"reason", run->reason},
                {"player", run->player}});
    }

    void Recording(const httplib::Request& req, httplib::Response& res) {
        const std::optional<int64_t> id = Number(req.matches[1].str());
        const std::optional<std::string> bytes = id ? RankedRecording(s_.store, *id) : std::nullopt;
        if (!bytes) return Error(res, 404, "no verified run of that number");
        res.set_content(*bytes, "application/octet-stream");
        res.set_header("Content-Disposition",
                       "attachment; filename=\"run-" + std::to_string(*id) + ".lavarec\"");
    }

    // Answers in one of two shapes: with `player`, the rows around that player, and `from` and
    // `count` are ignored; without it, a page from a rank.
    void Board(const httplib::Request& req, httplib::Response& res, const std::string& board) {
        json out = {{"board", board}};
        if (req.has_param("player")) {
            const std::optional<int64_t> player =
                PlayerIdOfName(s_.store, req.get_param_value("player"));
            if (!player) return Error(res, 404, "no player of that name");
            // A missing parameter reads as an empty text, which Number refuses, so both a missing
            // and a malformed `around` become 5.
            const int around = int(Number(req.get_param_value("around")).value_or(5));
            const auto rows = PlayerRows(s_.store, s_.boards, board, *player, around);
            if (!rows) return Error(res, 404, "the player has no run on this board");
            out["rows"] = RowsJson(*rows);
            return Answer(res, 200, out);
        }
        // An unreadable `from` falls back to the top, and BoardPage raises one below 1, so from=0
        // and from=abc both show the first page.
        const int64_t from =
            req.has_param("from") ? Number(req.get_param_value("from")).value_or(1) : 1;
        const int64_t count = req.has_param("count")
                                  ? Number(req.get_param_value("count")).value_or(kMaxBoardRows)
                                  : kMaxBoardRows;
        // Clamped while still 64 bits wide: narrowed first, a count of 4294967297 would turn into
        // 1.
        out["rows"] = RowsJson(BoardPage(s_.store, s_.boards, board, from,
                                         int(std::clamp<int64_t>(count, 0, kMaxBoardRows))));
        Answer(res, 200, out);
    }

    void DailyBoard(const httplib::Request& req, httplib::Response& res) {
        // The route's pattern checks only the shape, so an impossible date such as 2024-13-40 gets
        // this far and simply names a board. "today" is resolved for each request by the server's
        // UTC day.
        std::string day = req.matches[1].str();
        if (day == "today") day = UtcDay(NowMs());
        Board(req, res, "daily/" + day);
    }

    void About(httplib::Response& res) {
        Answer(res, 200,
               {{"version", LAVA_VERSION},
                {"simulation_version", replay::kSimulationVersion},
                {"max_recording_bytes", kMaxRecordingBytes},
                {"queued", QueuedRuns(s_.store)}});
    }

  private:
    Services& s_;
};

}  // namespace

void AddRoutes(httplib::Server& http, Services& services) {
    // Shared by the route lambdas, which keep it alive as long as the server holds them. The
    // services are held by reference throughout and must outlive the server.
    auto routes = std::make_shared<Routes>(services);
    // Runs before any route is matched, so requests for unknown addresses count as well. Unhandled
    // lets the request go on to its route; Handled ends it with the answer already written.
    http.set_pre_routing_handler([&services](const httplib::Request& req, httplib::Response& res) {
        if (services.perAddress.Allow(req.remote_addr, NowMs()))
            return httplib::Server::HandlerResponse::Unhandled;
        Error(res, 429, "too many requests from this address; wait a little");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Post("/v1/players", [routes](const auto& req, auto& res) { routes->Register(req, res); });
    http.Post("/v1/tickets",
              [routes](const auto& req, auto& res) { routes->TakeTicket(req, res); });
    http.Post("/v1/runs", [routes](const auto& req, auto& res) { routes->Submit(req, res); });
    // At most 18 digits, which always fit in 64 bits signed; a longer number matches no route and
    // gets the 404 of an unknown address.
    http.Get(R"(/v1/runs/(\d{1,18}))",
             [routes](const auto& req, auto& res) { routes->Run(req, res); });
    http.Get(R"(/v1/runs/(\d{1,18})/recording)",
             [routes](const auto& req, auto& res) { routes->Recording(req, res); });
    http.Get("/v1/boards/all-time",
             [routes](const auto& req, auto& res) { routes->Board(req, res, "all-time"); });
    http.Get(R"(/v1/boards/daily/(\d{4}-\d{2}-\d{2}|today))",
             [routes](const auto& req, auto& res) { routes->DailyBoard(req, res); });
    http.Get("/v1/server", [routes](const auto&, auto& res) { routes->About(res); });

    // Whatever no route answered, and whatever httplib refused on its own (a body or a header
    // over its limit), still answers JSON.
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A handler that refused a request has already written its own message, which must not
            // be replaced by the general ones below.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const char* what = res.status == 404   ? "no such address"
                               : res.status == 413 ? "the body is over the size limit"
                               : res.status == 414 ? "the address is too long"
                                                   : "the request could not be read";
            json body = {{"error", what}};
            if (res.status == 413) body["max_bytes"] = kMaxRecordingBytes;
            res.set_content(body.dump(), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // A fault of the server itself (the disk full, say) answers 500 and the server goes on.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res,
                                  std::exception_ptr failure) {
        std::string what = "unknown";
        // The failure arrives as a pointer; throwing it again is the way to reach its message. The
        // catch for everything else leaves "unknown", so no exception escapes from here.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The cause goes to the server's log only; the client gets a general message.
        std::cerr << "lava-leap-server: " << req.method << " " << req.path << ": " << what << "\n";
        Error(res, 500, "the server failed to answer; try again later");
    });
    // Successful GETs are left out, so the log holds every other method and each GET that failed.
    if (services.logRequests)
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Method, path and status only: the headers carry tokens.
            if (req.method == "GET" && res.status < 400) return;
            std::cerr << req.remote_addr << " " << req.method << " " << req.path << " "
                      << res.status << "\n";
        });
}

}  // namespace lava::server
