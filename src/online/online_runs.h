// A session played online: every run takes a ticket from the boards server as it starts and is
// submitted with its recording as it ends, and the run's status is printed once the server has
// verified it. All of it happens on a thread of its own, with timeouts: the game thread only
// hands it the run's number and the recording's file, so a server that is down or slow never
// holds up a frame; it only says so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lava::online {

struct OnlineConfig {
    std::string server;  // http://HOST:PORT
    std::string name;    // registered once per data folder and server
    std::string dataDir;
    uint64_t seed = 0;  // the session's seed, which every run's ticket names
};

class OnlineRuns {
  public:
    // Starts the network thread, which registers the name at once unless the data folder
    // already holds a token for the server.
    explicit OnlineRuns(OnlineConfig config);
    // Waits a while for the runs submitted to be verified, printing their status.
    ~OnlineRuns();
    OnlineRuns(const OnlineRuns&) = delete;
    OnlineRuns& operator=(const OnlineRuns&) = delete;

    // The world daily run's seed and day (YYYY-MM-DD), from a daily ticket that the session's
    // first run then plays on; nothing when the server gave none in time. Called before the
    // session's first frame, it waits for the network thread.
    struct DailyTicket {
        uint64_t seed = 0;
        std::string day;
    };
    std::optional<DailyTicket> TakeDailyTicket();

    void RunStarted(int number);
    // The recording of the run is in the file, or the run was not recorded when it is missing.
    void RunEnded(int number, const std::string& recordingFile);

    struct Worker;

  private:
    std::unique_ptr<Worker> worker_;
};

// Whether this build can play online at all (the browser build cannot); the reason when not.
bool OnlinePossible(std::string& why);

}  // namespace lava::online
