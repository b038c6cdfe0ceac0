/*
 * Loads a recording, builds a session from its seed, screen size and daily-run setting, plays it
 * through the engine and compares the outcome with the recorded one. The order of setup matters:
 * the backend goes into the config, the config into the session, and the recording player takes
 * the session's engine before the run is started and loaded. A step that fails puts its reason on
 * stderr and ends with 1. A quit signal is looked at before the comparison.
 */
#include "app/play_recording.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "app/quit_signals.h"
#include "app/standard_output.h"
#include "app/window_identity.h"
#include "data/game_settings.h"
#include "platform/engine/engine.h"
#include "replay/recording_file.h"
#include "replay/recording_player.h"
#include "session/content_check.h"
#include "session/game_session.h"

namespace lava {
namespace {

// A null result means no backend; error is passed to the window backend alone.
std::unique_ptr<Backend> OpenBackend(const replay::Recording& recording, bool headless,
                                     bool english, std::string& error) {
    BackendConfig config;
    config.size = recording.screen;
    config.sizeAskedFor = true;
    // A replay's window says so, in the player's language, so it is not taken for the game.
    config.title = english ? "Lava Leap · replay of run " + std::to_string(recording.runNumber)
                           : "熔岩跳跃 · 第 " + std::to_string(recording.runNumber) + " 局回放";
    if (!headless) return MakeWindowBackend(config, error);
    // SDL reads these when it starts, so they are set before the backend is made. The 1 overwrites
    // a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return MakeHeadlessBackend(config);
}

}  // namespace

int PlayRecording(const CommandLine& cl, bool headless) {
    const bool verify = !cl.verify.empty();
    // When both options are given, --verify decides the file.
    const replay::DecodedRecording loaded = replay::LoadRecording(verify ? cl.verify : cl.replay);
    if (!loaded.error.empty()) {
        std::cerr << "lava-leap: " << loaded.error << "\n";
        return 1;
    }
    const replay::Recording& recording = loaded.recording;

    // A replay writes nothing: its settings live in the store's memory alone, and its log goes
    // to the terminal. No folder of the player's is touched, none is made.
    std::string error;
    session::SessionConfig config;
    if (!session::ContentDirFromEnvironment(session::kMainScene, config.contentDir, error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    // --verify runs without a window even when headless is false.
    config.backend = OpenBackend(recording, headless || verify, cl.lang == "en", error);
    if (!config.backend) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    config.seed = recording.seed;
    // The config is moved from here and must not be read again.
    session::GameSession gameSession(std::move(config));
    Engine& engine = gameSession.GetEngine();
    engine.StopWhenSet(QuitSignal());
    if (!headless && !verify) ShowAppIcon(engine);
    replay::RecordingPlayer player(engine, recording);
    if (!cl.lang.empty())
        game::GameSettings::Init().UseLanguageForThisStart(cl.lang == "en" ? game::Language::En
                                                                           : game::Language::Zh);
    gameSession.StartWithRun(recording.settings.dailyRun);
    if (!gameSession.Load(error)) {
        std::cerr << "lava-leap: " << error << "\n";
        return 1;
    }
    const replay::ReplayResult result = player.Play(gameSession.Watch());
    // An interrupted replay stops short of the recorded end, so testing the signal first keeps it
    // from being reported as a mismatch. SIGINT, number 2, gives exit code 130.
    if (const int signal = QuitSignal().load()) return 128 + signal;
    const std::string differences = replay::Differences(recording, result);
    const std::string line = game::RunLine(recording.runNumber, result.summary);
    if (!differences.empty()) {
        std::cerr << "lava-leap: the replay does not reach what the recording states\n"
                  << "  recorded: " << game::RunLine(recording.runNumber, recording.summary)
                  << "\n  replayed: " << (result.ended ? line : "no end") << "\n"
                  << differences;
        return 1;
    }
    std::printf("%s\n", line.c_str());
    // printf may only have filled a buffer, so a matching replay still returns 1 when the flush
    // fails.
    return OutputWritten() ? 0 : 1;
}

}  // namespace lava
