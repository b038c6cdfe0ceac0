/*
 * Runs the online side of a session as a queue of jobs on one network thread. The game thread
 * posts a job as each run starts and ends, and Loop takes them in order, so a run's ticket is
 * asked for before its recording is submitted. With no job to do, Loop polls the runs still being
 * verified. The mutex guards the queue, the waiting runs and the stop flag with its deadline,
 * while the token and the tickets are touched on the network thread alone. Destroying the worker
 * lets the queued jobs finish first.
 */
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "online/boards_client.h"
#include "online/boards_player.h"
#include "online/online_runs.h"

namespace lava::online {
namespace {

using Clock = std::chrono::steady_clock;
// How long the end of a session waits for its runs' verdicts, and how often it asks.
constexpr auto kFinishWait = std::chrono::seconds(60);
constexpr auto kPollEvery = std::chrono::milliseconds(250);

void Say(const std::string& line) {
    std::printf("online: %s\n", line.c_str());
    // Flushed so that the line shows at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which Submit takes for a run that was not
    // recorded.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

struct OnlineRuns::Worker {
    // The client reads config.server, so config must stay declared before it. The thread starts in
    // the body, when all members it uses are built.
    explicit Worker(OnlineConfig c) : config(std::move(c)), client(config.server) {
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            // Set under the same lock as the flag, so Loop cannot see the stop without its
            // deadline.
            finishBy = Clock::now() + kFinishWait;
        }
        wake.notify_all();
        thread.join();
    }

    void Post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }

    void Loop() {
        // A run's job may get into the queue before this one; TakeTicket then signs in by itself.
        Post([this] { SignIn(); });
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                // A new job, or a stop with no run waiting, ends the wait early. Otherwise it
                // times out after 250 ms with no job, and the loop polls.
                wake.wait_for(lock, kPollEvery,
                              [this] { return !jobs.empty() || (stopping && waiting.empty()); });
                // Jobs come before the check for the end, so a run that ended just before the
                // session closed is still submitted.
                if (!jobs.empty()) {
                    job = std::move(jobs.front());
                    jobs.pop_front();
                } else if (stopping && (waiting.empty() || Clock::now() > finishBy)) {
                    for (const auto& [id, number] : waiting)
                        Say("run " + std::to_string(number) + " (id " + std::to_string(id) +
                            ") is still being verified; see " + config.server + "/v1/runs/" +
                            std::to_string(id));
                    return;
                }
            }
            // Run without the lock: a slow request must not block Post on the game thread, and
            // Submit and Poll lock the mutex themselves.
            if (job)
                job();
            else
                Poll();
        }
    }

    // The token kept for this server, or a new one for the name.
    void SignIn() {
        if (const auto kept = LoadBoardsPlayer(config.dataDir, config.server)) {
            // The kept token wins over the configured name; a different name is only reported.
            token = kept->token;
            if (kept->name != config.name)
                Say("this data folder plays on " + config.server + " as " + kept->name + ", not " +
                    config.name);
            return;
        }
        const Answer answer = client.Register(config.name);
        // On failure the token stays empty, and the next ticket asked for tries to register again.
        if (answer.status != 201) {
            Say("cannot register " + config.name + " on " + config.server + ": " + answer.error +
                "; the runs play offline");
            return;
        }
        token = nlohmann::json::parse(answer.body).value("token", "");
        std::string error;
        if (!SaveBoardsPlayer(config.dataDir, config.server, {config.name, token}, error))
            Say("the token could not be kept (" + error + "); the next start registers again");
        Say("registered " + config.name + " on " + config.server);
    }

    std::optional<DailyTicket> TakeDaily() {
        if (token.empty()) SignIn();
        if (token.empty()) return std::nullopt;
        const Answer answer = client.TakeDailyTicket(token);
        if (answer.status != 201) {
            Say("no daily ticket (" + answer.error + "); the daily run plays offline");
            return std::nullopt;
        }
        const nlohmann::json ticket = nlohmann::json::parse(answer.body);
        // Filed under run 1, so TakeTicket finds it when that run starts and does not ask for a
        // second one. This is why the daily ticket must be taken before the first run.
        tickets[1] = ticket.value("ticket", "");
        return DailyTicket{ticket.value("seed", uint64_t(0)), ticket.value("day", "")};
    }

    void TakeTicket(int number) {
        // The session's first run may have its daily ticket already.
        if (tickets.contains(number)) return;
        if (token.empty()) SignIn();
        if (token.empty()) return;
        const Answer answer = client.TakeTicket(token, config.seed);
        if (answer.status != 201) {
            Say("no ticket for run " + std::to_string(number) + " (" + answer.error +
                "); it plays offline");
            return;
        }
        tickets[number] = nlohmann::json::parse(answer.body).value("ticket", "");
    }

    void Submit(int number, const std::string& file) {
        const auto ticket = tickets.find(number);
        // A run without a ticket played offline, which was already reported when the ticket
        // failed.
        if (ticket == tickets.end()) return;
        const std::string recording = ReadWhole(file);
        if (recording.empty()) {
            Say("run " + std::to_string(number) + " was not recorded; it is not submitted");
            return;
        }
        const Answer answer = client.Submit(token, ticket->second, recording);
        // Dropped whatever the server answered, so a refused run is not sent again. The iterator
        // is not used after this.
        tickets.erase(ticket);
        // 202 means accepted but not yet judged; the verdict comes later through Poll, which needs
        // the id kept below.
        if (answer.status != 202) {
            Say("run " + std::to_string(number) + " could not be submitted: " + answer.error);
            return;
        }
        const int64_t id = nlohmann::json::parse(answer.body).value("id", int64_t(0));
        Say("run " + std::to_string(number) + " submitted as id " + std::to_string(id));
        const std::lock_guard lock(mutex);
        waiting[id] = number;
    }

    // Asks once after every run still being verified.
    void Poll() {
        std::map<int64_t, int> asked;
        {
            const std::lock_guard lock(mutex);
            // Copied so that the requests run without the lock, and so that erasing a judged run
            // does not disturb the loop over them.
            asked = waiting;
        }
        for (const auto& [id, number] : asked) {
            const Answer answer = client.Run(id);
            const nlohmann::json run = nlohmann::json::parse(answer.body, nullptr, false);
            // A failed request leaves the run waiting, and the next poll asks again.
            if (answer.status != 200 || !run.is_object()) continue;
            const std::string status = run.value("status", "");
            // Any other status is final: the run is reported once and leaves the waiting list.
            if (status == "queued") continue;
            const std::string head = "run " + std::to_string(number) + " " + status;
            if (status == "verified")
                Say(head + ": " + run.value("line", ""));
            else
                Say(head + ": " + run.value("reason", ""));
            const std::lock_guard lock(mutex);
            waiting.erase(id);
        }
    }

    OnlineConfig config;
    BoardsClient client;
    std::string token;
    std::map<int, std::string> tickets;  // by run number; the network thread's alone

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::map<int64_t, int> waiting;  // run ids submitted, with their run numbers
    bool stopping = false;
    Clock::time_point finishBy;
    std::thread thread;
};

