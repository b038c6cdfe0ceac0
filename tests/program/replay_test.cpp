// Recorded runs, checked by the program itself: a seeded headless run, a session's last run on
// its own and a run with a window's uneven frames all verify, writing nothing, and every damaged
// or edited recording is refused with exit 1 and a reason, without playing on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "autoplay/autoplay_runs.h"
#include "gameplay/run_watch.h"
#include "platform/engine/engine.h"
#include "replay/recording_file.h"
#include "replay/recording_player.h"
#include "replay/session_recorder.h"
#include "session/game_session.h"
#include "support/case_names.h"
#include "support/odd_entries.h"
#include "support/program_run.h"

namespace lava {
namespace {

namespace fs = std::filesystem;
using test::Program;
using test::ReadFile;
using test::ScratchFolder;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome RunGame(const std::string& arguments, const fs::path& folder) {
    const fs::path err = folder / "stderr.txt";
    Program program(std::string(LAVA_GAME_BINARY) + " " + arguments + " 2>" + err.string());
    program.Finish();
    return {program.exitCode, program.out, ReadFile(err)};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One seeded headless run recorded once for the suite: seed 3's first run is one of the short.
class ReplayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = ScratchFolder("replay");
        recorded = RunGame("--headless --runs 1 --seed 3 --record " + File().string() +
                               " --data-dir " + (folder / "data").string(),
                           folder);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    static fs::path File() { return folder / "run.lavarec"; }

    static fs::path folder;
    static Outcome recorded;
};

fs::path ReplayTest::folder;
Outcome ReplayTest::recorded;

TEST_F(ReplayTest, ASeededHeadlessRunVerifiesWithExactlyItsLine) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_EQ(recorded.out.rfind("run 1: floors ", 0), 0u) << recorded.out;

    // The command-line seed is not the recording's and is not read.
    const Outcome verified = RunGame("--verify " + File().string() + " --seed 99", folder);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, recorded.out);

    // The first run beats an empty profile's best score, so it is the data folder's best run.
    EXPECT_EQ(ReadFile(folder / "data" / replay::kBestRunFile), ReadFile(File()));
}

// Verifying and replaying write nothing: no folder of the player's, no scratch folder either, so
// a verify runs where neither a home nor a temporary folder exists.
TEST_F(ReplayTest, VerifyingNeedsNoFolderToWriteIn) {
    const fs::path nowhere = folder / "nowhere";
    const std::string env = "HOME=" + nowhere.string() + " TMPDIR=" + nowhere.string() +
                            " XDG_DATA_HOME=" + nowhere.string() + " ";
    Program program(env + LAVA_GAME_BINARY + " --verify " + File().string() + " 2>/dev/null");
    program.Finish();
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_EQ(program.out, recorded.out);
    EXPECT_FALSE(fs::exists(nowhere));
}

// A player who slowed the game records runs at that speed, and their replay plays them so.
TEST_F(ReplayTest, ASlowedRunVerifiesAtItsSpeed) {
    const fs::path slowed = ScratchFolder("replay-slowed");
    fs::create_directories(slowed / "data");
    WriteBytes(slowed / "data" / "settings.json", R"({"GameSpeed":70})");
    const fs::path file = slowed / "run.lavarec";
    const Outcome played = RunGame("--headless --runs 1 --seed 3 --record " + file.string() +
                                       " --data-dir " + (slowed / "data").string(),
                                   slowed);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_NE(played.out.find(" speed 70\n"), std::string::npos) << played.out;

    const Outcome verified = RunGame("--verify " + file.string(), slowed);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, played.out);
    fs::remove_all(slowed);
}

