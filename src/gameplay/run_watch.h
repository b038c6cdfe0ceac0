// Watches the runs a session plays, whoever plays them (a person, the built-in player or a
// replay): a run begins on the first frame the game is seen running and ends on the first frame
// it is not, and what it reached is taken every frame in between. One watch per session, which
// outlives the worlds its runs begin on: each world it enters gets its step on an object of its
// own right after the scene loads, so it reads the game at the same point of every frame in a
// recorded run and in its replay.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lava {
class Engine;
class Scene;
}  // namespace lava

namespace lava::game {

struct RunSummary {
    int floors = 0;  // floors climbed in the run
    int score = 0;
    int bestCombo = 0;
    int coins = 0;        // coins added to the purse during the run
    uint64_t frames = 0;  // frames the run played; paused ones do not count
    int speed = 100;      // the lowest game speed of the run, in percent
    // The purse was full when the run ended: the coins it picked past the top were not added.
    bool purseFull = false;

    bool operator==(const RunSummary&) const = default;
};

class RunWatch {
  public:
    explicit RunWatch(Engine& engine) : engine_(engine) {}
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Puts the watch's step into the scene just loaded. A world is entered between runs only.
    void EnterWorld();
    // Once a frame, from the step.
    void OnFrame();

    bool InRun() const { return inRun; }
    // What the run in progress has reached, this frame included; all zero between runs.
    RunSummary SoFar() const;
    // Game time at the start of the run in progress.
    double StartTime() const { return startTime; }
    // Played frames at the start of the run in progress.
    uint64_t StartFrame() const { return startFrame; }
    // Ends the run in progress now, from outside the game's rules (a cap of game time).
    void CallOff();
    // The run that ended last was called off.
    bool CalledOff() const { return calledOff; }
    int RunsEnded() const { return int(finished.size()); }
    const std::vector<RunSummary>& Finished() const { return finished; }

    // Called as each run begins, with its number from 1, before its first frame is taken.
    std::vector<std::function<void(int)>> onRunStarted;
    // Called as each run ends, with its number from 1.
    std::vector<std::function<void(int, const RunSummary&)>> onRunEnded;

  private:
    void Begin();
    void Take();
    void EndRun();

    Engine& engine_;
    bool inRun = false;
    bool calledOff = false;
    RunSummary current;
    int coinsAtStart = 0;
    uint64_t startFrame = 0;  // in played frames
    double startTime = 0;
    std::vector<RunSummary> finished;
};

// The watch whose step the scene holds; nullptr when no watch has entered this world.
RunWatch* WatchOf(Scene& scene);

// The line a run is reported by: "run 1: floors 169 score 1324 best_combo 8 coins 201 frames
// 15819", with " speed 70" after it for a run played below full speed; without an end of line.
std::string RunLine(int number, const RunSummary& run);

}  // namespace lava::game
