/*
 * Saves values through a SettingsStore and checks them in two ways: from the raw JSON file and
 * through a new store on the same folder. A store writes on Flush and when it is destroyed, so
 * many tests close one in an inner scope before they look at the disk. Bad content is written into
 * the file before a store opens it, and failing saves come from a WriteBlocker that is switched on
 * around a store already open. Captured log lines are shared state that TakeCaptured empties, so
 * tests that count errors drain it first where earlier steps may have logged. The last test kills
 * a forked child in the middle of saving and inspects the file it leaves.
 */
#include "platform/storage/settings_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "support/read_file.h"
#include "support/settings_folder.h"

namespace {

namespace fs = std::filesystem;
using lava::LogLevel;
using lava::SettingsStore;
using nlohmann::json;

using lava::test::ReadFile;

void WriteFile(const fs::path& path, const std::string& text) {
    // Opening truncates what was there, and the temporary stream closes at the end of the
    // statement, so the text is complete before a store opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

int CountErrors(const std::vector<lava::Log::Line>& lines) {
    int errors = 0;
    // The comparison adds 1 for an error and 0 for a line of any other level.
    for (const auto& line : lines) errors += line.level == LogLevel::Error;
    return errors;
}

class SettingsStoreTest : public lava::test::SettingsFolderTest {};

TEST_F(SettingsStoreTest, ValuesSurviveIntoTheNextInstance) {
    // In a raw string the backslashes stay as they are, so this is JSON text that has to be
    // escaped a second time when it is stored as a string.
    const std::string profile = R"({"CoinCount":3,"Name":"ü \"q\"\n"})";
    {
        // There is no Flush in this scope: the values must reach the disk when the store is
        // destroyed.
        SettingsStore store(dir_);
        store.SetInt("Coins", 41);
        store.SetInt("Coins", 42);
        store.SetInt("Lowest", INT_MIN);
        store.SetString("Profile", profile);
        store.SetString("Gone", "soon");
        store.DeleteKey("Gone");
        store.DeleteKey("NeverThere");
        store.SetString("Kind", "text");
        // Setting a key with another kind replaces the old value; the key does not end up holding
        // both.
        store.SetInt("Kind", 5);
    }
    const json onDisk = json::parse(ReadFile(File()));
    ASSERT_TRUE(onDisk.is_object());
    // The four are Coins, Lowest, Profile and Kind. The deleted key must leave no trace, not even
    // a null.
    EXPECT_EQ(onDisk.size(), 4u);

    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("Coins"), 42);
    EXPECT_EQ(store.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.GetString("Profile"), profile);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_TRUE(store.HasKey("Kind"));
    EXPECT_EQ(store.GetInt("Kind"), 5);
    // Asking for the wrong kind gives the fallback, just as a missing key does, and neither logs
    // an error.
    EXPECT_EQ(store.GetString("Kind", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("Profile", -7), -7);
    EXPECT_EQ(store.GetInt("Missing", 3), 3);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    EXPECT_EQ(CountErrors(lava::Log::TakeCaptured()), 0);
}

// Plain texts are written without a JSON copy; every text reads as JSON itself writes it.
TEST_F(SettingsStoreTest, TextsAreWrittenAsJsonWritesThem) {
    // The set has characters JSON must escape, such as the quote and \x01, others it may leave as
    // they are, such as \x7f and ü, and a byte that is not valid UTF-8.
    const std::string texts[] = {"plain",     "",     "with space ~", "q\"uote", "back\\slash",
                                 "tab\there", "\x7f", "\x01",         "ü",       "bad\xff"};
    for (const std::string& text : texts) {
        {
            SettingsStore store(dir_);
            // Used as key and value alike, so both ways of writing a text are checked at once.
            store.SetString(text, text);
        }
        // No indentation, and non-ASCII characters stay unescaped. The replace handler turns the
        // invalid byte \xff into U+FFFD, where the default handler would throw.
        const std::string quoted = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
        EXPECT_EQ(ReadFile(File()), "{" + quoted + ":" + quoted + "}") << quoted;
        // Without this the next store would load the text before and save two keys.
        fs::remove(File());
    }
}

