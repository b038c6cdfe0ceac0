/*
 * Turns the program's arguments into a CommandLine, or into one sentence saying why it cannot. A
 * constexpr table holds a row for each option with the function that checks and stores its value;
 * parsing and the help text both read that table, so a new row reaches both. ParseInto walks the
 * arguments once, stops at the first error, then checks the options against each other and fills
 * in the default data folder. EarlyExit turns the result into printed text and an exit code. The
 * rest finds the per-user data folder from the environment or the user database, and creates it.
 */
#include "app/command_line.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/daily_day.h"
#include "platform/storage/bounded_file.h"

namespace lava {

namespace {

namespace fs = std::filesystem;

// Each answers what is wrong with the value, or an empty string once it is stored.
using Apply = std::string (*)(CommandLine&, std::string_view value);

// One row of the option table. The apply function runs only after ParseInto has checked that a
// value is there exactly when valueName asks for one.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    Apply apply;
};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves stop short of end and is refused. Empty text, a leading plus or space, and a number
// too large for T are refused as well, and so is a minus sign when T is unsigned.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted.append(text).append("'");
    return quoted;
}

// Writes out only on success. With lowest 1, "0" parses but is refused by the range check, and
// "3000000000" already fails in WholeNumber because it does not fit an int.
std::string CountFrom(int lowest, std::string_view option, std::string_view text,
                      std::optional<int>& out) {
    const std::optional<int> value = WholeNumber<int>(text);
    if (!value || *value < lowest) {
        return std::string(option) + ": " + Quoted(text) + " is not a whole number from " +
               std::to_string(lowest) + " to " + std::to_string(INT_MAX);
    }
    out = value;
    return "";
}

// Only makes the path absolute; the file need not exist, and nothing is opened or created.
std::string AbsolutePath(std::string_view option, std::string_view text, std::string& out) {
    std::error_code error;
    const fs::path path = fs::absolute(fs::path(text), error);
    if (error)
        return std::string(option) + ": cannot resolve " + Quoted(text) + ": " + error.message();
    out = path.string();
    return "";
}

// No window is wider or taller, and a screenshot of 8192x8192 already takes 256 MB: a side beyond
// it would only exhaust memory. A recording keeps each side in 16 bits, so all it accepts replays.
constexpr int kLargestSide = 8192;

std::string Size(CommandLine& c, std::string_view text) {
    // The first x splits the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
    // for the height, which is no whole number. Without an x both sides stay empty and the check
    // below refuses the text.
    const size_t cross = text.find_first_of("xX");
    const std::optional<int> width =
        cross == text.npos ? std::nullopt : WholeNumber<int>(text.substr(0, cross));
    const std::optional<int> height =
        cross == text.npos ? std::nullopt : WholeNumber<int>(text.substr(cross + 1));
    // Both sides are checked before either is stored, so a refused size leaves the defaults in
    // place.
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide ||
        *height > kLargestSide) {
        return "--size: " + Quoted(text) + " is not WIDTHxHEIGHT in pixels, both from 1 to " +
               std::to_string(kLargestSide);
    }
    c.width = *width;
    c.height = *height;
    c.sizeGiven = true;
    return "";
}

std::string Seed(CommandLine& c, std::string_view text) {
    c.seed = WholeNumber<uint64_t>(text);
    if (!c.seed) return "--seed: " + Quoted(text) + " is not a whole number from 0 to 2^64-1";
    return "";
}

