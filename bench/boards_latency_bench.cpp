// Board pages and rank lookups of the boards server with 100 clients at once over a board of
// 1,000,000 runs, against the same HTTP library answering a fixed 1 KB text: the latencies'
// median and 99th percentile side by side (goal: the boards' p99 at most twice the text's).
//   boards_latency_bench [SECONDS]   (default 10 per side)
// The board is written straight into a store in a scratch folder: a million players, each with
// one verified run, on the all-time board.
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/sql.h"
#include "server/store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 1000000;
constexpr int kClients = 100;

void FillBoard(const lava::server::Store& store) {
    lava::server::Database& db = store.Db();
    lava::server::Transaction transaction(db);
    std::mt19937 random(1);
    for (int i = 1; i <= kRuns; ++i) {
        const std::string name = "p" + std::to_string(i);
        const int score = int(random() % 6000);
        db.Query(
              "INSERT INTO players(id, name, name_key, token_hash, created_at) "
              "VALUES(?, ?, ?, ?, 0)")
            .Bind(int64_t(i))
            .Bind(name)
            .Bind(name)
            .Bind(name)
            .Run();
        db.Query(
              "INSERT INTO runs(id, player_id, ticket, digest, submitted_at, status, score, "
              "floors, best_combo, coins) VALUES(?, ?, '', ?, 0, 'verified', ?, ?, 8, ?)")
            .Bind(int64_t(i))
            .Bind(int64_t(i))
            .Bind(name)
            .Bind(int64_t(score))
            .Bind(int64_t(score / 8))
            .Bind(int64_t(score / 7))
            .Run();
        db.Query(
              "INSERT INTO board_entries(board, player_id, run_id, score) "
              "VALUES('all-time', ?, ?, ?)")
            .Bind(int64_t(i))
            .Bind(int64_t(i))
            .Bind(int64_t(score))
            .Run();
    }
    transaction.Commit();
}

// A child process answering GET /text with 1 KB, on the same library and thread pool.
pid_t StartTextServer(int& port) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        httplib::Server http;
        http.new_task_queue = [] { return new httplib::ThreadPool(32); };
        const std::string text(1024, 'x');
        http.Get("/text", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "text/plain");
        });
        const int bound = http.bind_to_any_port("127.0.0.1");
        if (write(ready[1], &bound, sizeof bound) != sizeof bound) _exit(1);
        http.listen_after_bind();
        _exit(0);
    }
    if (read(ready[0], &port, sizeof port) != sizeof port) port = 0;
    return pid;
}

pid_t StartBoardsServer(const std::string& dataDir, int& port) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out[1], 1);
        execl(LAVA_SERVER_BINARY, LAVA_SERVER_BINARY, "--listen", "127.0.0.1:0", "--data-dir",
              dataDir.c_str(), "--quiet", "--address-rate", "1000000", "--verifiers", "1",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char line[512] = {};
    FILE* lines = fdopen(out[0], "r");
    if (fgets(line, sizeof line, lines))
        if (const char* at = std::strstr(line, "127.0.0.1:")) port = std::atoi(at + 10);
    fclose(lines);
    return pid;
}

struct Latencies {
    std::vector<double> ms;
    int failures = 0;
};

// kClients threads, each with a kept-alive connection, asking for paths one after the other.
Latencies Load(int port, double seconds, const std::function<std::string(std::mt19937&)>& path) {
    std::vector<Latencies> each(kClients);
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            std::mt19937 random{uint32_t(c)};
            while (Clock::now() < end) {
                const std::string p = path(random);
                const auto start = Clock::now();
                const auto res = client.Get(p);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!res || res->status != 200)
                    ++each[size_t(c)].failures;
                else
                    each[size_t(c)].ms.push_back(ms);
            }
        });
    for (std::thread& t : threads) t.join();
    Latencies all;
    for (const Latencies& l : each) {
        all.ms.insert(all.ms.end(), l.ms.begin(), l.ms.end());
        all.failures += l.failures;
    }
    std::sort(all.ms.begin(), all.ms.end());
    return all;
}

double Percentile(const Latencies& l, double p) {
    return l.ms.empty() ? 0 : l.ms[std::min(l.ms.size() - 1, size_t(p * double(l.ms.size())))];
}

void Print(const char* what, const Latencies& l, double seconds) {
    std::printf("%-34s %8zu answers (%6.0f/s) %d failed  p50 %7.3f ms  p99 %7.3f ms\n", what,
                l.ms.size(), double(l.ms.size()) / seconds, l.failures, Percentile(l, 0.5),
                Percentile(l, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boards-latency-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        const auto start = Clock::now();
        const lava::server::Store store(dir.string());
        FillBoard(store);
        std::printf("a board of %d runs written in %.1f s\n", kRuns,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    int textPort = 0;
    int boardsPort = 0;
    const pid_t text = StartTextServer(textPort);
    const pid_t boards = StartBoardsServer(dir.string(), boardsPort);
    if (textPort <= 0 || boardsPort <= 0) {
        std::fprintf(stderr, "a server did not start\n");
        return 1;
    }
    // The board's order is read into memory on its first use, once in the server's life.
    httplib::Client(std::string("127.0.0.1"), boardsPort).Get("/v1/boards/all-time?player=p1");
    const Latencies fixed = Load(textPort, seconds, [](std::mt19937&) { return "/text"; });
    // Half pages anywhere in the first 10,000 ranks, half a random player's rank with 5 rows
    // on each side.
    const Latencies board = Load(boardsPort, seconds, [](std::mt19937& random) {
        if (random() % 2)
            return "/v1/boards/all-time?from=" + std::to_string(1 + random() % 10000) +
                   "&count=100";
        return "/v1/boards/all-time?player=p" + std::to_string(1 + random() % kRuns) + "&around=5";
    });
    Print("fixed 1 KB text", fixed, seconds);
    Print("board pages and ranks", board, seconds);
    std::printf("p99 boards / text: %.2fx (goal <= 2x)\n",
                Percentile(board, 0.99) / std::max(Percentile(fixed, 0.99), 1e-9));
    for (const pid_t pid : {text, boards}) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
