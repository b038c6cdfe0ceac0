// A jump through the autoplay player's model of the shaft: a flight of the character's circle
// stepped as the physics steps it, so the player can see where a jump made now would come down,
// and the best landing of a jump with the second jumps a cloud on the way allows.
#pragma once

#include <array>
#include <limits>
#include <vector>

#include "autoplay/second_jump_bound.h"
#include "autoplay/shaft_model.h"
#include "platform/core/math.h"

namespace lava::game {

struct FlightState {
    Vec2 position;
    Vec2 velocity;
    float time = 0;
    int steps = 0;
    // The highest row at or below the circle, as RowIndexBelow gives it; followed from step to
    // step, as the circle seldom leaves its row.
    int row = -1;
    // Per row, moving platforms move with the flight. A platform is moved on only when the
    // circle comes near its row, by the steps it has missed, one by one as the physics would:
    // rows the flight never nears cost nothing.
    std::vector<float> platformX;
    std::vector<float> platformSpeed;
    std::vector<int> platformSteps;
    // Where the circle meets no row, wall or edge and stays in its row: a step that ends inside
    // is only moved. Found on leaving a row's reach, so empty at first.
    float quietBelow = 0, quietAbove = 0, quietLeft = 0, quietRight = 0;
};

struct FlightEvent {
    enum class Kind { None, Landed, Bumped, EnteredCloud };
    Kind kind = Kind::None;
    int row = -1;
    // For a landing: how far inside the platform's edge the circle's centre came down.
    float margin = 0;
};

// Sets state to a jump made now, reusing its storage.
void StartFlight(const ShaftModel& model, Vec2 position, float direction, FlightState& state);
// One physics step of the flight; what the circle met during it.
FlightEvent StepFlight(const ShaftModel& model, FlightState& state);

struct JumpPlan {
    // How far inside the edge of a higher platform the jump comes down; a cloud on the way is
    // counted through the best second jump made after it.
    float margin = -1e9f;
    int landedRow = -1;
};

// What a caller makes of a plan. A plan below worthFrom is of no use to it: the search then
// only has to tell that the best plan is below worthFrom. Any plan at enough or above will do:
// the search may stop at the first it finds.
struct PlanNeeds {
    float worthFrom = -std::numeric_limits<float>::infinity();
    float enough = std::numeric_limits<float>::infinity();
};

// The flights of a plan, where second jumps were tried, and what bounds them, kept from plan to
// plan so that a plan made every frame allocates nothing once warm.
struct FlightScratch {
    std::array<FlightState, 2> levels;
    std::vector<FlightState> jumpPoints;
    std::vector<int> jumpCloudRows;
    struct SecondJump {
        float bound;
        int order;  // 2 per point where second jumps were tried: left, then right
    };
    std::vector<SecondJump> secondJumps;
    SecondJumpBound bound;
};

// The landing of a jump made now from position towards direction (+1 right, -1 left), counting
// only platforms above row fromRow; a cloud passed on the way allows one more jump when
// secondJumps is set. With the default needs, the plan is the best landing that trying every
// second jump finds, ties going to the second jump tried first and to the jump's own landing
// last; with others, it is that plan whenever the plan is at needs.worthFrom and below
// needs.enough.
JumpPlan PlanJump(const ShaftModel& model, Vec2 position, float direction, int fromRow,
                  bool secondJumps, FlightScratch& scratch, PlanNeeds needs = {});

}  // namespace lava::game