// The order here is the order of the help text. The array's size must match the number of rows:
// too many do not compile, while too few leave a blank row with a null apply function at the end.
constexpr std::array<Option, 20> kOptions = {{
    {"--help", "", "show this help and exit",
     [](CommandLine& c, std::string_view) {
         c.help = true;
         // Spelled as std::string because a lambda returning "" would have the type const char*
         // and would not convert to Apply.
         return std::string();
     }},
    {"--version", "", "show the version and exit",
     [](CommandLine& c, std::string_view) {
         c.version = true;
         return std::string();
     }},
    {"--headless", "", "run without a window or sound",
     [](CommandLine& c, std::string_view) {
         c.headless = true;
         return std::string();
     }},
    {"--frames", "N",
     "stop after N frames; 0 means no limit, the default (except headless\n"
     "                      without autoplay, which stops after 600 frames)",
     [](CommandLine& c, std::string_view v) { return CountFrom(0, "--frames", v, c.frames); }},
    {"--seed", "N", "seed the random generator (0 to 2^64-1) instead of from the clock", Seed},
    {"--data-dir", "DIR",
     "keep the settings and the log in DIR, created when missing\n"
     "                      (default: $XDG_DATA_HOME/lava-leap or ~/.local/share/lava-leap)",
     [](CommandLine& c, std::string_view v) { return AbsolutePath("--data-dir", v, c.dataDir); }},
    {"--size", "WxH",
     "window or headless screen size in pixels (a window is kept within\n"
     "                      the screen; default: fits the screen, headless 540x960)",
     Size},
    {"--screenshot", "FILE", "save a screenshot to FILE",
     [](CommandLine& c, std::string_view v) {
         return AbsolutePath("--screenshot", v, c.screenshot);
     }},
    {"--autoplay", "", "let the built-in player play",
     [](CommandLine& c, std::string_view) {
         c.autoplay = true;
         return std::string();
     }},
    {"--no-autoplay", "", "leave the playing to a person",
     [](CommandLine& c, std::string_view) {
         // Shares its field with --autoplay, so the later of the two on the command line wins.
         c.autoplay = false;
         return std::string();
     }},
    {"--runs", "N", "stop after N runs (1 or more)",
     [](CommandLine& c, std::string_view v) { return CountFrom(1, "--runs", v, c.runs); }},
    {"--verbose", "", "show every log line on the terminal, not only warnings and errors",
     [](CommandLine& c, std::string_view) {
         c.verbose = true;
         return std::string();
     }},
    {"--record", "FILE",
     "record each run to FILE; unless --runs is 1, FILE gets the run's\n"
     "                      number before its extension (runs-2.lavarec)",
     [](CommandLine& c, std::string_view v) {
         // The path is made absolute and stored first, since the check after it looks at the
         // stored path.
         if (std::string error = AbsolutePath("--record", v, c.record); !error.empty())
             return error;
         // A device or a folder at the path is the player's, never the recording's to replace.
         if (const std::string there = NotAFileAt(c.record); !there.empty())
             return "--record: " + Quoted(v) + " is " + there + ", not a file to record to";
         return std::string();
     }},
    {"--daily", "", "start the day's daily run at once: the same shaft for every player",
     [](CommandLine& c, std::string_view) {
         c.daily = true;
         return std::string();
     }},
    {"--date", "YYYY-MM-DD", "the day daily runs play (default: today in UTC)",
     [](CommandLine& c, std::string_view v) {
         // main dereferences ParseDay of the stored date without testing it, which relies on this
         // check.
         if (!game::ParseDay(v)) return "--date: " + Quoted(v) + " is not a day as YYYY-MM-DD";
         c.date = std::string(v);
         return std::string();
     }},
    {"--replay", "FILE", "play the recorded run in FILE back (in a window unless headless)",
     [](CommandLine& c, std::string_view v) { return AbsolutePath("--replay", v, c.replay); }},
    {"--verify", "FILE",
     "replay FILE headless, print its run's line and exit 0 only if the\n"
     "                      replay reaches what the recording states",
     [](CommandLine& c, std::string_view v) { return AbsolutePath("--verify", v, c.verify); }},
    {"--server", "URL",
     "play online: each run takes a ticket from the boards server at URL\n"
     "                      (http://HOST:PORT) and is submitted to it as it ends",
     [](CommandLine& c, std::string_view v) {
         if (!v.starts_with("http://"))
             return "--server: " + Quoted(v) + " is not an address as http://HOST:PORT";
         c.server = std::string(v);
         return std::string();
     }},
    {"--name", "NAME", "the name to register on the boards server, once per data folder",
     [](CommandLine& c, std::string_view v) {
         c.name = std::string(v);
         return std::string();
     }},
    {"--lang", "zh|en", "the language of this start (default: the one chosen in the settings)",
     [](CommandLine& c, std::string_view v) {
         // main takes every value but "en" as Chinese, so other languages have to be stopped here.
         if (v != "zh" && v != "en") return "--lang: " + Quoted(v) + " is neither zh nor en";
         c.lang = std::string(v);
         return std::string();
     }},
}};