// What the game plays with, its recordings hold: tutorial steps it knows nothing of, a control mode
// and a purse the profile mends.
TEST_F(ReplayTest, ARunOfOddStoredSettingsVerifies) {
    const fs::path odd = ScratchFolder("replay-odd");
    fs::create_directories(odd / "data");
    WriteBytes(odd / "data" / "settings.json",
               R"({"TapCtrlintro":7,"SlideCtrlintro":-2147483648,)"
               R"("PlayerSaveData":"{\"CoinCount\":-5,\"CtrlMode\":7}"})");
    const fs::path file = odd / "run.lavarec";
    const Outcome played = RunGame("--headless --runs 1 --seed 3 --record " + file.string() +
                                       " --data-dir " + (odd / "data").string(),
                                   odd);
    ASSERT_EQ(played.exitCode, 0) << played.err;

    const Outcome verified = RunGame("--verify " + file.string(), odd);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, played.out);
    fs::remove_all(odd);
}

// A window's frames, not the headless backend's even 1/120 s: every length from 1/240 s to
// 1/30 s, and now and then a stall longer than the engine lets a frame count.
class UnevenFrames final : public Backend {
  public:
    bool Headless() const override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    ScreenSize Size() const override { return {540, 960}; }
    double RealFrameSeconds() override {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        if (++frame_ % 700 == 0) return 0.25;
        return 1.0 / 240 + double(state_ >> 40) / double(1ull << 24) * (1.0 / 30 - 1.0 / 240);
    }
    void LimitFrameRate(int) override {}
    void Present() override {}
    DrawSurface* Drawing() override { return nullptr; }

  private:
    uint64_t state_ = 1;
    uint64_t frame_ = 0;
};

// One autoplayed run of seed 3 on the backend, recorded to the file.
game::RunSummary RecordOneRun(std::unique_ptr<Backend> backend, const fs::path& file,
                              const fs::path& dataDir) {
    fs::create_directories(dataDir);
    session::GameSession gameSession(
        {.backend = std::move(backend), .seed = 3, .dataDir = dataDir.string()});
    Engine& engine = gameSession.GetEngine();
    std::string error;
    EXPECT_TRUE(gameSession.Load(error)) << error;
    game::RunWatch& watch = gameSession.Watch();
    gameSession.Record({.file = file.string()});
    game::AutoplayRuns runs(engine, watch, 1);
    gameSession.OnEveryWorld([&runs] { runs.EnterWorld(); });
    runs.onAllRunsEnded = [&engine] { engine.RequestQuit(); };
    engine.Run(200000);
    EXPECT_EQ(watch.RunsEnded(), 1);
    return watch.RunsEnded() == 1 ? watch.Finished()[0] : game::RunSummary{};
}

TEST_F(ReplayTest, ARunWithAWindowsUnevenFramesVerifiesHeadless) {
    const fs::path file = folder / "uneven.lavarec";
    const game::RunSummary run =
        RecordOneRun(std::make_unique<UnevenFrames>(), file, folder / "uneven-data");
    const replay::DecodedRecording loaded = replay::LoadRecording(file.string());
    ASSERT_EQ(loaded.error, "");
    std::set<float> steps;
    for (const FrameInput& frame : loaded.recording.frames) steps.insert(frame.seconds);
    EXPECT_GT(steps.size(), 1000u) << "the recording keeps every frame's own step";

    const Outcome verified = RunGame("--verify " + file.string(), folder);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, game::RunLine(1, run) + "\n");
}

