// The verifiers: each of N threads takes a queued run and plays it in processes of its own, never
// in the server (the game keeps singletons, and a stranger's file may crash what reads it). A
// run's recording goes to a scratch folder; one process reads what the recording says of itself
// (`lava-leap-server --read-recording`), another replays it (`lava-leap --verify`). A process
// that crashes or runs past its limits is killed, the next run gets a fresh one, and the run is
// tried again at most twice.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/child_process.h"

namespace lava::server {

class Store;
struct BoardChange;
struct VerifyJob;

struct VerifierConfig {
    int count = 2;
    std::string game;    // the lava-leap program
    std::string server;  // this program, for --read-recording
    ChildLimits readLimits{std::chrono::milliseconds(10000), 5, size_t(512) << 20, 1 << 16};
    ChildLimits replayLimits{std::chrono::milliseconds(120000), 90, size_t(1) << 30, 1 << 16};
    // Told of each board entry a verified run made, once it is committed.
    std::function<void(const BoardChange&)> boardChanged = [](const BoardChange&) {};
};

class VerifierPool {
  public:
    VerifierPool(const Store& store, VerifierConfig config);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // A run was queued: a waiting verifier takes it at once.
    void Wake();

  private:
    void Work();
    void Verify(const VerifyJob& job);

    const Store& store_;
    VerifierConfig config_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<int> nextScratch_{0};
    std::vector<std::thread> threads_;
};

}  // namespace lava::server
