/*
 * Lets the browser build link against the same interface while playing offline: the calls do
 * nothing, and OnlinePossible says why.
 */
#include "online/online_runs.h"

namespace lava::online {

// Empty but complete, as the unique_ptr's destructor requires.
struct OnlineRuns::Worker {};

OnlineRuns::OnlineRuns(OnlineConfig) {}
OnlineRuns::~OnlineRuns() = default;
std::optional<OnlineRuns::DailyTicket> OnlineRuns::TakeDailyTicket() {
    return std::nullopt;
}
void OnlineRuns::RunStarted(int) {}
void OnlineRuns::RunEnded(int, const std::string&) {}

bool OnlinePossible(std::string& why) {
    why = "the browser build plays offline: --server needs the desktop game";
    return false;
}

}  // namespace lava::online
