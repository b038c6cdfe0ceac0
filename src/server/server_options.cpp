/*
 * Turns the command line into ServerOptions, stopping at the first error. ParseServerOptions
 * handles plain flags itself and passes options with values to a table of setters, each of which
 * stores its value and returns an error text or an empty string. Paths for the data folder and the
 * game are made absolute on the way, and a data folder that was not given is filled in from the
 * environment at the end. The options are meant for use when error is empty, since a failed parse
 * leaves them partly filled.
 */
#include "server/server_options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace lava::server {
namespace {

// The whole text must be the number: "80x", " 80", "+80" and "" all fail. value may still have
// changed on failure, as "80x" stores 80 before the end check refuses it.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

// Splits at the last colon, because an IPv6 host has colons of its own: "[::1]:8460" gives host
// "::1" and port 8460. options is written after the port has passed, so a refused text changes
// nothing.
bool ParseListen(const std::string& text, ServerOptions& options) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int port = 0;
    // from_chars reads a minus sign into an int, so the lower bound is needed as well.
    if (!ParseNumber(text.substr(colon + 1), port) || port < 0 || port > 65535) return false;
    options.host = text.substr(0, colon);
    // [::1]:8460 names an IPv6 address in brackets.
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = port;
    return true;
}

// Fixes the path against the current folder, so a later change of folder cannot move it. The
// error_code overload keeps a file system failure from throwing, and "." and ".." are resolved in
// the text alone, without following symbolic links.
std::string Absolute(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

}  // namespace

OptionsParse ParseServerOptions(int argc, const char* const* argv) {
    OptionsParse out;
    ServerOptions& o = out.options;
    using Setter = std::function<std::string(const std::string&)>;
    // The setters hold references to out.options, so the table must not outlive this call. A new
    // option that takes a value needs an entry here and a line in ServerHelp.
    const std::map<std::string, Setter> valued = {
        {"--listen",
         [&](const std::string& v) {
             return ParseListen(v, o) ? "" : "--listen takes HOST:PORT, as 127.0.0.1:8460";
         }},
        {"--data-dir",
         [&](const std::string& v) {
             // Stored before the check: an empty value is reported as an error whatever was
             // stored.
             o.dataDir = Absolute(v);
             return v.empty() ? "--data-dir takes a folder" : "";
         }},
        {"--verifiers",
         [&](const std::string& v) {
             return ParseNumber(v, o.verifiers) && o.verifiers >= 1 && o.verifiers <= 64
                        ? ""
                        : "--verifiers takes a number from 1 to 64";
         }},
        {"--game",
         [&](const std::string& v) {
             o.game = Absolute(v);
             return v.empty() ? "--game takes the path of lava-leap" : "";
         }},
        {"--address-rate",
         [&](const std::string& v) {
             // Fractions such as 0.5 are allowed, one request in two seconds; "nan" fails the
             // comparison and is refused.
             return ParseNumber(v, o.addressRate) && o.addressRate > 0
                        ? ""
                        : "--address-rate takes a number of requests a second above 0";
         }},
        {"--read-recording",
         [&](const std::string& v) {
             // Kept as typed, so a relative path is resolved when the file is opened.
             o.readRecording = v;
             return v.empty() ? "--read-recording takes a file" : "";
         }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Parsing goes on after a flag, so a bad option behind --help still gives an error.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (arg == "--quiet") {
            o.logRequests = false;
            continue;
        }
        std::string value;
        bool inline_value = false;
        // Cuts at the first equals sign, so a value may contain more: "--data-dir=/a=b" gives
        // "/a=b". The value is copied before arg is shortened to the name.
        if (const size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            inline_value = true;
        }
        const auto found = valued.find(arg);
        if (found == valued.end()) {
            out.error = "unknown option " + arg;
            return out;
        }
        // The flag tells an empty inline value from a missing one: "--data-dir=" reaches the
        // setter and is refused there, instead of swallowing the next argument.
        if (!inline_value) {
            if (i + 1 >= argc) {
                out.error = arg + " needs a value";
                return out;
            }
            // The next argument is taken whatever it looks like, even if it starts with dashes. An
            // option given twice keeps its last value.
            value = argv[++i];
        }
        if (std::string error = found->second(value); !error.empty()) {
            out.error = error;
            return out;
        }
    }
    // This can still leave dataDir empty, when neither environment variable holds an absolute
    // path.
    if (o.dataDir.empty()) o.dataDir = DefaultServerDataDir();
    return out;
}

// The host and port come from the constants, but the other defaults (2 verifiers, 20 requests) are
// plain text and must be changed along with ServerOptions.
std::string ServerHelp() {
    return "Usage: lava-leap-server [options]\n"
           "Keeps the world boards of Lava Leap: takes runs' recordings, plays each one to\n"
           "verify it and ranks it by the score its replay reached.\n"
           "\n"
           "  --listen HOST:PORT   where to answer (default " +
           std::string(kDefaultHost) + ":" + std::to_string(kDefaultPort) +
           "; port 0 takes any free\n"
           "                       port and prints it)\n"
           "  --data-dir DIR       the folder of the boards' database (default\n"
           "                       $XDG_DATA_HOME/lava-leap-server)\n"
           "  --verifiers N        runs verified at once, each in processes of its own "
           "(default 2)\n"
           "  --game PATH          the lava-leap program that replays runs (default: the one\n"
           "                       beside this program)\n"
           "  --address-rate R     requests a second one address may make (default 20, twice\n"
           "                       that in a burst)\n"
           "  --quiet              no line for each request that changes something or fails\n"
           "  --read-recording F   print what the recording F says of itself, as JSON (the\n"
           "                       verifiers' own use)\n"
           "  --help               this text\n"
           "  --version            the server's version\n";
}

// A variable counts when it starts with a slash, so an empty or relative XDG_DATA_HOME is passed
// over and HOME is tried.
std::string DefaultServerDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/lava-leap-server";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.local/share/lava-leap-server";
    return {};
}

}  // namespace lava::server
