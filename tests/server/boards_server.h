// The real boards server for a test: its own program on a free port, its real store in a folder
// of the test's, and a client to talk to it; recordings made by the game's own --record.
#pragma once

#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace lava::test {

class BoardsServer {
  public:
    explicit BoardsServer(std::filesystem::path dataDir, std::string game = LAVA_GAME_BINARY)
        : dataDir_(std::move(dataDir)), game_(std::move(game)) {
        // A server killed mid-request must fail the client's call, not end the test.
        signal(SIGPIPE, SIG_IGN);
        Start();
    }
    ~BoardsServer() { Kill(SIGTERM); }
    BoardsServer(const BoardsServer&) = delete;
    BoardsServer& operator=(const BoardsServer&) = delete;

    // Started again on the same folder, after Kill.
    void Start() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // A test that crashes takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const std::string data = dataDir_.string();
            execl(LAVA_SERVER_BINARY, LAVA_SERVER_BINARY, "--listen", "127.0.0.1:0", "--data-dir",
                  data.c_str(), "--game", game_.c_str(), "--quiet", "--address-rate", "1000",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char line[512] = {};
        port_ = 0;
        if (fgets(line, sizeof line, lines))
            if (const char* colon = std::strstr(line, "127.0.0.1:")) port_ = std::atoi(colon + 10);
        fclose(lines);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(10);
    }

    // SIGKILL leaves no chance to tidy up: the store must hold on its own. The client stays
    // until the next Start, for calls still on their way to fail.
    void Kill(int signal = SIGKILL) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    int Port() const { return port_; }
    httplib::Client& Client() { return *client_; }

    // A new player's token.
    std::string Register(const std::string& name) {
        const auto res =
            client_->Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
        return res && res->status == 201
                   ? nlohmann::json::parse(res->body).at("token").get<std::string>()
                   : std::string();
    }

    nlohmann::json Ticket(const std::string& token, const nlohmann::json& wish) {
        const auto res = client_->Post("/v1/tickets", {{"Authorization", "Bearer " + token}},
                                       wish.dump(), "application/json");
        return res && res->status == 201 ? nlohmann::json::parse(res->body) : nlohmann::json();
    }

    httplib::Result Submit(const std::string& token, const std::string& ticket,
                           const std::string& recording) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        if (!ticket.empty()) headers.emplace("X-Lava-Ticket", ticket);
        return client_->Post("/v1/runs", headers, recording, "application/octet-stream");
    }

    nlohmann::json Get(const std::string& path) {
        const auto res = client_->Get(path);
        return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
    }

    // The run's status once no verifier has it queued any more, or after the deadline.
    nlohmann::json Settled(int64_t id) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        nlohmann::json run;
        do {
            run = Get("/v1/runs/" + std::to_string(id));
            if (run.is_object() && run.value("status", "") != "queued") return run;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return run;
    }

  private:
    std::filesystem::path dataDir_;
    std::string game_;
    pid_t pid_ = 0;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

// A headless run of the built-in player on the seed, recorded by the game: the recording and the
// line the game printed.
struct RecordedRun {
    std::string bytes;
    std::string line;
};

inline RecordedRun RecordRun(const std::filesystem::path& dir, uint64_t seed) {
    const std::filesystem::path file = dir / ("seed-" + std::to_string(seed) + ".lavarec");
    Program game(std::string(LAVA_GAME_BINARY) + " --headless --autoplay --runs 1 --seed " +
                 std::to_string(seed) + " --record " + file.string() + " 2>/dev/null");
    game.Finish();
    std::string line = game.out;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return {ReadFile(file), line};
}

}  // namespace lava::test
