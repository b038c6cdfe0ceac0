// Daily runs, the table of the best runs and the ghost: a day's shaft is the same whatever the
// session's seed and differs from the next day's, the table keeps its ten best rows in order
// through a restart, and the ghost changes nothing a run reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "autoplay/autoplay_runs.h"
#include "data/daily_day.h"
#include "data/ghost_setting.h"
#include "data/player_servers.h"
#include "data/run_table.h"
#include "gameplay/ghost_runner.h"
#include "gameplay/run_watch.h"
#include "platform/storage/settings_store.h"
#include "support/game_fixture.h"
#include "ui/daily_button.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Each floor of the shaft as a daily run starts: its type, wall and where its platform stands.
struct FloorLook {
    // Type and wall are the enum values as numbers. The default comparison is exact for x and y
    // too, so two shafts are equal only if every platform stands at precisely the same place.
    int type;
    int wall;
    float x;
    float y;
    bool operator==(const FloorLook&) const = default;
};

// Builds a whole game, sets the day, starts the daily run through its button and reads the floors
// once the new world has had its first frame. The text must be a real day, because the parsed
// result is used without a check. The floors go away with the local world, so their values are
// copied out.
std::vector<FloorLook> DailyShaft(uint64_t sessionSeed, const char* day) {
    GameWorld world({.seed = sessionSeed});
    // Set before Start is called, so that the run begins on this day and not on the day the test
    // happens to run.
    DailySession::Init().day = *ParseDay(day);
    world.Step(2);
    MainUIMgr::Instance->Daily().Start();
    world.Step(1);
    std::vector<FloorLook> shaft;
    for (const FloorCtrl* floor : world.Game().floors) {
        const Vec3 at = floor->Platform()->WorldPosition();
        shaft.push_back({int(floor->floorType), int(floor->wallType), at.x, at.y});
    }
    return shaft;
}

TEST(DailyRunTest, TheShaftIsTheDaysWhateverTheSessionSeedAndAnotherDayDiffers) {
    EXPECT_EQ(DailySeed(*ParseDay("2026-12-24")), DailySeed(*ParseDay("2026-12-24")));
    EXPECT_NE(DailySeed(*ParseDay("2026-12-24")), DailySeed(*ParseDay("2026-12-25")));
    const std::vector<FloorLook> today = DailyShaft(1, "2026-12-24");
    // Guards the comparisons below: two empty shafts would also be equal.
    ASSERT_GE(today.size(), 5u);
    EXPECT_EQ(DailyShaft(987654321, "2026-12-24"), today);
    // The session seed is the one used for today, so the day alone makes the difference.
    EXPECT_NE(DailyShaft(1, "2026-12-25"), today);
}

TEST(DailyRunTest, ADailyRecordLeavesTheBestScoreAlone) {
    GameWorld world;
    // The low best score makes 50 an obvious record for an ordinary run, so it is the daily run
    // that keeps it from being stored.
    PlayerServers::Init().SetBestScore(3);
    world.Step(2);
    MainUIMgr::Instance->Daily().Start();
    world.Step(1);
    world.Game().playerScroe = 50;
    EXPECT_FALSE(world.Game().ChackSetRecord());
    EXPECT_EQ(PlayerServers::Init().GetBestScore(), 3);
}

