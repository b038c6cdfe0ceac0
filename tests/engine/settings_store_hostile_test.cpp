// The settings store on a data folder as a hostile disk leaves it: something that is no file in
// the file's place, a file that cannot be read, huge values, links, a second copy of the game and
// what a killed save leaves behind. Whatever happens, nothing the store could not read is replaced.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/settings_store.h"
#include "support/captured_errors.h"
#include "support/case_names.h"
#include "support/read_file.h"
#include "support/settings_folder.h"

namespace {

namespace fs = std::filesystem;
using lava::SettingsStore;

using lava::test::ReadFile;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class HostileFolderTest : public lava::test::SettingsFolderTest {};

// Something in the file's place that must not be read: it is moved aside as it is, and the store
// starts empty and saves a regular file.
struct EntryCase {
    std::string name;
    // Runs before the store opens and puts the odd entry at the path where the settings file
    // belongs.
    std::function<void(const fs::path& file)> make;
    // Gets the path the entry was moved to and tells by its kind, content or size whether it is
    // still the entry that `make` put there.
    std::function<bool(const fs::path& aside)> sameKind;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryInThePlaceOfTheFileTest : public HostileFolderTest,
                                     public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryInThePlaceOfTheFileTest, IsKeptAsideWithoutBlockingAndTheStoreSavesAfresh) {
    // The entry has to exist before the store is built, because it is the constructor that meets
    // it and moves it aside.
    GetParam().make(File());

    SettingsStore store(dir_);
    EXPECT_FALSE(store.HasKey("Coins"));
    const auto aside = FilesKeptAside();
    // A fatal check, since the lines below index `aside[0]`.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(GetParam().sameKind(aside[0]));
    const auto errors = lava::test::TakeCapturedErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The one error must give the new name, so that the player's data can be found again from the
    // log.
    EXPECT_THAT(errors[0], testing::HasSubstr(aside[0].filename().string()));

    store.SetInt("Coins", 3);
    ASSERT_TRUE(store.Flush());
    // symlink_status looks at the entry itself, so a link to a regular file left in this place
    // would fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_EQ(ReadFile(File()), R"({"Coins":3})");
}

// The link is not followed, so one with a missing target still counts. A path with nothing at it
// gives false.
bool IsSymlink(const fs::path& p) {
    return fs::is_symlink(fs::symlink_status(p));
}

// Opening a pipe that has no writer blocks a plain read-only open, and /dev/zero never reaches an
// end. A store that simply opened and read either of them would hang the test instead of failing
// it.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryInThePlaceOfTheFileTest,
    testing::Values(
        EntryCase{"Folder",
                  [](const fs::path& f) {
                      fs::create_directory(f);
                      // The file inside shows that the folder was moved with its content, not
                      // replaced by an empty one.
                      WriteFile(f / "inside", "kept");
                  },
                  [](const fs::path& a) { return ReadFile(a / "inside") == "kept"; }},
        EntryCase{"Pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
                  [](const fs::path& a) { return fs::is_fifo(a); }},
        EntryCase{
            "LinkToAnEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
            [](const fs::path& a) { return IsSymlink(a) && fs::read_symlink(a) == "/dev/zero"; }},
        EntryCase{"LinkToAFolder", [](const fs::path& f) { fs::create_directory_symlink("/", f); },
                  IsSymlink},
        // Sparse: the size alone must settle it, nothing of it is read.
        EntryCase{"FileOverSixteenMegabytes",
                  [](const fs::path& f) {
                      WriteFile(f, "{");
                      // Growing the file this way writes no data. It ends one byte over the bound,
                      // at 16777217 bytes, and the check of the moved file expects exactly that
                      // size.
                      fs::resize_file(f, (16u << 20) + 1);
                  },
                  [](const fs::path& a) { return fs::file_size(a) == (16u << 20) + 1; }}),
    lava::test::CaseName());

TEST_F(HostileFolderTest, FileOfExactlySixteenMegabytesIsRead) {
    std::string text = R"({"Coins":7,"Pad":")";
    // The opening text is 18 characters and the closing quote and brace are 2, so 16777216 - 18 -
    // 2 = 16777196 letters bring the file to exactly the bound, which still counts as readable.
    text += std::string((16u << 20) - text.size() - 2, 'p') + "\"}";
    WriteFile(File(), text);
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("Coins"), 7);
    EXPECT_TRUE(FilesKeptAside().empty());
}

