// The server's command line. Every option takes the forms `--option value` and
// `--option=value`; anything else is an error that ends the program with exit code 2.
#pragma once

#include <optional>
#include <string>

namespace lava::server {

inline constexpr const char* kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8460;

struct ServerOptions {
    bool help = false;
    bool version = false;
    std::string host = kDefaultHost;
    int port = kDefaultPort;  // 0: any free port, printed once bound
    std::string dataDir;      // empty: the per-user folder
    int verifiers = 2;
    std::string game;         // the lava-leap program; empty: the one beside this program
    double addressRate = 20;  // requests a second from one address, twice that in a burst
    bool logRequests = true;
    std::string readRecording;  // a verifier's job: print what this recording says of itself
};

struct OptionsParse {
    ServerOptions options;
    std::string error;
};

OptionsParse ParseServerOptions(int argc, const char* const* argv);
std::string ServerHelp();

// $XDG_DATA_HOME/lava-leap-server, else ~/.local/share/lava-leap-server; empty when neither is
// known.
std::string DefaultServerDataDir();

}  // namespace lava::server
