// The log file in the data folder: bounded, with one previous file kept, so that on a small disk
// the log never takes the space the saves need.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

using lava::test::ReadFile;

class LogFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "log_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        lava::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        lava::Log::SetFile("");
        lava::Log::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }
    fs::path Log() const { return dir_ / "game.log"; }

    fs::path dir_;
};

TEST_F(LogFileTest, StaysWithinItsBoundWithOnePreviousFileKept) {
    constexpr size_t kBound = 1000;
    lava::Log::SetFile(Log().string(), kBound);
    const std::string line(40, 'x');  // 48 bytes with "[info] " and the line break
    for (int n = 0; n < 1000; ++n) {
        lava::Log::Info(line + std::to_string(n % 10));
        ASSERT_LT(fs::file_size(Log()), kBound) << "line " << n;
    }
    lava::Log::Info("last line");
    EXPECT_NE(ReadFile(Log()).find("last line"), std::string::npos);
    ASSERT_TRUE(fs::exists(dir_ / "game.log.1"));
    EXPECT_GE(fs::file_size(dir_ / "game.log.1"), kBound - 48);
    EXPECT_LT(fs::file_size(dir_ / "game.log.1"), kBound + 48);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "one previous file, no more";
}

TEST_F(LogFileTest, AFileOverTheBoundAtStartIsMovedAside) {
    std::ofstream(Log()) << std::string(5000, 'o');
    std::ofstream(dir_ / "game.log.1") << "older";
    lava::Log::SetFile(Log().string(), 1000);
    lava::Log::Error("fresh");
    EXPECT_EQ(ReadFile(Log()), "[error] fresh\n");
    EXPECT_EQ(ReadFile(dir_ / "game.log.1"), std::string(5000, 'o'));

    // Under the bound, a start appends.
    lava::Log::SetFile(Log().string(), 1000);
    lava::Log::Info("again");
    EXPECT_EQ(ReadFile(Log()), "[error] fresh\n[info] again\n");
}

}  // namespace