// A start that sets what the file already holds leaves the file alone; once anything else has
// been saved, every save is written again, the one that goes back to the old text too.
TEST_F(SettingsStoreTest, SavingWhatTheFileHoldsRewritesItOnlyAfterAChange) {
    { SettingsStore(dir_).SetString("Profile", "{\"CoinCount\":1}"); }
    // A replaced file leaves this second name alone on the old one.
    const fs::path seen = dir_ / "seen";
    // Both names now share one file with a link count of 2. A save that renames a new file into
    // place takes one name away and the count falls to 1, while an untouched file stays at 2.
    fs::create_hard_link(File(), seen);
    const auto replaced = [&] { return fs::hard_link_count(seen) == 1; };

    SettingsStore store(dir_);
    store.SetString("Profile", "{\"CoinCount\":1}");
    // Flush reports success although nothing had to be written.
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(replaced());
    store.SetString("Profile", "{\"CoinCount\":2}");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(replaced());
    // Moves the second name to the file just saved, so the count is 2 again and the next
    // replacement can be seen.
    fs::remove(seen);
    fs::create_hard_link(File(), seen);
    store.SetString("Profile", "{\"CoinCount\":1}");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(replaced());
    // This store opens while `store` still holds the folder; reading works all the same.
    EXPECT_EQ(SettingsStore(dir_).GetString("Profile"), "{\"CoinCount\":1}");
}

TEST_F(SettingsStoreTest, BadFilesKeptAsideInTheSameSecondKeepTheirOwnNames) {
    // The four rounds usually fall within one second, so a name built from the time alone would
    // let a later file overwrite an earlier one.
    const std::vector<std::string> texts = {"first {", "second [", "third \"", "fourth"};
    for (const std::string& text : texts) {
        WriteFile(File(), text);
        SettingsStore store(dir_);
    }
    std::vector<std::string> kept;
    for (const auto& aside : FilesKeptAside()) kept.push_back(ReadFile(aside));
    // Compares contents in any order: a reused name would show up as a missing text.
    EXPECT_THAT(kept, testing::UnorderedElementsAreArray(texts));
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A cut-off object, two valid JSON texts that are not objects, an empty file and bytes that
    // are not UTF-8 all count as unreadable.
    const std::vector<std::string> texts = {R"({"Coins":)", "[1,2]", R"("text")", "", "\xff\xfe"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("stored text: " + text);
        // Clears the file kept by the round before, so that exactly one is expected in each round.
        for (const auto& aside : FilesKeptAside()) fs::remove(aside);
        WriteFile(File(), text);
        lava::Log::TakeCaptured();

        // The two clock readings enclose the constructor, so the time in the name must lie between
        // them, ends included.
        const std::time_t before = std::time(nullptr);
        SettingsStore store(dir_);
        const std::time_t after = std::time(nullptr);

        EXPECT_FALSE(store.HasKey("Coins"));
        // The bad file is moved, not copied, and no new one appears until a value has been set and
        // saved.
        EXPECT_FALSE(fs::exists(File()));
        const auto aside = FilesKeptAside();
        ASSERT_EQ(aside.size(), 1u);
        // The number starts after 18 characters of fixed text. stoll stops at the first character
        // that is not a digit, so anything following the seconds does no harm.
        const std::time_t stamp = std::stoll(aside[0].filename().string().substr(18));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        EXPECT_EQ(ReadFile(aside[0]), text);
        const auto logged = lava::Log::TakeCaptured();
        ASSERT_EQ(CountErrors(logged), 1);
        // Relies on the error being the first line captured since the store was opened.
        EXPECT_NE(logged[0].text.find(aside[0].filename().string()), std::string::npos);

        store.SetInt("Coins", 3);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(ReadFile(File()), R"({"Coins":3})");
    }
}

