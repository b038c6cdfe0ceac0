// The program: reads the command line, picks the backend, loads the scene and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/play_recording.h"
#include "app/quit_signals.h"
#include "app/replay_in_window.h"
#include "app/scratch_data_dir.h"
#include "app/standard_output.h"
#include "app/window_identity.h"
#include "autoplay/autoplay_runs.h"
#include "data/daily_day.h"
#include "data/game_settings.h"
#include "gameplay/ghost_trail.h"
#include "gameplay/run_watch.h"
#include "online/online_runs.h"
#include "platform/backend/backend.h"
#include "platform/core/log.h"
#include "platform/core/system_language.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "platform/render/renderer.h"
#include "platform/uikit/font_finder.h"
#include "platform/uikit/font_library.h"
#include "replay/recording_file.h"
#include "replay/session_recorder.h"
#include "session/content_check.h"
#include "session/game_session.h"
#include "ui/main_ui_mgr.h"
#include "ui/runs_table_screen.h"

namespace {

// A display that is named but cannot be reached counts as none, with one warning: the game
// would otherwise run a window nobody sees.
bool WindowCanShow() {
    std::string why;
    if (lava::DisplayReachable(why)) return true;
    if (!why.empty()) std::cerr << "lava-leap: " << why << "; running headless\n";
    return false;
}

// Headless runs without a frame limit stop after this many frames.
constexpr uint64_t kHeadlessFrames = 600;
constexpr int kHeadlessAutoplayRuns = 3;

// What the frames need, on the heap: in a browser they run after main has returned. They go in
// the reverse of their order here: the built-in player first, the scratch folder last.
struct Program {
    std::unique_ptr<lava::ScratchDataDir> scratch;
    std::unique_ptr<lava::session::GameSession> session;
    // Ends before the session, waiting a while for the verdicts on the runs it submitted.
    std::unique_ptr<lava::online::OnlineRuns> online;
    // The session's worlds step it until the session goes.
    std::unique_ptr<lava::game::AutoplayRuns> autoplayRuns;
    lava::CommandLine cl;
    bool headless = false;
    bool autoplay = false;
    bool cannotPlay = false;
    int exitCode = 0;
};

int AlreadyRunning(const std::string& dataDir) {
    std::cerr << "lava-leap: the game is already running with the data folder " << dataDir
              << "; close it first. This copy does not start.\n";
    return 1;
}

int Finish(const Program& program, uint64_t frames) {
    lava::Engine& engine = program.session->GetEngine();
    if (!program.headless) lava::game::GameSettings::Init().SetWindow(engine.GetBackend().Window());
    // Leaving main saves and removes the scratch folder on the way out.
    if (const int signal = lava::QuitSignal().load()) {
        lava::Log::Info("signal " + std::to_string(signal) + ": the game saves and quits");
        return 128 + signal;
    }
    if (program.cannotPlay) return 1;
    const lava::CommandLine& cl = program.cl;
    if (!cl.screenshot.empty() && !engine.GetRenderer().SaveScreenshot(cl.screenshot)) {
        std::cerr << "lava-leap: the screenshot " << cl.screenshot << " could not be saved\n";
        return 1;
    }
    if (program.headless && !program.autoplay)
        std::printf("home: frames %llu objects %zu game_time %.3f\n", (unsigned long long)frames,
                    engine.GetScene().ObjectCount(), engine.GetTime().time);
    return lava::OutputWritten() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lava;
    const CommandLineParse parsed = ParseCommandLine(argc, argv);
    if (auto exit = EarlyExit(parsed, "lava-leap", std::cout, std::cerr)) return *exit;
    auto program = std::make_shared<Program>();
    CommandLine& cl = program->cl;
    cl = parsed.commandLine;
    Log::SetVerbose(cl.verbose);
    CatchQuitSignals();
    // Every screen speaks Chinese: without a font for it nothing on them could be read.
    if (FontLibrary::DefaultFont().empty()) {
        std::cerr << "lava-leap: no font with Chinese characters was found; install one, "
                     "for example: sudo apt-get install "
                  << kCjkFontPackage << "\n";
        return 1;
    }
    SetWindowClass(kAppId);
    const bool headless = program->headless = cl.headless || !WindowCanShow();
    if (!cl.replay.empty() || !cl.verify.empty()) return PlayRecording(cl, headless);
    const bool autoplay = program->autoplay = cl.autoplay.value_or(headless);
    if (std::string why; !cl.server.empty() && !online::OnlinePossible(why)) {
        std::cerr << "lava-leap: " << why << "\n";
        return kBadCommandLineExit;
    }

    // Autoplay must never touch the player's own profile: without a folder of its own it plays in
    // a fresh one.
    std::unique_ptr<ScratchDataDir>& scratch = program->scratch;
    if (autoplay && cl.dataDir == DefaultDataDir()) {
        scratch = std::make_unique<ScratchDataDir>();
        if (scratch->path.empty()) {
            std::cerr << "lava-leap: no temporary data folder for autoplay\n";
            return 1;
        }
        cl.dataDir = scratch->path;
    }
    if (cl.dataDir.empty()) {
        std::cerr << "lava-leap: no data folder: " << NoDefaultDataDirWhy()
                  << "; give --data-dir DIR\n";
        return kBadCommandLineExit;
    }

    std::string error;
    std::string contentDir;
    if (!session::ContentDirFromEnvironment(session::kMainScene, contentDir, error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    if (!CreateDataDir(cl.dataDir, error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    // Two copies on one folder would save over each other; the second one stops before it
    // touches anything, the log included.
    if (SettingsStore::InUseElsewhere(cl.dataDir)) {
        return AlreadyRunning(cl.dataDir);
    }
    if (!cl.dataDir.empty()) Log::SetFile(cl.dataDir + "/lava-leap.log");

    BackendConfig backendConfig;
    backendConfig.size = {cl.width, cl.height};
    backendConfig.sizeAskedFor = cl.sizeGiven;
    backendConfig.offscreenRendering = headless && !cl.screenshot.empty();
    backendConfig.drawingStartsLater = true;
    std::unique_ptr<Backend> backend;
    if (headless) {
        backend = MakeHeadlessBackend(backendConfig);
    } else {
        backend = MakeWindowBackend(backendConfig, error);
        if (!backend) {
            std::cerr << "lava-leap: " << error << "\n";
            return 1;
        }
    }

    // A ticket names the session's seed in JSON, whose readers keep 53 bits of a number.
    const uint64_t seed =
        cl.seed ? *cl.seed : Random::ClockSeed() & (cl.server.empty() ? ~0ull : (1ull << 53) - 1);
    std::optional<online::OnlineRuns::DailyTicket> worldDaily;
    if (!cl.server.empty()) {
        program->online = std::make_unique<online::OnlineRuns>(
            online::OnlineConfig{cl.server, cl.name, cl.dataDir, seed});
        // Online, the daily run is the world's: its seed comes with its ticket, before it starts.
        if (cl.daily) worldDaily = program->online->TakeDailyTicket();
    }
    program->session =
        std::make_unique<session::GameSession>(session::SessionConfig{.backend = std::move(backend),
                                                                      .seed = seed,
                                                                      .contentDir = contentDir,
                                                                      .dataDir = cl.dataDir});
    session::GameSession& gameSession = *program->session;
    Engine& engine = gameSession.GetEngine();
    // Two copies started at one instant both find the folder free above; only one holds it now.
    if (engine.GetSettings().HeldElsewhere()) {
        return AlreadyRunning(cl.dataDir);
    }
    engine.StopWhenSet(QuitSignal());
    game::DailySession& daily = game::DailySession::Init();
    if (!cl.date.empty()) daily.day = *game::ParseDay(cl.date);
    daily.startAtOnce = cl.daily;
    if (worldDaily) {
        daily.day = game::ParseDay(worldDaily->day).value_or(daily.day);
        daily.worldSeed = worldDaily->seed;
    }
    game::GameSettings& settings = game::GameSettings::Init();
    // A headless start has no player to speak to: it keeps the game's own language.
    if (!headless) settings.ChooseLanguageOnFirstStart(SystemLanguage());
    if (!cl.lang.empty())
        settings.UseLanguageForThisStart(cl.lang == "en" ? game::Language::En : game::Language::Zh);
    // The window opens as the player left it, unless a size is asked for this start.
    if (!headless && !cl.sizeGiven && settings.HasWindow()) {
        engine.GetBackend().SetWindowSize(settings.Window().size);
        engine.GetBackend().SetFullscreen(settings.Window().fullscreen);
    }
    if (!headless) ShowAppIcon(engine);

    if (!gameSession.Load(error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    game::RunWatch& watch = gameSession.Watch();
    const std::string keptDir = scratch ? "" : cl.dataDir;
    if (!keptDir.empty()) gameSession.AddGhostFrom(keptDir + "/" + game::kGhostTrailFile);
    // Online, every run is recorded to be submitted, in the data folder unless asked elsewhere.
    if (!cl.server.empty() && cl.record.empty()) {
        if (!CreateDataDir(cl.dataDir + "/online", error)) {
            std::cerr << "lava-leap: " << error << "\n";
            return 1;
        }
        cl.record = cl.dataDir + "/online/run.lavarec";
    }
    const bool numbered = cl.runs != 1;
    gameSession.Record(replay::RecordTargets{
        .file = cl.record,
        .numbered = numbered,
        .bestFile = keptDir.empty() ? "" : keptDir + "/" + replay::kBestRunFile,
        .ghostFile = keptDir.empty() ? "" : keptDir + "/" + game::kGhostTrailFile,
        .tableDir = keptDir.empty() ? "" : keptDir + "/" + replay::kTableDir});
    if (!keptDir.empty() && !headless)
        gameSession.OnEveryWorld([dir = keptDir] {
            game::MainUIMgr::Instance->RunsTable().onReplayRun = [dir](const std::string& file) {
                const bool english = game::GameSettings::Init().GetLanguage() == game::Language::En;
                ReplayInWindow(dir + "/" + replay::kTableDir + "/" + file, english ? "en" : "zh");
            };
        });
    if (program->online) {
        const auto file = [record = cl.record, numbered](int run) {
            return numbered ? replay::NumberedPath(record, run) : record;
        };
        watch.onRunStarted.push_back([online = program->online.get(), file](int run) {
            // A run the recorder leaves out must not be submitted with an older run's file.
            std::remove(file(run).c_str());
            online->RunStarted(run);
        });
        // After the recorder's own, which writes the file.
        watch.onRunEnded.push_back(
            [online = program->online.get(), file](int run, const game::RunSummary&) {
                online->RunEnded(run, file(run));
            });
    }
    // The window's renderer is made only now, while the pictures the scene loaded decode.
    if (!engine.GetBackend().StartDrawing(error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    uint64_t frameLimit = cl.frames ? uint64_t(*cl.frames) : 0;
    if (autoplay) {
        const int runs = cl.runs.value_or(headless ? kHeadlessAutoplayRuns : 0);
        program->autoplayRuns = std::make_unique<game::AutoplayRuns>(engine, watch, runs);
        game::AutoplayRuns& autoplayRuns = *program->autoplayRuns;
        gameSession.OnEveryWorld([&autoplayRuns] { autoplayRuns.EnterWorld(); });
        watch.onRunEnded.push_back([](int i, const game::RunSummary& run) {
            std::printf("%s\n", game::RunLine(i, run).c_str());
            std::fflush(stdout);
        });
        autoplayRuns.onAllRunsEnded = [&engine] { engine.RequestQuit(); };
        autoplayRuns.onCannotPlay = [&engine, self = program.get()](const std::string& why) {
            std::cerr << "lava-leap: autoplay stopped: " << why << "\n";
            self->cannotPlay = true;
            engine.RequestQuit();
        };
    } else {
        if (cl.runs)
            watch.onRunEnded.push_back([&engine, runs = *cl.runs](int i, const game::RunSummary&) {
                if (i >= runs) engine.RequestQuit();
            });
        if (headless && !cl.frames) frameLimit = kHeadlessFrames;
    }
    RunMainLoop(engine, frameLimit,
                [program](uint64_t frames) { program->exitCode = Finish(*program, frames); });
    // In a browser the frames are still to come, and the page has no use for the code.
    return program->exitCode;
}
