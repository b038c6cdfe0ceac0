/*
 * Runs a fixed set of threads that take queued runs from the database and judge each in child
 * processes. Work claims a job and hands it to Verify, which has one process read the recording's
 * facts and another replay it, then marks the run. A recording that breaks the rules or does not
 * replay is rejected, while a process that breaks down counts as a failure. The threads share
 * stopping_ under mutex_, and the destructor sets it and joins them.
 */
#include "server/verifier_pool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "server/recording_facts.h"
#include "server/run_queue.h"
#include "server/run_verdict.h"
#include "server/sql.h"
#include "server/store.h"

namespace lava::server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordingName = "run.lavarec";
// The game tells a replay that differs from its recording by this line.
constexpr const char* kNoMatch = "lava-leap: the replay does not reach what the recording states";
constexpr size_t kMaxReasonBytes = 600;

// A verifier sees nothing of the server's environment but where the game's content and programs
// are and how a sanitizer build reports.
std::vector<std::string> ChildEnvironment(const std::string& dir) {
    // HOME and TMPDIR point into the scratch folder, so what a child writes there goes when the
    // folder does. The dummy drivers let SDL start without a screen or sound device.
    std::vector<std::string> env = {"HOME=" + dir, "TMPDIR=" + dir, "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy", "LC_ALL=C.UTF-8"};
    for (const char* name :
         {"LAVA_CONTENT_DIR", "PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // 700 bytes keep their first 600 and gain three dots, 603 in all.
    if (text.size() > kMaxReasonBytes) text = text.substr(0, kMaxReasonBytes) + "...";
    return text;
}

// Why a process failed, when it did not end by itself with a code.
std::string Failure(const std::string& what, const ChildResult& result) {
    // The timeout is tested before the signal, as a child killed for its time may carry a signal
    // too. An empty answer means only that the child ended by itself: its exit code may still be
    // nonzero.
    if (!result.started) return what + " could not be started";
    if (result.timedOut) return what + " ran past its time limit and was killed";
    if (result.signal) return what + " was ended by signal " + std::to_string(result.signal);
    return {};
}

// Memory limits cannot hold a sanitizer's shadow memory, terabytes of reserved addresses.
ChildLimits ForThisBuild(ChildLimits limits) {
#if defined(__SANITIZE_ADDRESS__)
    limits.memoryBytes = 0;
#endif
    return limits;
}

}  // namespace

VerifierPool::VerifierPool(const Store& store, VerifierConfig config)
    : store_(store), config_(std::move(config)) {
    // Both limits must be final before the first thread starts, since the threads read config_
    // without a lock.
    config_.readLimits = ForThisBuild(config_.readLimits);
    config_.replayLimits = ForThisBuild(config_.replayLimits);
    for (int i = 0; i < config_.count; ++i) threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
    {
        // Set under the lock, so a worker cannot find stopping_ false and then fall asleep past
        // the notification. A run already being verified is finished before its thread joins.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void VerifierPool::Wake() {
    wake_.notify_one();
}

void VerifierPool::Work() {
    while (true) {
        {
            // The lock is let go before the claim, so verifiers work side by side; stopping is
            // looked at between runs.
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        std::optional<VerifyJob> job;
        try {
            job = ClaimRun(store_);
        } catch (const std::exception& e) {
            // The job stays empty here, so the thread goes on to the wait below instead of asking
            // a failing database again without pause.
            std::cerr << "lava-leap-server: a verifier cannot take a run: " << e.what() << "\n";
        }
        if (job) {
            try {
                Verify(*job);
            } catch (const std::exception& e) {
                // MarkFailed can throw as well, and an exception leaving a thread's function would
                // end the whole server.
                try {
                    MarkFailed(store_, *job, e.what());
                } catch (const std::exception& again) {
                    std::cerr << "lava-leap-server: run " << job->runId
                              << " stays queued until the server starts again: " << again.what()
                              << "\n";
                }
            }
            continue;
        }
        // Nothing queued: wait for a submission, and look again now and then in case a wake-up
        // came before this verifier was waiting.
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    }
}

void VerifierPool::Verify(const VerifyJob& job) {
    // The counter is shared by all threads: run 42, verified third, gets run-42-2. It starts at 0
    // again with each pool, so a folder left by an earlier one may bear the same name and is
    // removed first.
    const fs::path dir =
        fs::path(store_.DataDir()) / "scratch" /
        ("run-" + std::to_string(job.runId) + "-" + std::to_string(nextScratch_++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Removes the folder on every return and every throw below. The error code keeps the removal
    // from throwing while another exception unwinds.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } cleanup{dir};
    {
        std::ofstream file(dir / kRecordingName, std::ios::binary);
        file.write(job.recording.data(), std::streamsize(job.recording.size()));
        // Written bytes may still sit in the stream's buffer, so a full disk may show only at the
        // flush. The block then closes the file before a child opens it.
        if (!file.flush())
            throw std::runtime_error("the scratch folder " + dir.string() + " is full");
    }
    const std::vector<std::string> env = ChildEnvironment(dir.string());

    const ChildResult read = RunChild({config_.server, "--read-recording", kRecordingName}, env,
                                      dir, config_.readLimits);
    if (const std::string failed = Failure("the reader of the recording", read); !failed.empty())
        return MarkFailed(store_, job, failed);
    const RecordingFacts facts = FactsFromJson(read.out);
    // The facts are held against the ticket first, so a run refused here costs no replay.
    if (const std::string problem = FactsProblem(facts, job.ticket, job.submittedAt);
        !problem.empty())
        return MarkRejected(store_, job, problem);

    const ChildResult replay =
        RunChild({config_.game, "--verify", kRecordingName}, env, dir, config_.replayLimits);
    if (const std::string failed = Failure("the replay", replay); !failed.empty())
        return MarkFailed(store_, job, failed);
    if (replay.exitCode != 0) {
        // A nonzero exit means two things: this line is a verdict on the run, anything else a
        // replay that broke down.
        if (replay.err.starts_with(kNoMatch))
            return MarkRejected(store_, job,
                                "the run does not verify: its replay does not reach what the "
                                "recording states" +
                                    Trimmed(replay.err.substr(std::string(kNoMatch).size())));
        return MarkFailed(store_, job, "the replay stopped: " + Trimmed(replay.err));
    }
    const std::string line = Trimmed(replay.out);
    const std::optional<ReplayedRun> run = ParseReplayLine(line);
    if (!run) return MarkFailed(store_, job, "the replay printed no run: " + line);
    if (const std::string problem = ReplayProblem(*run); !problem.empty())
        return MarkRejected(store_, job, problem);
    // Called on the verifier's own thread without a lock, so boardChanged must bear calls from
    // several threads at once.
    for (const BoardChange& change : MarkVerified(store_, job, line, *run))
        config_.boardChanged(change);
}

}  // namespace lava::server