// Each run of a session begins on a fresh world: the last run's recording holds that run and
// nothing of the runs before it, verifies alone, and its replay is in the run from its first frame.
TEST_F(ReplayTest, TheLastRunOfASessionIsRecordedAloneAndReplaysFromItsFirstFrame) {
    const fs::path session = ScratchFolder("replay-session");
    fs::create_directories(session / "data");
    const fs::path file = session / "run.lavarec";
    const Outcome played = RunGame("--headless --runs 3 --seed 3 --record " + file.string() +
                                       " --data-dir " + (session / "data").string(),
                                   session);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string last = played.out.substr(played.out.rfind("run 3: "));
    const fs::path lastFile = replay::NumberedPath(file.string(), 3);

    const replay::DecodedRecording loaded = replay::LoadRecording(lastFile.string());
    ASSERT_EQ(loaded.error, "");
    const replay::Recording& recording = loaded.recording;
    EXPECT_EQ(recording.runNumber, 3);
    EXPECT_EQ(game::RunLine(3, recording.summary) + "\n", last);
    // The run's own frames and the one it ends in: no home screen, no earlier run.
    EXPECT_LE(recording.frames.size(), recording.summary.frames + 2);

    const Outcome verified = RunGame("--verify " + lastFile.string(), session);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, last);

    {
        session::GameSession replayed({.seed = recording.seed});
        Engine& engine = replayed.GetEngine();
        replay::RecordingPlayer player(engine, recording);
        replayed.StartWithRun(recording.settings.dailyRun);
        std::string error;
        ASSERT_TRUE(replayed.Load(error)) << error;
        engine.RunFrame();
        EXPECT_TRUE(replayed.Watch().InRun()) << "the run begins on the replay's first frame";
        EXPECT_EQ(replayed.Watch().StartFrame(), 0u);
        const replay::ReplayResult result = player.Play(replayed.Watch());
        EXPECT_TRUE(result.ended);
        EXPECT_EQ(result.summary, recording.summary);
    }
    fs::remove_all(session);
}

// A player at a keyboard: from the 40th frame on, every key the game can receive is pressed and
// let go, twice (so F1's help and the pause key's pause close again), one key a frame; all but
// Escape, which at home asks to quit and the next confirm key answers.
class EveryKeyPressed final : public Backend {
  public:
    bool Headless() const override { return true; }
    void PollEvents(std::vector<InputEvent>& events) override {
        const uint64_t frame = frame_++;
        const uint64_t keys = uint64_t(kLastKey);
        if (frame < 40 || (frame - 40) / 2 >= 2 * keys) return;
        const Key key = Key(1 + (frame - 40) / 2 % keys);
        if (key == Key::Escape) return;
        const auto type = frame % 2 == 0 ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        events.push_back(InputEvent::KeyEvent(type, key));
    }
    ScreenSize Size() const override { return {540, 960}; }
    double RealFrameSeconds() override { return 1.0 / 120; }
    void LimitFrameRate(int) override {}
    void Present() override {}
    DrawSurface* Drawing() override { return nullptr; }

  private:
    uint64_t frame_ = 0;
};

TEST_F(ReplayTest, ARunWithEveryKeyPressedVerifies) {
    const fs::path file = folder / "keys.lavarec";
    const game::RunSummary run =
        RecordOneRun(std::make_unique<EveryKeyPressed>(), file, folder / "keys-data");
    const replay::DecodedRecording loaded = replay::LoadRecording(file.string());
    ASSERT_EQ(loaded.error, "");
    std::set<Key> pressed;
    for (const FrameInput& frame : loaded.recording.frames)
        for (const InputEvent& event : frame.events)
            if (event.type == InputEvent::Type::KeyDown) pressed.insert(event.key);
    for (Key key : {Key::F1, Key::F11, Key::Q, Key::Z, Key::Num0, Key::Num9})
        EXPECT_TRUE(pressed.count(key)) << "key " << int(key) << " is not in the recording";

    const Outcome verified = RunGame("--verify " + file.string(), folder);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, game::RunLine(1, run) + "\n");
}

struct Damage {
    const char* name;
    std::string (*make)(const std::string& good);
    std::string message;
};

std::string Decoded(const std::string& good, void (*edit)(replay::Recording&)) {
    replay::Recording recording = replay::DecodeRecording(good).recording;
    edit(recording);
    return replay::EncodeRecording(recording);
}

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

