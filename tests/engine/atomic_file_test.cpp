// A file replaced whole never takes the place of what is not a file: a folder, a pipe, a device or
// a link at the path stays, the writer answers why, and no temporary file is left beside it.
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/odd_entries.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, NeverReplacesWhatIsNotAFile) {
    const fs::path folder = lava::test::ScratchFolder("atomic-odd");
    for (const lava::test::OddEntry& entry : lava::test::kOddEntries) {
        const fs::path at = folder / entry.name;
        if (!entry.make(at)) continue;
        SCOPED_TRACE(entry.name);
        const fs::file_status before = fs::symlink_status(at);
        std::string error;
        const bool replaced = lava::ReplaceFileAtomically(at.string(), "new", error);
        if (fs::is_regular_file(before)) {
            EXPECT_TRUE(replaced) << error;
            EXPECT_EQ(lava::test::ReadFile(at), "new");
            continue;
        }
        EXPECT_FALSE(replaced);
        EXPECT_NE(error.find(", not a file: it is not replaced"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(at).type(), before.type());
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
    EXPECT_LE(entries, std::size(lava::test::kOddEntries)) << "a temporary file was left";
    fs::remove_all(folder);
}

}  // namespace
