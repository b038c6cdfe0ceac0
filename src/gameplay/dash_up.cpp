// The run's side of a dash-up: the lava frozen and pushed far down, the camera shaken, zoomed
// back and carried up with the character, ten combo ticks, and the floors flown past generated
// on the way up and dropped below the landing floor.
#include "floors/floor_ctrl.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace lava::game {

namespace {

constexpr float kShakeStrength = 0.8f;
constexpr int kShakeVibrato = 4;
constexpr int kComboTicks = 10;
constexpr float kComboTickSeconds = 0.2f;

}  // namespace

void GameCtrl::OnPlayerDashUp(Vec3 deltPos) {
    OnItemWaterDown(playerDUTime);
    CamShake(playerDUTime, kShakeStrength, kShakeVibrato);
    CamDistens(playerDUTime, defaultCamSize);
    SetDUComboAnim(kComboTicks, kComboTickSeconds);

    int count = playerDUFloorNum + 1;
    if (isFloorOnCloud) {
        ++count;
        isFloorOnCloud = false;
    }
    for (int i = 0; i < count; ++i) {
        if (i < playerDUFloorNum) ++playerJumpFloors;
        CreatFloor();
    }
    if (mainCamHolder)
        KeepRunTween(GetEngine().GetTweens().Play(
            TweenTo(WorldPositionOf(*mainCamHolder), mainCamHolder->WorldPosition() + deltPos,
                    playerDUTime, {.boundTo = mainCamHolder->Ref()})));
}

void GameCtrl::SetDUComboAnim(int looptime, float onedur) {
    // The ticks keep the player's pace whatever the game speed, but a pause holds them too.
    twn_DU.Kill();
    twn_DU = GetEngine().GetTweens().DelayedCall(onedur,
                                                 [this] {
                                                     AddComboNum(1);
                                                     AddScore(1);
                                                 },
                                                 {.repeats = looptime, .clock = Clock::Unscaled});
}

void GameCtrl::OnPlayerDUOver(FloorCtrl* fl) {
    desFlList.clear();
    itemlavaDowning = false;
    for (FloorCtrl* floor : floors) {
        if (floor == fl) break;
        desFlList.push_back(&floor->Object());
    }
    for (SceneObject* object : desFlList) GetScene().Destroy(object);
    desFlList.clear();
}

}  // namespace lava::game