OnlineRuns::OnlineRuns(OnlineConfig config) : worker_(std::make_unique<Worker>(std::move(config))) {
    // A server that drops the connection must fail the call, not end the game.
    std::signal(SIGPIPE, SIG_IGN);
}

// Defined here because the unique_ptr can delete a Worker only where the type is complete.
OnlineRuns::~OnlineRuns() = default;

std::optional<OnlineRuns::DailyTicket> OnlineRuns::TakeDailyTicket() {
    std::promise<std::optional<DailyTicket>> taken;
    std::future<std::optional<DailyTicket>> ticket = taken.get_future();
    // The promise is a local captured by reference, which holds because get() below does not
    // return before the job has set it. Jobs queued earlier run first and add to the wait.
    worker_->Post([worker = worker_.get(), &taken] { taken.set_value(worker->TakeDaily()); });
    // The calls' own timeouts bound the wait.
    return ticket.get();
}

void OnlineRuns::RunStarted(int number) {
    worker_->Post([worker = worker_.get(), number] { worker->TakeTicket(number); });
}

void OnlineRuns::RunEnded(int number, const std::string& recordingFile) {
    // The path is copied into the job, as the caller's string may be gone by the time it runs. The
    // plain worker pointer stays valid because the worker joins its thread before its members go.
    worker_->Post(
        [worker = worker_.get(), number, recordingFile] { worker->Submit(number, recordingFile); });
}

bool OnlinePossible(std::string&) {
    return true;
}

}  // namespace lava::online
