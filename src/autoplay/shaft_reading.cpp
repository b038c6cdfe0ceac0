/*
 * Turns the live scene into the rows and motion constants of a ShaftModel. Each floor object
 * becomes one row: its named children are found in one pass, their box colliders become
 * world-space boxes, and the side colliders become inner faces and edge targets. The rows are then
 * sorted by base and measured, and gravity, jump speed, air speed, radius and time step are taken
 * from the player and the engine. Nothing in the scene is changed.
 */
#include "autoplay/shaft_reading.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "floors/floor_ctrl.h"
#include "floors/lr_edge.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"

namespace lava::game {
namespace {

// An absent or inactive object and a missing or disabled collider all give nothing, so the row is
// read as having no such box.
std::optional<ShaftBox> BoxOf(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    const BoxCollider* box = object->GetComponent<BoxCollider>();
    if (!box || !box->Enabled()) return std::nullopt;
    const Vec3 p = object->WorldPosition();
    const Vec3 s = object->LossyScale();
    // The offset keeps the sign of the scale, so a mirrored object has its box on the other side,
    // while the size takes the absolute value and stays positive.
    const Vec2 offset = box->Offset();
    return ShaftBox{{p.x + offset.x * s.x, p.y + offset.y * s.y},
                    {box->Size().x * std::fabs(s.x), box->Size().y * std::fabs(s.y)}};
}

// The children of a floor that its row is read from, each the first of its name that is not
// being destroyed, as FindChild finds it, in one pass over the children.
struct FloorParts {
    const SceneObject* platform = nullptr;
    const SceneObject* cloud = nullptr;
    const SceneObject* walls = nullptr;
    const SceneObject* edges = nullptr;

    explicit FloorParts(const SceneObject& floor) {
        for (const SceneObject* child : floor.Children()) {
            if (child->IsDestroying()) continue;
            const std::string_view name = child->Name();
            const SceneObject** part = name == std::string_view("floor")         ? &platform
                                       : name == std::string_view("cloud")       ? &cloud
                                       : name == std::string_view("Wall_Revers") ? &walls
                                       : name == std::string_view("Wall_TP")     ? &edges
                                                                                 : nullptr;
            if (part && !*part) *part = child;
            if (platform && cloud && walls && edges) break;
        }
    }
};

void ReadSides(const FloorParts& parts, ShaftRow& row) {
    // Walls come before edges, so where both have a collider on the same side the edge's face
    // replaces the wall's.
    for (const SceneObject* set : {parts.walls, parts.edges}) {
        if (!set || !set->ActiveInHierarchy()) continue;
        for (const SceneObject* side : set->Children()) {
            const bool wall = side->CompareTag("Wall");
            const bool edge = side->CompareTag("Edge");
            auto box = BoxOf(side);
            if ((!wall && !edge) || !box) continue;
            // The side is told by the sign of the world x, which takes the shaft to be centred on
            // x = 0. A box at x = -3 that is 1 wide has its inner face at -2.5; its twin at 3 has
            // it at 2.5.
            const bool left = box->centre.x < 0;
            const float face = box->centre.x + (left ? 0.5f : -0.5f) * box->size.x;
            (left ? row.leftFace : row.rightFace) = face;
            if (!edge) continue;
            const LREdge* lr = side->GetComponent<LREdge>();
            if (!lr || !lr->targetTPtrans) continue;
            row.edges = true;
            (left ? row.leftTarget : row.rightTarget) = lr->targetTPtrans->WorldPosition().x;
        }
    }
}

ShaftRow RowOf(const SceneObject& floor, const FloorCtrl* ctrl) {
    ShaftRow row;
    row.base = floor.WorldPosition().y;
    const FloorParts parts(floor);
    row.platform = BoxOf(parts.platform);
    row.cloud = BoxOf(parts.cloud);
    // Other floors, and a moving floor that is long, keep speed 0 and so count as standing still.
    if (ctrl && ctrl->floorType == FloorType::MoveFloor && !ctrl->isLong) {
        row.platformSpeed = ctrl->nowMovSpeed;
        row.leftBound = ctrl->leftXPos;
        row.rightBound = ctrl->roghtXPos;
    }
    ReadSides(parts, row);
    return row;
}

}  // namespace

void ReadShaft(const GameCtrl& game, const PlayerCtrl& player, ShaftModel& model) {
    model.rows.clear();
    // The scene floor is passed without a FloorCtrl, so its row never moves.
    if (const SceneObject* first = game.FirstFloor()) model.rows.push_back(RowOf(*first, nullptr));
    for (const FloorCtrl* floor : game.floors)
        if (floor && !floor->Object().IsDestroying())
            model.rows.push_back(RowOf(floor->Object(), floor));
    // RowIndexBelow searches by halves and gives wrong rows unless the bases ascend.
    std::sort(model.rows.begin(), model.rows.end(),
              [](const ShaftRow& a, const ShaftRow& b) { return a.base < b.base; });
    MeasureRows(model);

    Engine& engine = player.GetEngine();
    const Body* body = player.Rb2d();
    const float scale = body ? body->GravityScale() : 1;
    // A missing body or a mass that is not positive counts as mass 1, which keeps the division
    // below defined. A jumpForce of 20 on a mass of 2 gives a jump speed of 10.
    const float mass = body && body->Mass() > 0 ? body->Mass() : 1;
    model.gravity = engine.GetPhysics().Gravity().y * scale;
    model.jumpSpeed = player.jumpForce / mass;
    model.airSpeed = player.nowAirSpeed;
    model.radius = -player.CustmDown().y - 0.01f;
    model.step = engine.GetTime().physicsDelta;
}

}  // namespace lava::game
