/*
 * Feeds a recording's settings and frames into the engine, stops it when the replayed run ends,
 * and states in text where the outcome departs from the recording. The constructor sets up the
 * feed, Play runs the engine on it, and Differences compares what Play returns.
 */
#include "replay/recording_player.h"

#include "platform/engine/engine.h"
#include "replay/session_settings.h"

namespace lava::replay {

RecordingPlayer::RecordingPlayer(Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording) {
    PutSessionSettings(engine, recording.settings);
    // The feed captures this player, and the player refers to the caller's recording, so both must
    // stay in place while the engine takes input.
    engine.SetInputFeed(
        [this](FrameInput& input) {
            if (next_ < recording_.frames.size()) input = recording_.frames[next_++];
        },
        recording.screen);
}

ReplayResult RecordingPlayer::Play(game::RunWatch& watch) {
    ReplayResult result;
    watch.onRunEnded.push_back([this, &result](int, const game::RunSummary& run) {
        if (result.ended) return;
        result.ended = true;
        result.summary = run;
        engine_.RequestQuit();
    });
    result.framesPlayed = engine_.Run(recording_.frames.size());
    // The handler refers to the local result, so it must come off before the return; one added
    // after it and left in place would be popped instead.
    watch.onRunEnded.pop_back();
    return result;
}

std::string Differences(const Recording& recording, const ReplayResult& replayed) {
    const size_t frames = recording.frames.size();
    const std::string run = "run " + std::to_string(recording.runNumber);
    // With no end there is no summary to compare, just defaults.
    if (!replayed.ended) {
        return run + " did not end: the replay stopped after " +
               std::to_string(replayed.framesPlayed) + " of the recording's " +
               std::to_string(frames) + " frames\n";
    }
    std::string out;
    const auto compare = [&out](const char* what, int64_t recorded, int64_t played) {
        if (recorded != played)
            out += std::string(what) + ": recorded " + std::to_string(recorded) + ", replayed " +
                   std::to_string(played) + "\n";
    };
    const game::RunSummary& want = recording.summary;
    const game::RunSummary& got = replayed.summary;
    compare("floors", want.floors, got.floors);
    compare("score", want.score, got.score);
    compare("best_combo", want.bestCombo, got.bestCombo);
    compare("coins", want.coins, got.coins);
    compare("frames", int64_t(want.frames), int64_t(got.frames));
    if (replayed.framesPlayed != frames)
        out += run + " ended in frame " + std::to_string(replayed.framesPlayed) +
               " of its world; the recording ends in frame " + std::to_string(frames) + "\n";
    return out;
}

}  // namespace lava::replay
