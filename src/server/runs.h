// Runs as they are submitted: the recording is kept whole in the database, in the same commit as
// its run, before the server answers. What a ticket alone can tell (it is unknown, another
// player's, used or expired) rejects the run at once; the rest waits for the verifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lava::server {

class Store;
struct Player;

// A submission larger than this is refused before it is read: a long run is tens of kilobytes.
inline constexpr size_t kMaxRecordingBytes = 2 * 1024 * 1024;

struct Submitted {
    int64_t id = 0;
    bool again = false;      // the same recording was submitted before: this is its run
    bool othersRun = false;  // ...by another player, to whom the run belongs
};

Submitted SubmitRun(const Store& store, const Player& player, const std::string& ticketId,
                    const std::string& recording, int64_t nowMs);

struct RunStatus {
    int64_t id = 0;
    std::string status;  // queued (verifying counts as queued), verified, rejected or error
    std::string line;    // what the replay printed, once verified
    std::string reason;  // why it was rejected or failed
    std::string player;
};

std::optional<RunStatus> FindRun(const Store& store, int64_t id);

// The recording of a verified run: any client may watch or verify it.
std::optional<std::string> RankedRecording(const Store& store, int64_t id);

}  // namespace lava::server
