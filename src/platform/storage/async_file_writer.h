// Keeps one file up to date with the newest text handed to it, writing on its own thread so the
// caller pays only for the hand-over. Texts handed over faster than the disk takes them are
// coalesced: only the newest is written. Every write replaces the file atomically.
//
// Failures are logged on the caller's thread (the log belongs to the main thread), at the next
// Write or Flush: once when writes start failing, and once more when they work again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace lava {

class AsyncFileWriter {
  public:
    explicit AsyncFileWriter(std::string path);
    // Writes what is still pending before the thread stops.
    ~AsyncFileWriter();
    AsyncFileWriter(const AsyncFileWriter&) = delete;
    AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

    void Write(std::string text);
    // Waits until every text handed over so far is written or has failed; true when the file holds
    // the last one.
    bool Flush();

    const std::string& Path() const { return path_; }

  private:
    void Run();
    void LogPending(std::unique_lock<std::mutex>& lock);

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::optional<std::string> pending_;
    uint64_t handedOver_ = 0;  // numbers the texts handed over
    uint64_t settledUpTo_ = 0;
    bool lastWriteOk_ = true;
    bool failing_ = false;
    bool stopping_ = false;
    std::vector<Log::Line> unlogged_;
    std::thread thread_;
};

}  // namespace lava