// Something that is there but cannot be read may be the player's profile: it is left exactly as
// it is, and the store plays on in memory without saving.
TEST_F(HostileFolderTest, EntryThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        const char* target;
    };
    // A link to a drive not mounted yet, and a link that leads round in a circle.
    for (const Case& c :
         {Case{"dangling link", "/nowhere/settings.json"}, Case{"link loop", "settings.json"}}) {
        SCOPED_TRACE(c.name);
        // Removes the link of the round before, as create_symlink fails on a name that is taken.
        // In the first round there is nothing to remove, which is no error.
        fs::remove(File());
        // A relative target is looked up from the link's own folder, so `settings.json` leads back
        // to the link itself.
        fs::create_symlink(c.target, File());
        // Empties the capture, so that the single error counted below belongs to this round.
        lava::Log::TakeCaptured();
        {
            SettingsStore store(dir_);
            EXPECT_FALSE(store.Saves());
            store.SetInt("Coins", 3);
            EXPECT_EQ(store.GetInt("Coins"), 3) << "the game plays on in memory";
            EXPECT_FALSE(store.Flush());
        }
        // The store has been destroyed by now, so these checks also cover a save attempted on
        // destruction.
        EXPECT_TRUE(IsSymlink(File()));
        EXPECT_EQ(fs::read_symlink(File()), c.target);
        EXPECT_TRUE(FilesKeptAside().empty());
        const auto errors = lava::test::TakeCapturedErrors();
        // Opening, the refused Flush and destruction together may log only one error.
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_THAT(errors[0], testing::HasSubstr("plays without saving"));
    }
}

TEST_F(HostileFolderTest, LinkToARegularFileIsFollowedAndSavedThrough) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    WriteFile(elsewhere / "profile.json", R"({"Coins":5})");
    fs::create_symlink("elsewhere/profile.json", File());

    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("Coins"), 5);
    store.SetInt("Coins", 6);
    ASSERT_TRUE(store.Flush());
    // A save that renamed a new file over the link would turn the link into a regular file and
    // leave profile.json at 5. The store has to write at the link's target.
    EXPECT_TRUE(IsSymlink(File()));
    EXPECT_EQ(ReadFile(elsewhere / "profile.json"), R"({"Coins":6})");
}

TEST_F(HostileFolderTest, ValueOverOneMegabyteIsDroppedByNameUnlessItsKeyIsUnbounded) {
    // 1048577 characters against 1048576 in `atBound`: the bound itself is still allowed, and one
    // more is too much.
    const std::string over((1u << 20) + 1, 'o');
    const std::string atBound(1u << 20, 'b');
    // The three big values come to a little over three megabytes, well under the sixteen allowed
    // for the whole file, so only the bound on single values is at work.
    WriteFile(File(), R"({"Huge":")" + over + R"(","AtBound":")" + atBound + R"(","Profile":")" +
                          over + R"(","Small":"s"})");
    lava::SettingsLimits limits;
    // Lifts the bound for this key alone. `Profile` holds the same text as `Huge`, and only `Huge`
    // is dropped.
    limits.unboundedKeys = {"Profile"};

    SettingsStore store(dir_, limits);
    EXPECT_FALSE(store.HasKey("Huge"));
    EXPECT_EQ(store.GetString("AtBound"), atBound);
    EXPECT_EQ(store.GetString("Profile"), over);
    const auto errors = lava::test::TakeCapturedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("\"Huge\""));
    EXPECT_LT(errors[0].size(), 200u) << "the value is named, not written out";

    store.SetString("Small", "t");
    ASSERT_TRUE(store.Flush());
    // Dropping happens on reading. The next save that writes the file leaves the dropped value out
    // of it for good.
    EXPECT_EQ(ReadFile(File()).find("\"Huge\""), std::string::npos);
}