const Damage kDamages[] = {
    {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "checksum does not match"},
    {"cut inside the header", [](const std::string& good) { return good.substr(0, 12); },
     "cut short"},
    {"empty", [](const std::string&) { return std::string(); }, "not a recording of this game"},
    {"junk",
     [](const std::string&) {
         std::string junk;
         for (uint32_t x = 7; junk.size() < 4000; x = x * 1103515245u + 12345u)
             junk.push_back(char(x >> 16));
         return junk;
     },
     "not a recording of this game"},
    {"another simulation version",
     [](const std::string& good) {
         return Decoded(good, [](replay::Recording& r) { r.simulationVersion += 1; });
     },
     "simulation version " + std::to_string(replay::kSimulationVersion + 1)},
    {"another format", [](const std::string& good) { return Flipped(good, 8); }, "format 19"},
    // The score's bytes, and a byte amid the frames, changed without sealing the file again.
    {"edited summary", [](const std::string& good) { return Flipped(good, 66); },
     "checksum does not match"},
    {"edited input", [](const std::string& good) { return Flipped(good, good.size() / 2); },
     "checksum does not match"},
    // Sealed again, as a cheat would: the replay itself tells.
    {"edited summary sealed again",
     [](const std::string& good) {
         return Decoded(good, [](replay::Recording& r) { r.summary.score += 10; });
     },
     "score: recorded"},
    {"edited input sealed again",
     [](const std::string& good) {
         return Decoded(good, [](replay::Recording& r) {
             for (FrameInput& frame : r.frames) frame.events.clear();
         });
     },
     "run 1 did not end"},
};

class DamagedRecordingTest : public ReplayTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordingTest, IsRefusedWithExit1AndAReason) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const fs::path file = folder / "damaged.lavarec";
    WriteBytes(file, GetParam().make(ReadFile(File())));
    const Outcome verified = RunGame("--verify " + file.string(), folder);
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_EQ(verified.out, "");
    EXPECT_NE(verified.err.find(GetParam().message), std::string::npos) << verified.err;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecordingTest, ::testing::ValuesIn(kDamages),
                         test::CaseName{});

// Nothing in the place of a recording is read without a bound or waited on: each is refused at
// once for what it is.
class OddRecordingTest : public ReplayTest, public ::testing::WithParamInterface<test::OddEntry> {};

TEST_P(OddRecordingTest, IsRefusedWithoutReadingIt) {
    const fs::path file = folder / ("odd-" + std::string(GetParam().name));
    if (!GetParam().make(file)) GTEST_SKIP() << "this machine cannot make the entry";
    const Outcome verified = RunGame("--verify " + file.string(), folder);
    fs::remove_all(file);
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_EQ(verified.out, "");
    EXPECT_NE(verified.err.find(": cannot be read: it "), std::string::npos) << verified.err;
}

INSTANTIATE_TEST_SUITE_P(Entries, OddRecordingTest, ::testing::ValuesIn(test::kOddEntries),
                         test::CaseName{});

// A well-formed recording of more frames than any may hold is refused before its frames are read.
TEST_F(ReplayTest, ARecordingOfTooManyFramesIsRefused) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The header alone, sealed with no frames, ends with the frame count and the checksum: the
    // count is set past the bound, that many empty frames follow, and the file is sealed again.
    replay::Recording recording = replay::DecodeRecording(ReadFile(File())).recording;
    recording.frames.clear();
    std::string bytes = replay::EncodeRecording(recording);
    bytes.resize(bytes.size() - 8);
    const uint32_t count = replay::kMostFrames + 1;
    for (size_t i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(count >> (8 * i))));
    bytes.append(std::string(count, '\0'));
    const uint32_t crc = replay::RecordingChecksum(bytes);
    for (size_t i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(crc >> (8 * i))));
    const fs::path file = folder / "too-long.lavarec";
    WriteBytes(file, bytes);
    const Outcome verified = RunGame("--verify " + file.string(), folder);
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_NE(verified.err.find("more than the 4194304 a recording may hold"), std::string::npos)
        << verified.err;
}

TEST_F(ReplayTest, AMissingRecordingIsRefused) {
    const Outcome verified = RunGame("--verify " + (folder / "none.lavarec").string(), folder);
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_NE(verified.err.find("cannot be read"), std::string::npos) << verified.err;
}

}  // namespace
}  // namespace lava
