#include "replay/session_recorder.h"

#include "data/player_servers.h"
#include "gameplay/run_watch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "replay/recording_file.h"
#include "replay/session_settings.h"

namespace lava::replay {

SessionRecorder::SessionRecorder(Engine& engine, game::RunWatch& watch, RecordTargets targets)
    : engine_(engine), watch_(watch), targets_(std::move(targets)), log_(engine.GetScreenSize()) {
    header_.seed = engine.GetRandom().Seed();
    header_.settings = TakeSessionSettings(engine);
    header_.screen = engine.GetScreenSize();
    engine.SetInputTap([this](const FrameInput& frame) { log_.Append(frame); });
    watch.onRunStarted.push_back(
        [this](int) { bestAtStart_ = game::PlayerServers::Init().GetBestScore(); });
    watch.onRunEnded.push_back(
        [this](int number, const game::RunSummary& run) { RunEnded(number, run); });
}

SessionRecorder::~SessionRecorder() {
    engine_.SetInputTap(nullptr);
}

void SessionRecorder::RunEnded(int number, const game::RunSummary& run) {
    if (calledOff_) return;
    if (watch_.CalledOff()) {
        calledOff_ = true;
        Log::Info("run " + std::to_string(number) +
                  " was called off: it and the runs after it are not recorded");
        return;
    }
    header_.runNumber = number;
    header_.summary = run;
    const std::string bytes = EncodeRecording(header_, log_);
    if (!targets_.file.empty())
        Write(targets_.numbered ? NumberedPath(targets_.file, number) : targets_.file, bytes);
    if (!targets_.bestFile.empty() && run.score > bestAtStart_) Write(targets_.bestFile, bytes);
}

void SessionRecorder::Write(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!SaveRecording(path, bytes, error)) Log::Error("the recording was not saved: " + error);
}

}  // namespace lava::replay