TEST(DailyRunTest, OnlyRealDaysAreRead) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The cases are a leap day in a leap year and in a common year, a month past 12, a month of
    // one digit, text after the date, and a sign in place of a digit, which many number readers
    // would accept.
    for (const Case& c :
         {Case{"2024-02-29", true}, Case{"2023-02-29", false}, Case{"2026-13-01", false},
          Case{"2026-1-01", false}, Case{"2026-12-24x", false}, Case{"+026-12-24", false}})
        EXPECT_EQ(ParseDay(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(DayText(*ParseDay("2026-03-07")), "2026-03-07");
}

class RunTableTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is emptied first, in case an earlier process with the same id left one behind.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("run_table_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(RunTableTest, KeepsTheTenBestInOrderAcrossARestart) {
    // Fourteen scores for ten places, with 10 given twice, so rows are pushed out by better ones
    // and one row is too low to get in at all.
    const std::vector<int> scores = {40, 10, 90, 10, 70, 5, 120, 60, 30, 80, 20, 100, 1, 50};
    std::vector<TableRow> pushedOut;
    {
        // The inner block ends the first store and table before the second pair opens the same
        // folder, which is what a restart amounts to.
        SettingsStore store(dir.string());
        RunTable table(store);
        for (size_t i = 0; i < scores.size(); ++i) {
            // The index goes into floors, daily and the recording's name, so a row read back can
            // be matched with the offer it came from: 70 was offered at index 4, hence 4 floors,
            // not daily, and run-4.
            const TableRow row{.score = scores[i],
                               .floors = int(i),
                               .bestCombo = 3,
                               .coins = 7,
                               .date = "2026-12-24",
                               .daily = i % 2 == 1,
                               .recording = "run-" + std::to_string(i) + ".lavarec"};
            for (const TableRow& gone : table.Offer(row)) pushedOut.push_back(gone);
        }
        // Writes the rows out, so that the second store finds them in the folder.
        store.Flush();
    }
    SettingsStore store(dir.string());
    const RunTable table(store);
    std::vector<int> kept;
    for (const TableRow& row : table.Rows()) kept.push_back(row.score);
    ASSERT_EQ(kept, (std::vector<int>{120, 100, 90, 80, 70, 60, 50, 40, 30, 20}));
    // The first of two equal scores stays above, and a row comes back whole.
    EXPECT_EQ(table.Rows()[4], (TableRow{70, 4, 3, 7, "2026-12-24", false, "run-4.lavarec"}));
    std::vector<int> gone;
    for (const TableRow& row : pushedOut) gone.push_back(row.score);
    // The first ten offers fill the table. Then 20 pushes out 5, 100 pushes out one 10, 1 is
    // handed straight back because it is lower than everything kept, and 50 pushes out the other
    // 10.
    EXPECT_EQ(gone, (std::vector<int>{5, 10, 1, 10}));
}

// A line that cannot be read, or names a file outside the table's folder, is left out of the table
// and, at the next save, kept under a key of its own instead of lost.
TEST_F(RunTableTest, DamagedLinesAreLeftOutAndKeptAside) {
    // The first line has a letter where the number of floors belongs. The other three have
    // readable numbers and fail by the recording's name alone: a path that climbs out of the
    // folder, the parent folder and the folder itself.
    const std::string damaged =
        "12 x 3 7 2026-12-24 0 -\n"
        "30 4 3 7 2026-12-24 0 ../../etc/hostname\n"
        "31 4 3 7 2026-12-24 0 ..\n"
        "32 4 3 7 2026-12-24 0 .\n";
    SettingsStore store(dir.string());
    store.SetString(RunTable::kKey, "40 4 3 7 2026-12-24 0 run-1.lavarec\n" + damaged);
    // The table reads the store when it is built, so this has to come after the text is set.
    RunTable table(store);
    ASSERT_EQ(table.Rows().size(), 1u);
    table.Offer({.score = 50,
                 .floors = 5,
                 .bestCombo = 3,
                 .coins = 7,
                 .date = "2026-12-24",
                 .daily = false,
                 .recording = "run-2.lavarec"});
    // The lines are kept exactly as they were and in their order, without the good line that stood
    // above them.
    EXPECT_EQ(store.GetString(RunTable::kUnreadableKey), damaged);
    // A table built anew from the same store sees the rows with 40 and 50.
    EXPECT_EQ(RunTable(store).Rows().size(), 2u);
    // Saved again, the kept lines are not kept twice.
    RunTable(store).Offer({.score = 60,
                           .floors = 5,
                           .bestCombo = 3,
                           .coins = 7,
                           .date = "2026-12-24",
                           .daily = false,
                           .recording = ""});
    EXPECT_EQ(store.GetString(RunTable::kUnreadableKey), damaged);
}

// One seeded run of the built-in player, capped short, with the ghost shown or switched off.
struct GhostedRun {
    RunSummary summary;
    bool ghostSeen = false;
};

// Both calls use the same seed, trail and cap, so the ghost setting is the one thing that differs
// between the two runs.
GhostedRun PlayWithGhost(bool shown) {
    GameWorld world({.screen = {540, 960}, .seed = 7, .beforeLoad = [shown](Engine& e) {
                         SetGhostShown(e.GetSettings(), shown);
                     }});
    RunWatch& watch = world.Session().Watch();
    GhostTrail trail;
    // A made-up trail whose x goes round from -3 to 3 and whose y rises by 0.01 a point, to just
    // under 200. It has as many points as the loop below has frames at most.
    for (int i = 0; i < 20000; ++i) trail.at.push_back({float(i % 7) - 3, float(i) * 0.01f});
    const std::string trailFile = (std::filesystem::temp_directory_path() /
                                   ("ghost-test-" + std::to_string(getpid()) + ".ghost"))
                                      .string();
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before AddGhostFrom opens it.
    std::ofstream(trailFile, std::ios::binary) << EncodeTrail(trail);
    world.Session().AddGhostFrom(trailFile);
    std::filesystem::remove(trailFile);
    AutoplayRuns& session = world.Autoplay(1);
    session.runCapSeconds = 40;
    GhostedRun out;
    // The frame limit keeps a session that never finishes from hanging the test; the check of
    // RunsEnded then reports it.
    for (int frame = 0; frame < 20000 && !session.Done(); ++frame) {
        world.Step();
        // Looked up afresh every frame because the object need not be there in each one. Once the
        // ghost has been seen the flag stays set.
        const SceneObject* ghost = world.GetScene().Find("Ghost");
        out.ghostSeen = out.ghostSeen || (ghost && ghost->GetComponent<GhostRunner>()->Showing());
    }
    EXPECT_EQ(watch.RunsEnded(), 1);
    // front() on an empty list is undefined, so a run that did not finish leaves the summary at
    // its defaults.
    if (!watch.Finished().empty()) out.summary = watch.Finished().front();
    return out;
}

TEST(GhostTest, ARunWithTheGhostPlaysAsOneWithItSwitchedOff) {
    const GhostedRun on = PlayWithGhost(true);
    const GhostedRun off = PlayWithGhost(false);
    // These two checks prove that the runs really differed in the ghost, and the floors above zero
    // that there was something to compare; without them two empty runs would pass.
    EXPECT_TRUE(on.ghostSeen);
    EXPECT_FALSE(off.ghostSeen);
    EXPECT_GT(on.summary.floors, 0);
    EXPECT_EQ(on.summary, off.summary);
}

TEST(GhostTest, ATrailComesBackWholeAndADamagedOneIsRefused) {
    const GhostTrail trail{{{1.5f, -2}, {0, 5}, {-3.25f, 10}}};
    const std::string bytes = EncodeTrail(trail);
    EXPECT_EQ(DecodeTrail(bytes), trail);
    // One byte short is refused as a whole, not read as a shorter trail. The next line swaps the
    // first seven bytes for seven others, so the length is right and only the beginning is wrong.
    EXPECT_FALSE(DecodeTrail(bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(DecodeTrail("LAVAREC" + bytes.substr(7)));
}

}  // namespace
}  // namespace lava::game