TEST_F(HostileFolderTest, ValueOfAnotherKindIsAtHandAsJsonUntilItsKeyIsSet) {
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    WriteFile(File(),
              R"({"Profile":{"CoinCount":3,"List":[1,2]},"Int":-5,"Str":"s","Deep":)" + deep + "}");
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetNonStringJson("Profile"), R"({"CoinCount":3,"List":[1,2]})");
    // Whole numbers count as non-string too, so this key has a JSON form although it is an
    // ordinary integer.
    EXPECT_EQ(store.GetNonStringJson("Int"), "-5");
    EXPECT_EQ(store.GetNonStringJson("Str"), std::nullopt);
    // Gives the same answer as a missing key, so a caller cannot tell the two apart from this call
    // alone.
    EXPECT_EQ(store.GetNonStringJson("Deep"), std::nullopt) << "too deep to write out";
    EXPECT_EQ(store.GetNonStringJson("Missing"), std::nullopt);
    // A value held only as JSON is not a key of the store as far as HasKey is concerned.
    EXPECT_FALSE(store.HasKey("Profile"));

    store.SetString("Profile", "text");
    store.SetString("Int", "text");
    EXPECT_EQ(store.GetNonStringJson("Profile"), std::nullopt);
    EXPECT_EQ(store.GetNonStringJson("Int"), std::nullopt);
}

TEST_F(HostileFolderTest, SecondStoreOnAHeldFolderReadsButNeverWrites) {
    // The first store moves this text aside. The count of one at the end shows that the second
    // store moved nothing.
    WriteFile(File(), "not json");
    // Held by pointer so that the test can end the first store, and with it the hold on the
    // folder, before the test itself ends.
    auto first = std::make_unique<SettingsStore>(dir_);
    first->SetInt("Coins", 1);
    ASSERT_TRUE(first->Flush());
    // The holder is in this same process and still counts as another user.
    EXPECT_TRUE(SettingsStore::InUseElsewhere(dir_.string()));
    bool lockFile = false;
    for (const auto& entry : fs::directory_iterator(dir_))
        lockFile |= entry.path().extension() == ".lock";
    EXPECT_TRUE(lockFile) << "the lock is a file ending in .lock";
    // Clears the first store's error about the bad file, so that the next check sees only what the
    // second store logs.
    lava::Log::TakeCaptured();

    {
        SettingsStore second(dir_);
        EXPECT_FALSE(second.Saves());
        EXPECT_EQ(second.GetInt("Coins"), 1);
        EXPECT_THAT(lava::test::TakeCapturedErrors(),
                    testing::ElementsAre(testing::HasSubstr("another copy of the game")));
        second.SetInt("Coins", 99);
        first->SetInt("Coins", 2);
        // The holder keeps saving while the second store is open with an unsaved 99.
        ASSERT_TRUE(first->Flush());
        EXPECT_FALSE(second.Flush());
    }
    // Read after the second store is destroyed: neither its Flush nor its end has put 99 on the
    // disk.
    EXPECT_EQ(ReadFile(File()), R"({"Coins":2})");
    EXPECT_EQ(FilesKeptAside().size(), 1u) << "the first store's bad file only";

    first.reset();
    EXPECT_FALSE(SettingsStore::InUseElsewhere(dir_.string()));
    EXPECT_TRUE(SettingsStore(dir_).Saves());
}

TEST_F(HostileFolderTest, TemporariesOfAStoppedSaveGoAndNoNameCanBlockTheNextSave) {
    // No process has the number 2^31-1; the process that started this test still runs, so its
    // temporary is a save under way, not a leftover.
    const std::vector<std::string> stale = {"settings.json.tmp", "settings.json.tmp.2147483647.7"};
    for (const std::string& name : stale) WriteFile(dir_ / name, "{\"half");
    // The first name merely begins like a temporary, the second belongs to another file, and the
    // third carries the number of a running process.
    const std::vector<std::string> kept = {"settings.json.tmpfile", "notes.tmp.1",
                                           "settings.json.tmp." + std::to_string(getppid()) + ".3"};
    for (const std::string& name : kept) WriteFile(dir_ / name, "mine");
    // A folder under a temporary's name must survive the cleaning, and the saves below must
    // succeed beside it.
    fs::create_directory(dir_ / "settings.json.tmp.1.1");

    SettingsStore store(dir_);
    // No save has been made yet, so the leftovers must have gone while the store was being built.
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(ReadFile(dir_ / name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(dir_ / "settings.json.tmp.1.1"));
    for (int coins = 1; coins <= 3; ++coins) {
        store.SetInt("Coins", coins);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(File()), R"({"Coins":3})");
}

}  // namespace
