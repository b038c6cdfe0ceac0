/*
 * Turns the live scene into a plain model of rows and simulates jumps against it, without moving
 * anything in the scene. ReadShaft rebuilds and sorts the rows and has MeasureRows derive their
 * extents; StartFlight sizes a flight's arrays to that model, and StepFlight advances it and
 * reports what the circle met. PlanJump repeats such steps until a landing, a bump or the time
 * limit, and branches into second jumps after a cloud. A flight state belongs to the model it was
 * started on, since its arrays and its row index go by position in the sorted rows.
 */
#include "autoplay/jump_forecast.h"

#include <algorithm>
#include <cmath>

#include "floors/floor_ctrl.h"
#include "floors/lr_edge.h"
#include "gameplay/game_ctrl.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"

namespace lava::game {
namespace {

constexpr float kFlightSeconds = 2.5f;
// A second jump is tried every few steps after a cloud: finer gains nothing a player could time.
constexpr int kSecondJumpEvery = 3;
// How far a circle may sink into a platform's top in one step and still be coming down on it.
constexpr float kLandingTolerance = 0.06f;
// Rows are passed by only when the circle is clear of them by this much more, far beyond any
// rounding of the overlap test.
constexpr float kRowSlack = 0.05f;

// Gives the collider's box in world space, aligned to the axes, or nothing when the object is
// missing or inactive or its collider is missing or disabled. The size takes the absolute scale,
// so a mirrored object keeps a positive extent, while the offset keeps the sign and moves to the
// mirrored side.
std::optional<ShaftBox> BoxOf(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    const BoxCollider* box = object->GetComponent<BoxCollider>();
    if (!box || !box->Enabled()) return std::nullopt;
    const Vec3 p = object->WorldPosition();
    const Vec3 s = object->LossyScale();
    const Vec2 offset = box->Offset();
    return ShaftBox{{p.x + offset.x * s.x, p.y + offset.y * s.y},
                    {box->Size().x * std::fabs(s.x), box->Size().y * std::fabs(s.y)}};
}

void ReadSides(const SceneObject& floor, ShaftRow& row) {
    for (const char* name : {"Wall_Revers", "Wall_TP"}) {
        const SceneObject* set = floor.FindChild(name);
        if (!set || !set->ActiveInHierarchy()) continue;
        for (const SceneObject* side : set->Children()) {
            const bool wall = side->CompareTag("Wall");
            const bool edge = side->CompareTag("Edge");
            auto box = BoxOf(side);
            if ((!wall && !edge) || !box) continue;
            // The sign of the world x picks the side, so the shaft has to stand around x = 0.
            const bool left = box->centre.x < 0;
            // The inner face lies half a width towards the middle: a left box centred at -5 and 1
            // wide has its face at -4.5.
            const float face = box->centre.x + (left ? 0.5f : -0.5f) * box->size.x;
            (left ? row.leftFace : row.rightFace) = face;
            if (!edge) continue;
            const LREdge* lr = side->GetComponent<LREdge>();
            // An edge without a target still sets its face; the row then turns the circle back
            // like a wall, unless its other edge has a target.
            if (!lr || !lr->targetTPtrans) continue;
            row.edges = true;
            (left ? row.leftTarget : row.rightTarget) = lr->targetTPtrans->WorldPosition().x;
        }
    }
}

ShaftRow RowOf(const SceneObject& floor, const FloorCtrl* ctrl) {
    ShaftRow row;
    row.base = floor.WorldPosition().y;
    row.platform = BoxOf(floor.FindChild("floor"));
    row.cloud = BoxOf(floor.FindChild("cloud"));
    // For other floors platformSpeed stays 0, which StepFlight takes as a platform that stands
    // still and needs no catching up.
    if (ctrl && ctrl->floorType == FloorType::MoveFloor && !ctrl->isLong) {
        row.platformSpeed = ctrl->nowMovSpeed;
        row.leftBound = ctrl->leftXPos;
        row.rightBound = ctrl->roghtXPos;
    }
    ReadSides(floor, row);
    return row;
}

// Measures from the circle's centre to the nearest point of the box, 0 on an axis where the centre
// lies within it, and compares squares to spare the root. Exact touching is no overlap. With
// radius 0.5 and a 2 by 1 box at the origin, a centre at (1.3, 0.8) gives 0.3 on both axes, and
// 0.18 is below 0.25.
bool Overlaps(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxSize) {
    const float dx = std::max(std::fabs(centre.x - boxCentre.x) - boxSize.x * 0.5f, 0.0f);
    const float dy = std::max(std::fabs(centre.y - boxCentre.y) - boxSize.y * 0.5f, 0.0f);
    return dx * dx + dy * dy < radius * radius;
}

// Moves state.row to the highest row at or below the circle, by the rows in between.
void FollowRow(const ShaftModel& model, FlightState& state) {
    const float y = state.position.y;
    // Comparisons with NaN are false, so the loops below would leave a stale row; -1 is also what
    // RowIndexBelow gives for NaN.
    if (std::isnan(y)) {
        state.row = -1;
        return;
    }
    int& i = state.row;
    while (size_t(i + 1) < model.rows.size() && model.rows[size_t(i + 1)].base <= y) ++i;
    while (i >= 0 && model.rows[size_t(i)].base > y) --i;
}

void KeepInside(const ShaftModel& model, FlightState& state) {
    if (model.rows.empty()) return;
    // Below all rows the index is -1, and the lowest row's sides are used.
    const ShaftRow* row = &model.rows[size_t(std::max(state.row, 0))];
    const float r = model.radius;
    // The speed is pointed inwards rather than negated, so a circle still past the face on the
    // next step does not turn back into the wall. Coming out at the other side changes only x and
    // keeps the velocity.
    if (state.position.x + r >= row->rightFace) {
        if (row->edges)
            state.position.x = row->rightTarget;
        else
            state.velocity.x = -std::fabs(state.velocity.x);
    } else if (state.position.x - r <= row->leftFace) {
        if (row->edges)
            state.position.x = row->leftTarget;
        else
            state.velocity.x = std::fabs(state.velocity.x);
    }
}

// Flies on from scratch.levels[level], which the caller has filled, and keeps the plan with the
// widest margin. The recursion goes one level deep: the inner call passes secondJumps as false, so
// it never records a cloud and never asks for a third level, which the scratch does not have.
JumpPlan PlanFrom(const ShaftModel& model, FlightScratch& scratch, size_t level, int fromRow,
                  bool secondJumps) {
    FlightState& state = scratch.levels[level];
    JumpPlan plan;
    std::optional<int> cloudRow;
    int sinceCloud = 0;
    while (state.time < kFlightSeconds) {
        const FlightEvent event = StepFlight(model, state);
        if (event.kind == FlightEvent::Kind::Landed) {
            // A landing on fromRow or lower ends the flight without counting. The margin is
            // negative when the circle catches the platform with its centre outside the edge; such
            // a landing still beats the initial -1e9.
            if (event.row > fromRow && event.margin > plan.margin) {
                plan.margin = event.margin;
                plan.landedRow = event.row;
            }
            break;
        }
        if (event.kind == FlightEvent::Kind::Bumped) break;
        if (event.kind == FlightEvent::Kind::EnteredCloud && secondJumps && event.row > fromRow)
            cloudRow = event.row;
        // The counter moves only after a cloud was entered, so a second jump is tried on the
        // entering step itself, at 0, and then 3, 6 and more steps later.
        if (!cloudRow || sinceCloud++ % kSecondJumpEvery != 0) continue;
        // Once the circle is more than 1 below the cloud's base no second jump is tried, but the
        // first flight goes on and may still land.
        if (state.position.y < model.rows[size_t(*cloudRow)].base - 1) continue;
        for (float direction : {-1.0f, 1.0f}) {
            FlightState& again = scratch.levels[level + 1];
            // The copy carries the time along, so both jumps share one limit of kFlightSeconds,
            // and the platforms go on from where this flight had them. Assigning into the kept
            // level lets its vectors reuse their storage.
            again = state;
            again.velocity = {direction * model.airSpeed, model.jumpSpeed};
            // Passing the cloud's row makes the second jump count only when it lands above the
            // cloud's own row.
            const JumpPlan second = PlanFrom(model, scratch, level + 1, *cloudRow, false);
            if (second.margin > plan.margin) plan = second;
        }
    }
    return plan;
}

// Moves a moving platform on to the flight's step.
void CatchUp(const ShaftRow& row, size_t i, float dt, FlightState& state) {
    float& x = state.platformX[i];
    float& speed = state.platformSpeed[i];
    // done refers into platformSteps, so the steps applied are remembered: a platform last moved
    // at step 40 and neared again at step 100 makes 60 moves. At a bound the sign is set, not
    // flipped, so a platform still outside on the next step keeps heading back.
    for (int& done = state.platformSteps[i]; done < state.steps; ++done) {
        x += speed * dt;
        if (x < row.leftBound)
            speed = std::fabs(speed);
        else if (x > row.rightBound)
            speed = -std::fabs(speed);
    }
}

}  // namespace

// A binary search, so the rows must be sorted by base. With bases 0, 3 and 6, y = 4 gives 1 and y
// = -1 gives -1.
int ShaftModel::RowIndexBelow(float y) const {
    auto above = std::partition_point(rows.begin(), rows.end(),
                                      [y](const ShaftRow& row) { return row.base <= y; });
    return int(above - rows.begin()) - 1;
}

void MeasureRows(ShaftModel& model) {
    model.reach = 0;
    for (ShaftRow& row : model.rows) {
        // A row without boxes keeps low above high, which leaves it out of the reach and makes
        // StepFlight pass it by.
        row.low = 1e9f;
        row.high = -1e9f;
        for (const std::optional<ShaftBox>& box : {row.platform, row.cloud}) {
            if (!box) continue;
            row.low = std::min(row.low, box->centre.y - box->size.y * 0.5f);
            row.high = std::max(row.high, box->centre.y + box->size.y * 0.5f);
        }
        if (row.low <= row.high)
            model.reach = std::max({model.reach, row.base - row.low, row.high - row.base});
    }
    // If the widest row has base 10 and boxes from 9.5 to 12, the reach is 2.05.
    model.reach += kRowSlack;
}

void ReadShaft(const GameCtrl& game, const PlayerCtrl& player, ShaftModel& model) {
    model.rows.clear();
    if (const SceneObject* first = game.FirstFloor()) model.rows.push_back(RowOf(*first, nullptr));
    for (const FloorCtrl* floor : game.floors)
        if (floor && !floor->Object().IsDestroying())
            model.rows.push_back(RowOf(floor->Object(), floor));
    // The searches by base in RowIndexBelow, FollowRow and StepFlight all depend on this order.
    std::sort(model.rows.begin(), model.rows.end(),
              [](const ShaftRow& a, const ShaftRow& b) { return a.base < b.base; });
    MeasureRows(model);

    Engine& engine = player.GetEngine();
    const Body* body = player.Rb2d();
    const float scale = body ? body->GravityScale() : 1;
    // A missing body or a mass of zero counts as 1, which keeps the division for jumpSpeed
    // defined.
    const float mass = body && body->Mass() > 0 ? body->Mass() : 1;
    model.gravity = engine.GetPhysics().Gravity().y * scale;
    model.jumpSpeed = player.jumpForce / mass;
    model.airSpeed = player.nowAirSpeed;
    // The y is expected to be negative: -0.51 gives a radius of 0.5.
    model.radius = -player.CustmDown().y - 0.01f;
    model.step = engine.GetTime().physicsDelta;
}

void StartFlight(const ShaftModel& model, Vec2 position, float direction, FlightState& state) {
    state.position = position;
    state.velocity = {direction * model.airSpeed, model.jumpSpeed};
    state.time = 0;
    state.steps = 0;
    state.row = model.RowIndexBelow(position.y);
    state.platformX.clear();
    state.platformSpeed.clear();
    // Rows without a platform get an entry too, so that the arrays share the model's row index.
    for (const ShaftRow& row : model.rows) {
        state.platformX.push_back(row.platform ? row.platform->centre.x : 0);
        state.platformSpeed.push_back(row.platformSpeed);
    }
    state.platformSteps.assign(model.rows.size(), 0);
}

// Gravity changes the velocity before the position moves: with gravity -10, a step of 0.01 and an
// upward speed of 10, the first step rises 0.099, not 0.1. A landing or a bump returns at once,
// while a cloud is only remembered until the remaining rows are checked, so either of them wins
// over a cloud met in the same step.
FlightEvent StepFlight(const ShaftModel& model, FlightState& state) {
    const Vec2 before = state.position;
    const float dt = model.step;
    const float r = model.radius;
    state.velocity.y += model.gravity * dt;
    state.position = state.position + state.velocity * dt;
    state.time += dt;
    ++state.steps;
    // The row has to be brought up to the new height first, because KeepInside takes the side
    // faces from it.
    FollowRow(model, state);
    KeepInside(model, state);

    // Only rows whose base lies within reach of the circle can hold anything it meets: the
    // rows are sorted by base, so the others are passed by without a look.
    const float y = state.position.y;
    // With radius 0.5 and a reach of 1.05 this is 1.6, and only rows with a base within 1.6 of the
    // circle's centre are looked at.
    const float near = r + kRowSlack + model.reach;
    const auto first =
        std::partition_point(model.rows.begin(), model.rows.end(),
                             [y, near](const ShaftRow& row) { return row.base < y - near; });
    FlightEvent event;
    for (size_t i = size_t(first - model.rows.begin());
         i < model.rows.size() && model.rows[i].base <= y + near; ++i) {
        const ShaftRow& row = model.rows[i];
        if (y + r + kRowSlack < row.low || y - r - kRowSlack > row.high) continue;
        // state.steps already includes this step, so the platform is brought to the same moment as
        // the circle.
        if (state.platformSpeed[i] != 0) CatchUp(row, i, dt, state);
        if (row.platform) {
            const Vec2 centre{state.platformX[i], row.platform->centre.y};
            const Vec2 size = row.platform->size;
            if (Overlaps(state.position, r, centre, size)) {
                const float top = centre.y + size.y * 0.5f;
                // A circle moving up from above the platform's centre is leaving it, as just after
                // a jump, and must not count as bumped.
                const bool rising = state.velocity.y > 0 && state.position.y > centre.y;
                // A landing also needs the circle's foot to have been at the top before this step,
                // within the tolerance: for a top at 2 and radius 0.5, a centre at 2.44 or higher.
                // Other contacts from the side or from below are bumps.
                if (state.velocity.y <= 0 && before.y - r >= top - kLandingTolerance)
                    return {FlightEvent::Kind::Landed, int(i),
                            size.x * 0.5f - std::fabs(state.position.x - centre.x)};
                if (!rising) return {FlightEvent::Kind::Bumped, int(i), 0};
            }
        }
        // Comparing with the position before the step reports the entry once, not on each step
        // spent inside the cloud.
        if (row.cloud && event.kind == FlightEvent::Kind::None &&
            Overlaps(state.position, r, row.cloud->centre, row.cloud->size) &&
            !Overlaps(before, r, row.cloud->centre, row.cloud->size))
            event = {FlightEvent::Kind::EnteredCloud, int(i), 0};
    }
    return event;
}

// Level 0 is started afresh here, so the scratch needs no preparation. A plan with landedRow -1
// means that no landing counted.
JumpPlan PlanJump(const ShaftModel& model, Vec2 position, float direction, int fromRow,
                  bool secondJumps, FlightScratch& scratch) {
    StartFlight(model, position, direction, scratch.levels[0]);
    return PlanFrom(model, scratch, 0, fromRow, secondJumps);
}

}  // namespace lava::game