TEST_F(SettingsStoreTest, ValuesOfOtherKindsAreDroppedWithALogLine) {
    // A damaged file may nest a list far deeper than the stack would take to write it out.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteFile(File(),
              R"({"Int":5,"Str":"s","Frac":1.5,"Bool":true,"Null":null,"List":[1],"Obj":{},)"
              R"("Big":4294967296,"Lowest":-2147483648,"Deep":)" +
                  deep + "}");
    // `Big` is 4294967296, which is 2^32 and does not fit a 32-bit int, while `Lowest` is exactly
    // INT_MIN and is kept.
    const std::vector<std::string> dropped = {"Frac", "Bool", "Null", "List", "Obj", "Big", "Deep"};

    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("Int"), 5);
    EXPECT_EQ(store.GetString("Str"), "s");
    EXPECT_EQ(store.GetInt("Lowest"), INT_MIN);
    for (const std::string& key : dropped) EXPECT_FALSE(store.HasKey(key)) << key;
    const auto logged = lava::Log::TakeCaptured();
    // Exactly one line for each dropped value, of whatever level, and nothing logged about the
    // values that were kept.
    ASSERT_EQ(logged.size(), dropped.size());
    for (const std::string& key : dropped) {
        bool named = false;
        // The quotes are part of the search, so a key is not taken as named when its letters
        // merely occur inside another word.
        for (const auto& line : logged) named |= line.text.find('"' + key + '"') != line.text.npos;
        EXPECT_TRUE(named) << key;
    }
    // Single values of the wrong kind do not make the whole file a bad one.
    EXPECT_TRUE(FilesKeptAside().empty());

    store.SetInt("Int", 6);
    EXPECT_TRUE(store.Flush());
    // The dropped values are gone after the next save, and the keys come out in alphabetical
    // order.
    EXPECT_EQ(ReadFile(File()), R"({"Int":6,"Lowest":-2147483648,"Str":"s"})");
}

// Two ways to make every save fail while the old file stays readable.
class WriteBlocker {
  public:
    virtual ~WriteBlocker() = default;
    virtual std::string Name() const = 0;
    // False when this machine does not let the blocker work (the reason in `why`).
    virtual bool Block(const fs::path& dir, std::string& why) = 0;
    // Called after a Block that returned true, and has to undo everything that Block changed.
    virtual void Unblock(const fs::path& dir) = 0;
};

class ReadOnlyFolder : public WriteBlocker {
  public:
    std::string Name() const override { return "ReadOnlyFolder"; }
    bool Block(const fs::path& dir, std::string& why) override {
        // Mode 0555: files in the folder can still be read, but none can be created, renamed or
        // removed there.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
        const fs::path probe = dir / "probe";
        // Root is not bound by the mode bits, so only an actual attempt to create a file shows
        // whether the block works.
        if (!std::ofstream(probe)) return true;
        fs::remove(probe);
        why = "running as root: a folder of mode 0555 does not stop writes";
        return false;
    }
    void Unblock(const fs::path& dir) override { fs::permissions(dir, fs::perms::owner_all); }
};

