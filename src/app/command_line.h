// What the game is asked to do, from its command line. Every option takes the forms
// `--option value` and `--option=value`; anything else the game cannot use is an error that
// ends the program with exit code 2 before anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace lava {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;  // absolute; the per-user folder when none is given (empty: none known)
    int width = 540;
    int height = 960;
    bool sizeGiven = false;        // a window fits the screen unless a size is asked for
    std::string screenshot;        // absolute; empty when none is asked for
    std::optional<bool> autoplay;  // unset when neither --autoplay nor --no-autoplay is given
    std::optional<int> runs;
    bool verbose = false;
    bool daily = false;  // a daily run starts as the home screen first shows
    std::string date;    // YYYY-MM-DD, the day of daily runs; empty: today in UTC
    // Absolute; empty when not asked for. At most one of the three is given.
    std::string record;  // every run recorded to this file (numbered when there may be several)
    std::string replay;  // a recording played back, in a window or headless
    std::string verify;  // a recording replayed headless and checked against what it states
    std::string lang;    // "zh" or "en" for this start only; empty: the stored choice
    std::string server;  // the boards server the runs go to, http://HOST:PORT; empty: offline
    std::string name;    // the player's name on that server

    bool operator==(const CommandLine&) const = default;
};

struct CommandLineParse {
    CommandLine commandLine;
    std::string error;  // empty when every argument was understood
};

inline constexpr int kBadCommandLineExit = 2;

// Relative paths are resolved against the current folder now, so a later change of folder does not
// move them.
CommandLineParse ParseCommandLine(int argc, const char* const* argv);

// Prints the error (exit 2), the help or the version (exit 0) and answers the exit code, or answers
// nothing when the game should start.
std::optional<int> EarlyExit(const CommandLineParse& parsed, std::string_view program,
                             std::ostream& out, std::ostream& err);

std::string CommandLineHelp(std::string_view program);
std::string VersionText();

// $XDG_DATA_HOME/lava-leap, else ~/.local/share/lava-leap; empty when neither is known.
std::string DefaultDataDir();
// The same from given values (either may be null); relative values do not count.
std::string DefaultDataDir(const char* xdgDataHome, const char* home);
// Why DefaultDataDir is empty, for the player: "HOME is not set", or the relative value given.
std::string NoDefaultDataDirWhy();

// Creates the folder and its parents when missing; false with the reason in `error`.
bool CreateDataDir(const std::string& dir, std::string& error);

}  // namespace lava
