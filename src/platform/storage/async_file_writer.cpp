/*
 * Passes texts from callers to one writer thread through a single slot guarded by a mutex. Each
 * hand-over replaces the slot's text and takes the next number; the thread empties the slot, saves
 * with the lock released, then marks that number settled, which wakes a waiting flush. Log lines
 * travel the other way: the thread queues them and a caller prints them.
 */
#include "platform/storage/async_file_writer.h"

#include "platform/storage/atomic_file.h"

namespace lava {

AsyncFileWriter::AsyncFileWriter(std::string path)
    : path_(std::move(path)), thread_([this] { Run(); }) {}

AsyncFileWriter::~AsyncFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    std::unique_lock lock(mutex_);
    LogPending(lock);
}

void AsyncFileWriter::Write(std::string text) {
    std::unique_lock lock(mutex_);
    pending_ = std::move(text);
    ++handedOver_;
    wake_.notify_one();
    LogPending(lock);
}

bool AsyncFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = handedOver_;
    settled_.wait(lock, [&] { return settledUpTo_ >= target; });
    // Copied before LogPending, which may release the lock.
    const bool ok = lastWriteOk_;
    LogPending(lock);
    return ok;
}

// Comes back with the lock released if there was anything to log, so callers touch no shared state
// after it.
void AsyncFileWriter::LogPending(std::unique_lock<std::mutex>& lock) {
    if (unlogged_.empty()) return;
    std::vector<Log::Line> lines;
    lines.swap(unlogged_);
    lock.unlock();
    for (const Log::Line& line : lines) {
        if (line.level == LogLevel::Error) {
            Log::Error(line.text);
        } else {
            Log::Info(line.text);
        }
    }
}

void AsyncFileWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        // Pending text is checked before stopping, so a text handed over just before destruction
        // is still written.
        if (!pending_) return;
        const std::string text = std::move(*pending_);
        pending_.reset();
        // If texts 4, 5 and 6 arrive during one write, the slot holds 6, and settling 6 also
        // releases a Flush waiting for 4.
        const uint64_t number = handedOver_;
        lock.unlock();
        std::string error;
        const bool ok = ReplaceFileAtomically(path_, text, error);
        lock.lock();
        if (!ok && !failing_) {
            unlogged_.push_back({LogLevel::Error, "cannot save " + path_ + ": " + error +
                                                      " (the game goes on; later failures are "
                                                      "not logged until a save works again)"});
        }
        if (ok && failing_)
            unlogged_.push_back({LogLevel::Info, "saving " + path_ + " works again"});
        failing_ = !ok;
        lastWriteOk_ = ok;
        settledUpTo_ = number;
        settled_.notify_all();
    }
}

}  // namespace lava
