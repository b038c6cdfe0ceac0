// The character's flight at a dash-up: out of physics, to the centre line while the camera
// zooms out, then straight up with a double spin, and back into physics over the floor below.
#include "floors/floor_ctrl.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "player/player_ctrl.h"

namespace lava::game {
namespace {

constexpr float kZoomOutSeconds = 1;
constexpr float kZoomOutSize = 10;

}  // namespace

Vec3 PlayerCtrl::DashUp(int floorNum, std::function<void(Vec3)> cbk) {
    if (col2d) col2d->SetEnabled(false);
    if (rb2d) rb2d->SetInSimulation(false);
    isDashingUp = true;
    const Vec3 deltPos{0, float(floorNum) * GameCtrl::floorDistense + 0.3f, 0};
    const Vec3 p0 = Object().WorldPosition();
    // The game controller keeps the zoom with the run's camera tweens, so a return home ends
    // it with them instead of leaving the next run zoomed in.
    if (GameCtrl::Instance) GameCtrl::Instance->CamDistens(kZoomOutSeconds, kZoomOutSize);
    if (anim) anim->SetFlag("dashup", true);
    seq_dashUp = GetEngine().GetTweens().NewSequence();
    seq_dashUp.Append(TweenTo(WorldPositionOf(Object(), Axis::X), 0, 1))
        .AppendCallback([cbk = std::move(cbk), deltPos] {
            if (cbk) cbk(deltPos);
        })
        .Append(TweenTo(WorldPositionOf(Object()), Vec3{0, p0.y + deltPos.y, p0.z + deltPos.z}, 2,
                        {.ease = Ease::OutCubic}))
        .Join(TweenSpin(Object(), {0, 1, 0}, -720, 2))
        .AppendCallback([this] { OnDashUpArrived(); })
        .BindTo(Object());
    SetCanJump(false);
    return deltPos;
}

void PlayerCtrl::EndFlight() {
    if (col2d) col2d->SetEnabled(true);
    if (rb2d) rb2d->SetInSimulation(true);
    isDashingUp = false;
    if (anim) anim->SetFlag("dashup", false);
}

void PlayerCtrl::OnDashUpArrived() {
    EndFlight();
    FloorCtrl* fl = ChackFloorBelow();
    Log::Info("Over1");
    if (!fl) return;
    Log::Info("Over2");
    fl->ToLong(true);
    if (GameCtrl::Instance) GameCtrl::Instance->OnPlayerDUOver(fl);
}

FloorCtrl* PlayerCtrl::ChackFloorBelow() {
    belowCenter = Object().WorldPosition() + Vec3{0, -2, 0};
    const Collider* found = GetEngine().GetPhysics().ColliderInBox(
        {belowCenter.x, belowCenter.y}, belowSize, GetScene().LayerMask({"Floor", "Cloud"}));
    return found ? found->Object().GetComponentInParent<FloorCtrl>() : nullptr;
}

}  // namespace lava::game
