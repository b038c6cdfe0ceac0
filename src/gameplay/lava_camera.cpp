// The lava and the camera of the game controller: the lava chases the character and is pushed
// back by every climb; the camera holder follows the climb and the camera is pulled down when
// the lava comes close.
#include "data/game_settings.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "player/player_ctrl.h"

namespace lava::game {

namespace {

constexpr float kWaterDownSeconds = 0.4f;
constexpr float kCamUpSeconds = 0.6f;
// Pull-downs at or past this leave the camera where it was, so the lava climbs the screen.
constexpr float kMaxCamOffset = 11.0f;
constexpr float kShakeRandomness = 90.0f;
constexpr float kSoftZoom = 0.3f;

}  // namespace

// Finished tweens are dropped at each add, so the list holds the ones still running and does not
// grow over a long run.
void GameCtrl::KeepRunTween(TweenHandle tween) {
    std::erase_if(runTweens_, [](const TweenHandle& t) { return !t.Running(); });
    runTweens_.push_back(tween);
}

// The lava's tween is killed by itself because OnWaterDown and OnItemWaterDown start it without
// KeepRunTween.
void GameCtrl::StopRunTweens() {
    for (TweenHandle& tween : runTweens_) tween.Kill();
    runTweens_.clear();
    twn_waterDowning.Kill();
    twn_DU.Kill();
}

bool GameCtrl::CanLavaGoUp() const {
    return player && player->Object().WorldPosition().y > 0;
}

// Without water this gives the start height, so ClampLavaAndPullCamera finds nothing to clamp and
// does not touch the null pointer.
float GameCtrl::LavaHeight() const {
    return water ? water->LocalPosition().y : defaultLavaYPos;
}

// Needs water to be set, unlike LavaHeight.
void GameCtrl::SetLavaHeight(float h) {
    Vec3 at = water->LocalPosition();
    water->SetLocalPosition({at.x, h, at.z});
}

void GameCtrl::ClampLavaAndPullCamera() {
    float h = LavaHeight();
    if (h < defaultLavaYPos) {
        // The tween is stopped with the clamp, or it would go on pulling the lava below its lowest
        // height.
        water->SetLocalPosition(defaultLavaPos);
        twn_waterDowning.Kill();
        waterDowning = false;
    }
    // Read again, since the clamp may just have moved the lava.
    h = LavaHeight();
    SceneObject& camera = mainCam->Object();
    if (h > waterOnPlayer) {
        // With waterOnPlayer at 5, lava at 8 puts the camera at y -3. At 16 the offset is 11, so
        // it is stored but the camera stays.
        camOffsetYPos = h - waterOnPlayer;
        if (camOffsetYPos < kMaxCamOffset) camera.SetLocalPosition({0, -camOffsetYPos, 0});
    } else if (camera.LocalPosition() != Vec3{0, 0, 0}) {
        camera.SetLocalPosition({0, 0, 0});
    }
}

void GameCtrl::OnWaterDown(int num) {
    // While the item pulls the lava down, a climb must not replace the item's tween, which lives
    // in the same handle.
    if (itemlavaDowning) {
        waterDowning = false;
        return;
    }
    if (!water) return;
    waterDowning = true;
    twn_waterDowning.Kill();
    // With nowWaterAcc 0.5, waterDown 3 and num 2 the lava falls by (2 + 3) * 2 = 10. The fall
    // counts from the height of this moment, so what a replaced tween had left is lost.
    float to = LavaHeight() - (4 * nowWaterAcc + float(waterDown)) * float(num);
    twn_waterDowning = GetEngine().GetTweens().Play(
        TweenTo(LocalPositionOf(*water, Axis::Y), to, kWaterDownSeconds,
                {.boundTo = water->Ref(), .onComplete = [this] { waterDowning = false; }}));
}

void GameCtrl::OnItemWaterDown(float time) {
    waterDowning = false;
    twn_waterDowning.Kill();
    if (!water) return;
    float to = LavaHeight() - (10 * nowWaterAcc + float(waterDownItem));
    twn_waterDowning = GetEngine().GetTweens().Play(
        TweenTo(LocalPositionOf(*water, Axis::Y), to, time, {.boundTo = water->Ref()}));
}

void GameCtrl::CamUp(float playerY) {
    if (!mainCamHolder) return;
    KeepRunTween(
        GetEngine().GetTweens().Play(TweenTo(WorldPositionOf(*mainCamHolder, Axis::Y), playerY,
                                             kCamUpSeconds, {.boundTo = mainCamHolder->Ref()})));
}

void GameCtrl::CamShake(float d, float s, int v) {
    if (!mainCam || GameSettings::Init().ReduceMotion()) return;
    SceneObject& camera = mainCam->Object();
    ShakeSettings shake{.strength = s, .vibrato = v, .randomness = kShakeRandomness};
    // The shake ends on the holder's origin; if the lava is still high, ClampLavaAndPullCamera
    // pulls the camera down again.
    auto backOnHolder = [&camera] { camera.SetLocalPosition({0, 0, 0}); };
    KeepRunTween(GetEngine().GetTweens().Play(TweenShake(
        LocalPositionOf(camera), d, shake, {.boundTo = camera.Ref(), .onComplete = backOnHolder})));
}

// The size to reach is s, in d seconds. Under reduced motion a default of 10 and an s of 8 give 10
// - 2 * 0.3 = 9.4.
void GameCtrl::CamDistens(float d, float s) {
    if (!mainCam) return;
    // Reduced motion keeps a zoom's direction but only a part of its reach.
    if (GameSettings::Init().ReduceMotion()) s = defaultCamSize + (s - defaultCamSize) * kSoftZoom;
    auto size = MakeTarget<&Camera::OrthographicSize, &Camera::SetOrthographicSize>(*mainCam);
    KeepRunTween(
        GetEngine().GetTweens().Play(TweenTo(size, s, d, {.boundTo = mainCam->Object().Ref()})));
}

}  // namespace lava::game
