// The terminal stays quiet: information lines go to the log file in the data folder, exactly as
// they are written; the terminal shows warnings and errors, and everything under --verbose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

TEST(TerminalLog, ShowsWarningsAndErrorsAndKeepsInformationForTheFile) {
    struct Case {
        std::string name;
        std::string options;
        bool damagedSettings;
        bool infoOnTerminal;
    };
    const std::vector<Case> cases = {
        {"quiet", "", false, false},
        {"quiet-with-an-error", "", true, false},
        {"verbose", " --verbose", false, true},
    };
    const fs::path root = ScratchFolder("terminal");
    std::vector<std::unique_ptr<Program>> programs;
    for (const Case& c : cases) {
        const fs::path data = root / c.name;
        fs::create_directories(data);
        if (c.damagedSettings) std::ofstream(data / "settings.json") << "{ not json";
        // The seed's run lands dash-ups, whose information lines the log must hold.
        programs.push_back(std::make_unique<Program>(
            std::string(LAVA_GAME_BINARY) + " --headless --seed 7 --runs 1 --data-dir " +
            data.string() + c.options + " 2>&1 >/dev/null"));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Program& program = *programs[i];
        program.Finish();
        const std::string terminal = program.out;
        const std::string file = ReadFile(root / c.name / "lava-leap.log");
        EXPECT_EQ(program.exitCode, 0) << terminal;
        EXPECT_NE(file.find("[info] Over1\n[info] Over2\n"), std::string::npos) << file;
        EXPECT_EQ(terminal.find("[info] Over1\n") != std::string::npos, c.infoOnTerminal)
            << terminal;
        if (c.damagedSettings) {
            EXPECT_NE(terminal.find("[error] cannot use "), std::string::npos) << terminal;
            EXPECT_NE(file.find("[error] cannot use "), std::string::npos) << file;
        } else if (!c.infoOnTerminal) {
            EXPECT_EQ(terminal, "");
        }
    }
    fs::remove_all(root);
}

}  // namespace
