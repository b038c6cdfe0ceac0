// How well a second jump made at some point of a flight could land at best, found without
// flying it: every second jump rises by the same steps of speed, and a platform moves along the
// same path whichever flight meets it, so both are worked out once for all the second jumps of a
// plan. A bound keeps the planner from flying the second jumps that cannot beat what it has.
#pragma once

#include <vector>

#include "autoplay/shaft_model.h"
#include "platform/core/math.h"

namespace lava::game {

class SecondJumpBound {
  public:
    // Takes up a model for the bounds that follow, of flights that last flightSeconds; the rise
    // is kept while the model's gravity, jump speed and step stay, the platforms' paths are made
    // afresh.
    void Ready(const ShaftModel& model, float flightSeconds);

    // A margin that a landing above fromRow of a jump made towards direction from position,
    // steps into the flight, cannot reach; minus infinity when no such landing is possible,
    // plus infinity when the walls could turn the jump before it comes down, or when the model
    // does not fall.
    float Of(const ShaftModel& model, Vec2 position, int steps, float direction, int fromRow);

  private:
    // A moving platform's x after so many steps of the physics, as a flight finds it.
    float PlatformX(const ShaftModel& model, size_t row, int steps);

    float gravity = 0, jumpSpeed = 0, step = 0, seconds = 0;
    bool falls = false;  // a jump comes down: the speed only falls, by a step of at least 0
    int maxSteps = 0;    // the steps of a whole flight
    // After k steps of a second jump: its vertical speed, and how far it has risen.
    std::vector<float> speed;
    std::vector<double> rise;
    double highest = 0;
    int firstFalling = 0;                 // the first step with a vertical speed at or below 0
    float innerLeft = 0, innerRight = 0;  // the innermost side faces of all rows
    std::vector<std::vector<float>> platformX;
    std::vector<float> platformSpeed;
};

}  // namespace lava::game
