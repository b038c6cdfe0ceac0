// The game's side of the boards server's HTTP interface: one blocking call per request, each
// with short timeouts, made only off the game thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lava::online {

struct Answer {
    int status = 0;     // the HTTP status; 0 when the server could not be reached
    std::string error;  // the server's {"error"}, or why it could not be reached
    std::string body;
};

class BoardsClient {
  public:
    // `server` as http://HOST:PORT.
    explicit BoardsClient(std::string server) : server_(std::move(server)) {}

    Answer Register(const std::string& name) const;
    Answer TakeTicket(const std::string& token, uint64_t seed) const;
    Answer TakeDailyTicket(const std::string& token) const;
    Answer Submit(const std::string& token, const std::string& ticket,
                  const std::string& recording) const;
    Answer Run(int64_t id) const;

  private:
    std::string server_;
};

}  // namespace lava::online
