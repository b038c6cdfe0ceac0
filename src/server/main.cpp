// lava-leap-server: the world boards. Reads its command line, opens its database, starts the
// verifiers and answers HTTP until SIGINT or SIGTERM.
#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/board_index.h"
#include "server/http_routes.h"
#include "server/rate_limits.h"
#include "server/recording_facts.h"
#include "server/run_queue.h"
#include "server/runs.h"
#include "server/server_options.h"
#include "server/sql.h"
#include "server/store.h"
#include "server/verifier_pool.h"

namespace {

using namespace lava::server;

constexpr int kBadCommandLineExit = 2;
constexpr size_t kHttpThreads = 32;
// Far more clients than one server meets, and a bound on what the limits' tables hold.
constexpr size_t kMaxRateClients = 100000;

std::string ProgramPath() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

// One server per data folder: a second one would verify the same queue twice.
bool LockDataDir(const std::string& dir) {
    const int fd = open((dir + "/server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
}

int Serve(const ServerOptions& options) {
    std::error_code failure;
    std::filesystem::create_directories(options.dataDir, failure);
    if (failure) {
        std::cerr << "lava-leap-server: the data folder " << options.dataDir
                  << " cannot be made: " << failure.message() << "\n";
        return 1;
    }
    if (!LockDataDir(options.dataDir)) {
        std::cerr << "lava-leap-server: another server is using " << options.dataDir << "\n";
        return 1;
    }
    const std::string self = ProgramPath();
    VerifierConfig verifiers;
    verifiers.count = options.verifiers;
    verifiers.server = self;
    verifiers.game = options.game.empty()
                         ? (std::filesystem::path(self).parent_path() / "lava-leap").string()
                         : options.game;
    if (access(verifiers.game.c_str(), X_OK) != 0) {
        std::cerr << "lava-leap-server: the game " << verifiers.game
                  << " is missing; give --game PATH\n";
        return 1;
    }

    // The signals are taken by one thread of their own, so every other thread leaves them be.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // A verifier's scratch files left by a server killed mid-run are of no use to anyone.
    std::filesystem::remove_all(std::filesystem::path(options.dataDir) / "scratch", failure);
    Store store(options.dataDir);
    if (const int requeued = RequeueInterrupted(store))
        std::cerr << "lava-leap-server: " << requeued << " runs interrupted by the last stop are "
                  << "queued again\n";
    BoardIndex boards(store);
    verifiers.boardChanged = [&boards](const BoardChange& change) { boards.Apply(change); };
    VerifierPool pool(store, verifiers);

    RateLimiter perAddress({options.addressRate, 2 * options.addressRate}, kMaxRateClients);
    RateLimiter registrations({1.0 / 60, 10}, kMaxRateClients);
    RateLimiter perToken({2, 30}, kMaxRateClients);
    Services services{store,         boards,   [&pool] { pool.Wake(); }, perAddress,
                      registrations, perToken, options.logRequests};
    httplib::Server http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
    // A slow client is dropped after 5 s without a byte; a kept-alive connection after 5 s idle
    // or 5 requests, so a few busy clients cannot keep every thread to themselves.
    http.set_read_timeout(5);
    http.set_write_timeout(5);
    http.set_keep_alive_timeout(5);
    http.set_keep_alive_max_count(5);
    http.set_payload_max_length(kMaxRecordingBytes);
    AddRoutes(http, services);

    int port = options.port;
    if (port == 0)
        port = http.bind_to_any_port(options.host);
    else if (!http.bind_to_port(options.host, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "lava-leap-server: cannot listen on " << options.host << ":" << options.port
                  << "\n";
        return 1;
    }
    std::thread signals([&http, quit] {
        int signal = 0;
        sigwait(&quit, &signal);
        http.stop();
    });
    std::cout << "lava-leap-server: listening on " << options.host << ":" << port << ", data in "
              << options.dataDir << std::endl;
    const bool served = http.listen_after_bind();
    // Wakes the signal thread if the server stopped by itself.
    if (!served) pthread_kill(signals.native_handle(), SIGTERM);
    signals.join();
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const OptionsParse parsed = ParseServerOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "lava-leap-server: " << parsed.error << "\nTry lava-leap-server --help.\n";
        return kBadCommandLineExit;
    }
    const ServerOptions& options = parsed.options;
    if (options.help) {
        std::cout << ServerHelp();
        return 0;
    }
    if (options.version) {
        std::cout << "lava-leap-server " << LAVA_VERSION << "\n";
        return 0;
    }
    if (!options.readRecording.empty()) {
        std::cout << FactsToJson(ReadRecordingFacts(options.readRecording)).dump() << "\n";
        return 0;
    }
    if (options.dataDir.empty()) {
        std::cerr << "lava-leap-server: no data folder: HOME is not set; give --data-dir DIR\n";
        return kBadCommandLineExit;
    }
    try {
        return Serve(options);
    } catch (const std::exception& e) {
        std::cerr << "lava-leap-server: " << e.what() << "\n";
        return 1;
    }
}
