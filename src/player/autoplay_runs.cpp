/*
 * The frame hook and the four phase steps do nothing here.
 */
#include "player/autoplay_runs.h"

namespace lava::game {

void AutoplayRuns::OnFrame() {}
void AutoplayRuns::AtHome() {}
void AutoplayRuns::WhileRunning() {}
void AutoplayRuns::AtGameOver() {}
void AutoplayRuns::EndRun() {}

}  // namespace lava::game
