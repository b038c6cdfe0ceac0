/*
 * Follows a session's input and run events and stores the runs that start on a fresh world.
 * FreshWorld takes the header and empties the log, the input tap then appends frames, and the end
 * of the run seals both into bytes for up to three places: the session's file, the best run's file
 * and the table's folder. The flag fresh_ ties these together: set by FreshWorld, spent by the
 * first run that ends.
 */
#include "replay/session_recorder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "data/daily_day.h"
#include "data/player_servers.h"
#include "data/run_table.h"
#include "gameplay/game_ctrl.h"
#include "gameplay/ghost_trail.h"
#include "gameplay/run_watch.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "replay/recording_file.h"
#include "replay/session_settings.h"

namespace lava::replay {
namespace {

// The first "run-N.lavarec" no row of the table uses.
std::string FreeName(const game::RunTable& table) {
    // Goes by the rows, not by the files on disk: with run-1 and run-3 in use the answer is run-2,
    // and a leftover file of that name is replaced.
    for (int n = 1;; ++n) {
        std::string name = "run-" + std::to_string(n) + ".lavarec";
        bool used = false;
        for (const game::TableRow& row : table.Rows()) used = used || row.recording == name;
        if (!used) return name;
    }
}

bool KeepsRecordings(const RecordTargets& targets) {
    return !targets.file.empty() || !targets.bestFile.empty() || !targets.tableDir.empty();
}

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, game::RunWatch& watch, RecordTargets targets)
    : engine_(engine), watch_(watch), targets_(std::move(targets)), log_(engine.GetScreenSize()) {
    if (KeepsRecordings(targets_))
        engine.SetInputTap([this](const FrameInput& frame) { Keep(frame); });
    // The best score is taken as the run starts, so the end is judged against the record the run
    // set out to beat, whatever is stored by then.
    watch.onRunStarted.push_back(
        [this](int) { bestAtStart_ = game::PlayerServers::Init().GetBestScore(); });
    watch.onRunEnded.push_back(
        [this](int number, const game::RunSummary& run) { RunEnded(number, run); });
}

SessionRecorder::~SessionRecorder() {
    engine_.SetInputTap(nullptr);
}

void SessionRecorder::FreshWorld(bool daily, const game::GhostTrailTaker* trails) {
    targets_.ghostTrails = trails;
    header_ = {};
    header_.seed = engine_.GetRandom().Seed();
    // The settings are what the world begins with, so they must be read before play can change
    // them.
    header_.settings = TakeSessionSettings(engine_);
    header_.settings.dailyRun = daily;
    header_.screen = engine_.GetScreenSize();
    log_ = FrameLog(header_.screen);
    fresh_ = true;
    full_ = false;
}

void SessionRecorder::Keep(const FrameInput& frame) {
    if (!fresh_ || full_) return;
    if (log_.Full()) {
        full_ = true;
        Log::Info("the run passed the " + std::to_string(kMostFrames) +
                  " frames a recording may hold: it is not recorded");
        return;
    }
    log_.Append(frame);
}

void SessionRecorder::RunEnded(int number, const game::RunSummary& run) {
    // Spent before any return, so a second run in the same world, whose frames did not start from
    // the header's state, is not stored under it.
    const bool fresh = std::exchange(fresh_, false);
    if (watch_.CalledOff()) {
        Log::Info("run " + std::to_string(number) + " was called off: it is not recorded");
        return;
    }
    if (!fresh || full_) return;
    header_.runNumber = number;
    header_.summary = run;
    const std::string bytes =
        KeepsRecordings(targets_) ? EncodeRecording(header_, log_) : std::string();
    if (!targets_.file.empty())
        Write(targets_.numbered ? NumberedPath(targets_.file, number) : targets_.file, bytes);
    const bool daily = game::GameCtrl::Instance && game::GameCtrl::Instance->dailyRun;
    // An equal score leaves the best file as it is, and a daily run is left out.
    if (!targets_.bestFile.empty() && !daily && run.score > bestAtStart_) {
        Write(targets_.bestFile, bytes);
        if (targets_.ghostTrails && !targets_.ghostFile.empty())
            Write(targets_.ghostFile, game::EncodeTrail(targets_.ghostTrails->Trail()));
    }
    EnterTable(run, daily, bytes);
}

void SessionRecorder::EnterTable(const game::RunSummary& run, bool daily,
                                 const std::string& bytes) {
    game::RunTable table(engine_.GetSettings());
    if (!table.Takes(run.score)) return;
    game::TableRow row{.score = run.score,
                       .floors = run.floors,
                       .bestCombo = run.bestCombo,
                       .coins = run.coins,
                       .date = game::DayText(game::DailySession::Init().day),
                       .daily = daily,
                       .recording = {}};
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!targets_.tableDir.empty()) {
        fs::create_directories(targets_.tableDir, ec);
        // The file is written before the row is offered, so the table does not name a recording
        // that failed to save; such a run is still offered, with an empty name.
        row.recording = FreeName(table);
        std::string error;
        if (!SaveRecording(targets_.tableDir + "/" + row.recording, bytes, error)) {
            Log::Error("the table's recording was not saved: " + error);
            row.recording.clear();
        }
    }
    // Rows pushed out take their files with them. The error code keeps a failed removal from
    // throwing.
    for (const game::TableRow& gone : table.Offer(row))
        if (!gone.recording.empty() && !targets_.tableDir.empty())
            fs::remove(targets_.tableDir + "/" + gone.recording, ec);
}

void SessionRecorder::Write(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!SaveRecording(path, bytes, error)) Log::Error("the recording was not saved: " + error);
}

}  // namespace lava::replay
