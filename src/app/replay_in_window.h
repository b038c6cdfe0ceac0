// Plays a kept recording in a window of its own, by starting this program again with --replay,
// so the game that asked goes on as it was: a replay needs a game of its own from the first frame.
#pragma once

#include <string>

namespace lava {

// Does not wait for the replay; a replay that cannot start is logged. The replay speaks `lang`
// ("zh" or "en"), the language of the game that asked.
void ReplayInWindow(const std::string& recording, const std::string& lang);

}  // namespace lava
