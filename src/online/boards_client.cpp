/*
 * Sends each request to the boards server over a connection of its own and folds the outcome into
 * an Answer. The methods share nothing but the server's address, and From treats every reply
 * alike. Callers compare the status with the one they expect, since error is filled only when no
 * reply came or the status is 400 or more.
 */
#include "online/boards_client.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace lava::online {
namespace {

httplib::Client Connect(const std::string& server) {
    httplib::Client client(server);
    // Timeouts are in seconds.
    client.set_connection_timeout(3);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    return client;
}

Answer From(const httplib::Result& result) {
    Answer answer;
    if (!result) {
        // The status stays 0, which no HTTP reply has.
        answer.error = httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    if (answer.status >= 400) {
        // Parsed without exceptions, because an error page need not be JSON. Such a page with
        // status 502 is reported as "HTTP 502".
        const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
        answer.error = body.is_object() ? body.value("error", "") : "";
        if (answer.error.empty()) answer.error = "HTTP " + std::to_string(answer.status);
    }
    return answer;
}

httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

}  // namespace

Answer BoardsClient::Register(const std::string& name) const {
    return From(Connect(server_).Post("/v1/players", nlohmann::json{{"name", name}}.dump(),
                                      "application/json"));
}

Answer BoardsClient::TakeTicket(const std::string& token, uint64_t seed) const {
    return From(Connect(server_).Post("/v1/tickets", Bearer(token),
                                      nlohmann::json{{"seed", seed}}.dump(), "application/json"));
}

Answer BoardsClient::TakeDailyTicket(const std::string& token) const {
    // No seed is sent for a daily ticket; the caller reads it from the reply.
    return From(Connect(server_).Post("/v1/tickets", Bearer(token),
                                      nlohmann::json{{"daily", true}}.dump(), "application/json"));
}

Answer BoardsClient::Submit(const std::string& token, const std::string& ticket,
                            const std::string& recording) const {
    httplib::Headers headers = Bearer(token);
    // The body is the raw recording, so the ticket travels in a header.
    headers.emplace("X-Lava-Ticket", ticket);
    return From(Connect(server_).Post("/v1/runs", headers, recording, "application/octet-stream"));
}

Answer BoardsClient::Run(int64_t id) const {
    return From(Connect(server_).Get("/v1/runs/" + std::to_string(id)));
}

}  // namespace lava::online