// Names match in full, with no abbreviations. The pointer leads into the static table and stays
// valid for the whole program.
const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Options apply from left to right, so a repeated one overwrites the earlier value. On an error,
// what was stored before it stays in c.
std::string ParseInto(CommandLine& c, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with("-")) return "unexpected argument " + Quoted(argument);
        // Only the first equals sign splits, so "--record=a=b" stores a path ending in "a=b".
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const Option* option = FindOption(name);
        if (!option) return "unknown option " + Quoted(name);

        std::optional<std::string_view> value;
        if (equals != argument.npos) {
            value = argument.substr(equals + 1);
        } else if (!option->valueName.empty() && i + 1 < argc &&
                   !std::string_view(argv[i + 1]).starts_with("--")) {
            // Takes the next argument and skips it in the loop. One that begins with two dashes
            // counts as an option instead, so such a value needs the = form; "-5" is still taken
            // and left to the option's own check.
            value = argv[++i];
        }
        if (option->valueName.empty()) {
            // Also refuses "--help=", whose value is present though empty.
            if (value) return std::string(name) + " takes no value";
        } else if (!value || value->empty()) {
            // Refusing an empty value, as in "--name=", is what lets the checks after the loop
            // read an empty field as an option not given.
            return std::string(name) + " needs a value: " + std::string(option->valueName);
        }
        if (std::string error = option->apply(c, value.value_or("")); !error.empty()) {
            return error;
        }
    }
    if (int(!c.record.empty()) + int(!c.replay.empty()) + int(!c.verify.empty()) > 1)
        return "--record, --replay and --verify go one at a time";
    if (!c.server.empty() && (!c.replay.empty() || !c.verify.empty()))
        return "--server plays runs; it goes with neither --replay nor --verify";
    // True when exactly one of the two is empty.
    if (c.server.empty() != c.name.empty()) return "--server and --name go together";
    // Left empty without HOME: only a program that keeps the player's data needs it, and says so.
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    return "";
}

}  // namespace

// Test error before using commandLine: after a failure it holds only the options read so far,
// without the default data folder.
CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
    CommandLineParse parsed;
    parsed.error = ParseInto(parsed.commandLine, argc, argv);
    return parsed;
}

std::optional<int> EarlyExit(const CommandLineParse& parsed, std::string_view program,
                             std::ostream& out, std::ostream& err) {
    // The error comes first, so "--help --bogus" prints the error and exits with 2 rather than
    // showing the help.
    if (!parsed.error.empty()) {
        err << program << ": " << parsed.error << "\nTry '" << program
            << " --help' for the options.\n";
        return kBadCommandLineExit;
    }
    if (parsed.commandLine.help) {
        out << CommandLineHelp(program);
        return 0;
    }
    if (parsed.commandLine.version) {
        out << VersionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

std::string CommandLineHelp(std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " [options]\n";
    for (const Option& option : kOptions) {
        std::string usage = "  ";
        usage.append(option.name);
        if (!option.valueName.empty()) usage.append(" ").append(option.valueName);
        // Pads to column 22 with at least one space: "  --help" grows from 8 characters to 22.
        // Continuation lines in the table's help texts carry their own indent, which has to follow
        // this width.
        usage.resize(std::max<size_t>(usage.size() + 1, 22), ' ');
        text.append(usage).append(option.help).append("\n");
    }
    text += "Every option with a value also takes the form --option=value.\n";
    return text;
}

std::string VersionText() {
    return std::string("lava-leap ") + LAVA_VERSION;
}

// An empty HOME counts as unset, and the user database is asked instead. main compares the chosen
// folder with this result to decide whether autoplay needs a scratch folder.
std::string DefaultDataDir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Null when the user has no entry or the lookup fails.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), home);
}

// Meant for when DefaultDataDir came back empty; it looks at HOME alone and does not test whether
// it is absolute.
std::string NoDefaultDataDirWhy() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "HOME is not set";
    return "HOME is " + Quoted(home) + ", not an absolute path";
}

// With "data" and "/home/a" the relative first value is passed over and the result is
// "/home/a/.local/share/lava-leap". An empty string fails the test for a slash just as a relative
// path does.
std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "lava-leap").string();
    if (home && home[0] == '/') return (fs::path(home) / ".local/share/lava-leap").string();
    return "";
}

bool CreateDataDir(const std::string& dir, std::string& error) {
    std::error_code failure;
    // The returned bool is ignored because it is also false when the folder already exists; only
    // the error code tells of a failure.
    fs::create_directories(dir, failure);
    // is_directory runs only if creation reported no error, so it cannot overwrite the reason
    // given below.
    if (!failure && fs::is_directory(dir, failure)) return true;
    error = "cannot create the data folder " + dir + ": " +
            (failure ? failure.message() : std::string("a file of that name is in the way"));
    return false;
}

}  // namespace lava
