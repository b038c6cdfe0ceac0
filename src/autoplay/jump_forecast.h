// The autoplay player's picture of the shaft and of a jump through it: the rows with their
// platforms, clouds, walls and edges, and a flight of the character's circle stepped as the
// physics steps it, so the player can see where a jump made now would come down.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lava::game {

class GameCtrl;
class PlayerCtrl;

struct ShaftBox {
    Vec2 centre;
    Vec2 size;
};

struct ShaftRow {
    float base = 0;  // the row's world y: its platform's centre, the foot of its walls
    std::optional<ShaftBox> platform;
    float platformSpeed = 0;  // a moving platform's signed speed, turning at its bounds
    float leftBound = 0, rightBound = 0;
    std::optional<ShaftBox> cloud;
    // Inner faces of the side colliders; past an edge the circle comes out at the other side.
    float leftFace = -1e9f, rightFace = 1e9f;
    bool edges = false;
    float leftTarget = 0, rightTarget = 0;
    // The lowest and highest y that the platform and the cloud reach: a circle clear of both
    // meets nothing of this row, so a flight passes the row by. Set by MeasureRows.
    float low = 0, high = 0;
};

struct ShaftModel {
    std::vector<ShaftRow> rows;  // lowest first
    float gravity = -9.81f;      // along y, with the character's gravity scale
    float radius = 0.5f;
    float jumpSpeed = 10;  // vertical speed right after a jump's impulse
    float airSpeed = 6;
    float step = 1.0f / 120;
    // How far above or below its base any row's boxes reach, and a little more. Set by
    // MeasureRows.
    float reach = 0;

    // The highest row at or below y, as an index; -1 below all.
    int RowIndexBelow(float y) const;
};

// Sets each row's low and high, and the model's reach, from the rows' boxes.
void MeasureRows(ShaftModel& model);

// The shaft as it stands now, the floors of the run and the scene floor under them; the model's
// storage is kept, so a forecast made every frame allocates nothing once warm.
void ReadShaft(const GameCtrl& game, const PlayerCtrl& player, ShaftModel& model);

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

// The flights of a plan, the jump and a second jump after a cloud, kept from plan to plan.
struct FlightScratch {
    std::array<FlightState, 2> levels;
};

// The landing of a jump made now from position towards direction (+1 right, -1 left), counting
// only platforms above row fromRow; a cloud passed on the way allows one more jump when
// secondJumps is set.
JumpPlan PlanJump(const ShaftModel& model, Vec2 position, float direction, int fromRow,
                  bool secondJumps, FlightScratch& scratch);

}  // namespace lava::game