// Stands in for a full disk: writes past the limit fail with EFBIG, also for root.
class FileSizeLimit : public WriteBlocker {
  public:
    std::string Name() const override { return "FileSizeLimit"; }
    bool Block(const fs::path&, std::string&) override {
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error that the store can handle.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit tight = old_;
        // Only the soft limit is lowered, so Unblock may raise it again without special rights.
        // Even {"Coins":2} takes 11 bytes, so no save fits into 4.
        tight.rlim_cur = 4;
        return setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    void Unblock(const fs::path&) override {
        // The limit goes back before the signal handler, so the tight limit is never in force
        // together with the default action.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    // Filled in by Block and needed by Unblock, so the two must run on the same object and in that
    // order.
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

// Found through the namespace of the pointer's template argument; test output shows the blocker's
// name instead of an address.
void PrintTo(const std::shared_ptr<WriteBlocker>& blocker, std::ostream* os) {
    *os << blocker->Name();
}

class FailingSaveTest : public SettingsStoreTest,
                        public testing::WithParamInterface<std::shared_ptr<WriteBlocker>> {};

TEST_P(FailingSaveTest, IsLoggedOnceKeepsTheOldFileAndRecovers) {
    { SettingsStore(dir_).SetInt("Coins", 1); }
    const std::string old = ReadFile(File());
    lava::Log::TakeCaptured();

    WriteBlocker& blocker = *GetParam();
    // Opened before the block sets in, so only the saves are hindered, not the opening.
    SettingsStore store(dir_);
    std::string why;
    if (!blocker.Block(dir_, why)) GTEST_SKIP() << why;
    for (int coins = 2; coins <= 20; ++coins) {
        store.SetInt("Coins", coins);
        if (coins % 10 == 0) {
            // Flushes at 10 and 20, so there are at least two failed saves behind the single error
            // expected below. A non-fatal check keeps the test going to Unblock, without which a
            // file size limit would stay on for later tests.
            EXPECT_FALSE(store.Flush());
        }
    }
    blocker.Unblock(dir_);

    EXPECT_EQ(ReadFile(File()), old);
    // A failed save loses nothing in memory: the newest value is still there to be saved later.
    EXPECT_EQ(store.GetInt("Coins"), 20);
    EXPECT_EQ(CountErrors(lava::Log::TakeCaptured()), 1);

    store.SetInt("Coins", 21);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(dir_).GetInt("Coins"), 21);
}

INSTANTIATE_TEST_SUITE_P(Blockers, FailingSaveTest,
                         testing::Values(std::make_shared<ReadOnlyFolder>(),
                                         std::make_shared<FileSizeLimit>()),
                         [](const auto& info) { return info.param->Name(); });

// The child saves ever bigger values "<n>:<n*16 dots>", continuing from what it finds on disk.
std::string ValueNumbered(long n) {
    // For n = 2 this gives "2:" and 32 dots. The number fixes the length, so a value that was cut
    // short or mixed with another does not match its own number.
    return std::to_string(n) + ':' + std::string(n * 16, '.');
}

// Runs in the forked child and must never return, or the child would carry on with the parent's
// test run.
[[noreturn]] void SaveUntilKilled(const fs::path& dir, int firstSaveDoneFd) {
    lava::Log::SetEchoToStderr(false);
    SettingsStore store(dir);
    // atol stops at the colon, so "12:..." gives 12; with no value stored yet the count starts
    // from 0.
    long n = std::atol(store.GetString("Value", "0").c_str());
    store.SetString("Value", ValueNumbered(++n));
    // The byte to the parent goes out only after this call has returned, so it marks a first save
    // that is over. From then on the child sets values without pause until it is killed.
    store.Flush();
    (void)!write(firstSaveDoneFd, "x", 1);
    while (true) store.SetString("Value", ValueNumbered(++n));
}

TEST_F(SettingsStoreTest, KillDuringSavesLeavesAWholeFile) {
    const unsigned seed = std::random_device{}();
    // Printed with any failure, so the same delays can be drawn again, though the scheduling of
    // the processes still varies.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(1, 40);

    bool firstSaveDone = false;
    long lastSeen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        // Nonblocking, so the read after the kill returns at once even if the child never got as
        // far as sending its byte.
        ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(dir_, pipeFds[1]);
        }
        // With the parent's copy of the write end closed, the pipe has no writer left once the
        // child is dead.
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can change the file while it is checked
        // or while the next child starts.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that crashed or ended by itself would show up here instead of passing as killed.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        char byte;
        // Stays true through later rounds: once a first save is over, the file must exist after
        // every kill that follows.
        firstSaveDone |= read(pipeFds[0], &byte, 1) == 1;
        close(pipeFds[0]);

        if (!fs::exists(File())) {
            EXPECT_FALSE(firstSaveDone) << "the file vanished after a save reached the disk";
            continue;
        }
        // With exceptions off, broken text gives a discarded value, which is not an object and so
        // fails the next check.
        const json stored = json::parse(ReadFile(File()), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << ReadFile(File()).substr(0, 80);
        ASSERT_TRUE(stored.contains("Value") && stored["Value"].is_string());
        const std::string value = stored["Value"].get<std::string>();
        const long n = std::atol(value.c_str());
        EXPECT_EQ(value, ValueNumbered(n));
        // Each child goes on from the number on disk, so it can only grow. It stays equal when a
        // child is killed before its first save.
        EXPECT_GE(n, lastSeen) << "an older value came back";
        lastSeen = n;
    }
    // Without this the test would pass even if every child died before it saved anything.
    EXPECT_GT(lastSeen, 0) << "no save ever reached the disk";
}

}  // namespace
