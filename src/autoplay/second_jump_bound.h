// How well a second jump made at some point of a flight could land at best, found without
// flying it: every second jump rises by the same steps of speed, and a platform moves along the
// same path whichever flight meets it, so both are worked out once for all the second jumps of a
// plan. A bound keeps the planner from flying the second jumps that cannot beat what it has.
#pragma once

#include <vector>

#include "autoplay/shaft_model.h"
#include "platform/core/math.h"

namespace lava::game {

// From step `from` on, until the next leg, a second jump's x is x + step * (steps past from),
// give or take error and what the sums round by on the way.
struct SecondJumpLeg {
    int from;
    double x, step, error;
};

class SecondJumpBound {
  public:
    // Takes up a model for the bounds that follow, of flights that last flightSeconds; the rise
    // is kept while the model's gravity, jump speed and step stay, the platforms' paths are made
    // afresh.
    void Ready(const ShaftModel& model, float flightSeconds);

    // A margin that a landing above fromRow of a jump made towards direction from position,
    // steps into the flight, cannot reach; minus infinity when no such landing is possible,
    // plus infinity when it cannot be told: when the model does not fall, or when the jump comes
    // so close to a wall, an edge or the foot of a row's walls that rounding could decide what
    // the wall does.
    float Of(const ShaftModel& model, Vec2 position, int steps, float direction, int fromRow);

  private:
    // A moving platform's x after each step of the physics up to `steps`, as a flight finds it.
    const float* PlatformPath(const ShaftModel& model, size_t row, int steps);
    // Walks the jump's x up to step `last` through what the walls and edges do to it, into
    // legs; untold when it cannot be told. Where the jump is either side of a base and the two
    // rows turn it apart, the walk forks: asked with a choice of -1 it stops there, with 0 or 1
    // it follows the lower or the upper row.
    enum class Walk { Told, Untold, Forks };
    Walk WalkSides(const ShaftModel& model, double x, double xStep, double y, int last, int choice);
    // The best margin the walked legs could land with in the windows, steps into the flight.
    float BestOfWindows(const ShaftModel& model, int steps);
    // The steps where a jump from height y0, with `left` steps to go, could land on each
    // platform above fromRow.
    void FindWindows(const ShaftModel& model, double y0, int left, int fromRow);
    // The last step, from `from` on, that surely stays in row `row` (raw, -1 below all), up to
    // `last` and no further than the top of the rise, for a jump from height y.
    int RowEnd(const ShaftModel& model, int row, int from, int last, double y, double yError) const;

    std::vector<SecondJumpLeg> legs;
    struct Window {
        size_t row;
        int first, last;
    };
    std::vector<Window> windows;
    // What the windows were found for, and what else follows from the jump's height alone.
    bool windowsKnown = false;
    float windowsY = 0;
    int windowsSteps = 0, windowsFromRow = 0;
    bool windowsUntold = false;  // a window too long to walk
    int lastOfAll = 0;           // the last step of all windows
    double yError = 0;           // how far the stepped flight's height can stray from the rise
    int startLowRow = 0, startHighRow = 0;  // the rows at the jump's height, give or take yError

    float gravity = 0, jumpSpeed = 0, step = 0, seconds = 0;
    bool falls = false;  // a jump comes down: the speed only falls, by a step of at least 0
    int maxSteps = 0;    // the steps of a whole flight
    // After k steps of a second jump: its vertical speed, and how far it has risen.
    std::vector<float> speed;
    std::vector<double> rise;
    double highest = 0;                   // the most the rise strays from 0, up or down
    double peak = 0;                      // the top of the rise
    int firstFalling = 0;                 // the first step with a vertical speed at or below 0
    float innerLeft = 0, innerRight = 0;  // the innermost side faces of all rows
    std::vector<std::vector<float>> platformX;
    std::vector<float> platformSpeed;
};

}  // namespace lava::game
