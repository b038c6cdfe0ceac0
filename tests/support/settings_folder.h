// A scratch data folder for settings-store tests, with the log captured and kept off the
// terminal, and a look at what the store kept aside there.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace lava::test {

class SettingsFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "settings_folder_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Log::SetEchoToStderr(false);
        Log::StartCapture();
    }
    void TearDown() override {
        // A test may have taken the folder's write permission away.
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
        Log::SetEchoToStderr(true);
    }

    std::filesystem::path File() const { return dir_ / "settings.json"; }

    std::vector<std::filesystem::path> FilesKeptAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("settings.json.bad-"))
                found.push_back(entry.path());
        return found;
    }

    std::filesystem::path dir_;
};

}  // namespace lava::test
