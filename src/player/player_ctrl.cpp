/*
 * Runs the character by writing its sideways position at each physics step, while jumps go through
 * the physics body as upward impulses. OnFrame probes the ground and hands the answer to
 * SetCanJump, where a change from false to true is the landing that gives back a jump and ends the
 * cloud state. The sign of moveSpeed holds the direction; its size is taken from nowMoveSpeed on
 * the ground and nowAirSpeed in the air. While isDashingUp is set, probing and jumping are
 * suspended.
 */
#include "player/player_ctrl.h"

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "data/skin_data.h"
#include "floors/floor_ctrl.h"
#include "floors/lr_edge.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/render/particles.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "player/button_plus.h"
#include "player/slide_util.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

void PlaySfx(std::string_view name) {
    if (SFXCtrl::Instance) SFXCtrl::Instance->PlaySound(name);
}

void StopAndClear(Particles* effect) {
    if (!effect) return;
    effect->Stop();
    effect->Clear();
}

// Static and back again: the body loses its velocity and keeps its contacts.
void ClearVelocity(Body* body) {
    if (!body) return;
    body->SetType(BodyType::Static);
    body->SetType(BodyType::Dynamic);
}

}  // namespace

PlayerCtrl::PlayerCtrl() : Component(kStepOrder) {
    SetStandsStillWhilePaused(true);
}

void PlayerCtrl::Configure(const Fields& fields) {
    fields.Read("jumpForce", jumpForce);
    fields.Read("defaultMoveSpeed", defaultMoveSpeed);
    fields.Read("defaultAirSpeed", defaultAirSpeed);
    fields.Read("maxMoveSpeed", maxMoveSpeed);
    fields.Read("maxAirSpeed", maxAirSpeed);
}

void PlayerCtrl::OnCreate() {
    floorLayerMask = GetScene().LayerMask({"Floor"});
    SceneObject* tr = &Object();
    rb2d = tr->GetComponent<Body>();
    col2d = tr->GetComponent<CircleCollider>();
    eff_trile = GameTools::FindComponent<Particles>(tr, "Anim/Eff_trile");
    eff_landing = GameTools::FindComponent<Particles>(tr, "Anim/Eff_land_right");
    eff_jump = GameTools::FindComponent<Particles>(tr, "Anim/Eff_jump");
    eff_Djump = GameTools::FindComponent<Particles>(tr, "Anim/Eff_DoubleJump");
    anim = tr->GetComponent<Animator>();
}

void PlayerCtrl::OnFirstFrame() {
    const float r = col2d ? col2d->Radius() : 0.5f;
    // The probe must lie just outside the character's own circle: a radius of 0.5 puts it 0.51
    // below the centre. The same 0.5 serves when there is no collider.
    custm_down = {0, -(r + 0.01f), 0};
    isDashingUp = false;
    nowMoveSpeed = defaultMoveSpeed;
    nowAirSpeed = defaultAirSpeed;
    InitSkin(-1);
}

void PlayerCtrl::OnFrame() {
    // DashUp has set canJump to false, and skipping the probe keeps it so, which means floors
    // passed in flight do not count as landings.
    if (!isDashingUp) {
        feet = Object().WorldPosition() + custm_down;
        SetCanJump(GetEngine().GetPhysics().ColliderAt({feet.x, feet.y}, floorLayerMask) !=
                   nullptr);
    }
    // Only the sign survives from the frame before. ReverseDir can therefore leave a bare 1 or -1:
    // with nowMoveSpeed at 6, -1 becomes -6 on the ground.
    const float s = moveSpeed >= 0 ? 1.0f : -1.0f;
    if (canJump) {
        moveSpeed = s * nowMoveSpeed;
        if (eff_trile && !eff_trile->IsPlaying()) eff_trile->Play();
    } else {
        moveSpeed = s * nowAirSpeed;
        if (eff_trile && eff_trile->IsPlaying()) eff_trile->Stop();
    }
}

void PlayerCtrl::OnPhysicsStep() {
    // The run does not depend on the body's velocity, so ClearVelocity in a jump leaves it
    // untouched.
    Object().SetWorldPosition(Object().WorldPosition() +
                              Vec3{moveSpeed * GetEngine().GetTime().physicsDelta, 0, 0});
}

// The landing work runs once per touchdown; further frames on the ground find canJump already true
// and only store it again.
void PlayerCtrl::SetCanJump(bool value) {
    if (value && !canJump) {
        // A run begins on a fresh world, the character still dropping onto the first floor: that
        // landing is no climb, and the tutorial waits for the first jump's.
        const bool jumped = jumpTimes > 0;
        PlaySfx("hitground");
        if (anim) anim->SetTrigger("ground");
        if (eff_landing) eff_landing->Play();
        // Set, not added to, so a jump left unused does not carry over.
        nextJumps = 1;
        jumpTimes = 0;
        StopAndClear(eff_Djump);
        GameCtrl* game = GameCtrl::Instance;
        if (game && game->isFloorOnCloud) game->isFloorOnCloud = false;
        // Undoes the ActiveCloud(false) that OnTriggerEnter gave this floor when its cloud was
        // touched.
        if (FloorCtrl* floor = lastFloor.Get()) floor->ActiveCloud(true);
        if (game && game->introStep == 1 && jumped) {
            if (MainUIMgr::Instance) MainUIMgr::Instance->ActiveIntro(2);
            game->SetIntroStep(2);
        }
    }
    canJump = value;
}

// The main UI has to exist by now, or nothing is bound. The handlers hold a bare this, so the
// character must outlive them; a second call simply replaces them.
void PlayerCtrl::SetSldCtrl() {
    if (!MainUIMgr::Instance || !MainUIMgr::Instance->slideCtrl) return;
    SlideUtil* slide = MainUIMgr::Instance->slideCtrl;
    slide->onSlideL = [this] { JumpL(); };
    slide->onSlideR = [this] { JumpR(); };
}

void PlayerCtrl::SetBtnCtrl() {
    if (!MainUIMgr::Instance) return;
    if (ButtonPlus* left = MainUIMgr::Instance->touchBtn_L)
        left->onPointerDown = [this] { JumpL(); };
    if (ButtonPlus* right = MainUIMgr::Instance->touchBtn_R)
        right->onPointerDown = [this] { JumpR(); };
}

void PlayerCtrl::ReSetPlayer() {
    // A flight still under way would go on carrying the character from home into the sky, out
    // of physics, leaving the next run without a character to play.
    if (isDashingUp) {
        // The sequence ends before physics takes over again, so its movement and its arrival
        // callback do not act on the reset character.
        seq_dashUp.Kill();
        EndFlight();
    }
    if (GameCtrl::Instance) Object().SetWorldPosition(GameCtrl::Instance->defaultPlayerPos);
    ClearVelocity(rb2d);
    isDashingUp = false;
    nowMoveSpeed = defaultMoveSpeed;
    nowAirSpeed = defaultAirSpeed;
}

// The limit is tested before the step is added, so the last step may pass it: with a limit of 12,
// 11.8 plus 0.5 gives 12.3, and after that the speed stays.
void PlayerCtrl::AddSpeed(float m, float a) {
    if (nowMoveSpeed < maxMoveSpeed) nowMoveSpeed += m;
    if (nowAirSpeed < maxAirSpeed) nowAirSpeed += a;
}

void PlayerCtrl::SetJumpTimes(int i) {
    nextJumps = i;
}

void PlayerCtrl::PickCoin() {
    PlaySfx("coin_picup");
    PlayerServers::Init().AddCoin(1);
}

// Refused outside a run, in flight or with no jump left. canJump is not asked, so a character that
// has run off a floor can still use its jump in the air.
void PlayerCtrl::JumpL() {
    if (!GameCtrl::Instance || !GameCtrl::Instance->isGameRunning || isDashingUp || nextJumps <= 0)
        return;
    Jump(-1);
    SpownJumpEff(16);
    --nextJumps;
}

void PlayerCtrl::JumpR() {
    if (!GameCtrl::Instance || !GameCtrl::Instance->isGameRunning || isDashingUp || nextJumps <= 0)
        return;
    Jump(1);
    SpownJumpEff(-16);
    --nextJumps;
}

// Callers must have checked GameCtrl::Instance, which is used here without a test.
void PlayerCtrl::Jump(float speed) {
    GameCtrl& game = *GameCtrl::Instance;
    game.PlayNowComboSound();
    // ReverseDir expects the side to turn away from, hence the minus: JumpL passes -1, which
    // arrives as 1 and sends the character left.
    ReverseDir(-speed);
    // Old velocity goes first, so a jump made while falling starts with the same push as one from
    // the ground.
    ClearVelocity(rb2d);
    if (rb2d) rb2d->ApplyImpulse({0, jumpForce});
    // Counts jumps since the last landing: 0 before the first, 1 before the second. Later ones
    // fire no jump trigger.
    const int before = jumpTimes++;
    if (before == 0) {
        if (anim) anim->SetTrigger("jump");
    } else if (before == 1) {
        if (anim) anim->SetTrigger("jump2");
        StopAndClear(eff_Djump);
    }
    // The tutorial takes two jumps: the one in step 1 calls ActiveIntro(-10), its landing moves to
    // step 2, and the next jump ends the tutorial.
    if (game.introStep == 2) {
        if (MainUIMgr::Instance) MainUIMgr::Instance->DesIntro();
        game.SetIntroStep(3);
    } else if (game.introStep == 1) {
        if (MainUIMgr::Instance) MainUIMgr::Instance->ActiveIntro(-10);
    }
}

void PlayerCtrl::SpownJumpEff(float rota) {
    if (!eff_jump) return;
    eff_jump->Object().SetWorldRotation(Quat::Euler(0, 0, rota));
    eff_jump->Play();
}

// Turns away from something at world position x, taking x 0 as the middle: a wall at 9 sends the
// character left, one at -9 or at 0 right.
void PlayerCtrl::ReverseDir(float x) {
    if (x <= 0) {
        moveSpeed = 1;
        Object().SetWorldRotation(Quat::Identity());
    } else {
        moveSpeed = -1;
        Object().SetWorldRotation(Quat::Euler(0, 180, 0));
    }
}

void PlayerCtrl::Teleport(Vec3 pos) {
    Object().SetWorldPosition(pos);
}

void PlayerCtrl::OnCollisionBegin(SceneObject& other) {
    if (other.CompareTag("Wall")) {
        ReverseDir(other.WorldPosition().x);
        if (anim) anim->SetTrigger("hitwall");
        if (ClipPlayer* clips = other.GetComponent<ClipPlayer>()) clips->Play();
        PlaySfx("hitwall");
    } else if (other.CompareTag("Edge")) {
        // An edge without its target is a fault of the scene; the character just runs on.
        const LREdge* edge = other.GetComponent<LREdge>();
        if (!edge || !edge->targetTPtrans) return;
        // Only x comes from the target; the height is kept, so a crossing does not interrupt a
        // jump or fall.
        Teleport({edge->targetTPtrans->WorldPosition().x, Object().WorldPosition().y, 0});
    }
}

void PlayerCtrl::OnTriggerEnter(SceneObject& other) {
    if (!other.CompareTag("Cloud")) return;
    // Grants one jump however many were left; two clouds in a row still give one.
    nextJumps = 1;
    if (eff_Djump) eff_Djump->Play();
    // A cloud outside any floor is a fault of the scene: the jump is granted, nothing else.
    FloorCtrl* floor = other.GetComponentInParent<FloorCtrl>();
    // Stored even when null, so the next landing does not switch on the cloud of an earlier floor.
    lastFloor = floor;
    if (floor) floor->ActiveCloud(false);
    if (GameCtrl::Instance) GameCtrl::Instance->isFloorOnCloud = true;
}

void PlayerCtrl::InitSkin(int i) {
    const SkinData* skin =
        i == -1 ? PlayerServers::Init().GetNowSkin() : ShopServers::Init().GetSkinData(i);
    // Covers an unknown index as well as a missing equipped skin. If entry 0 is missing too, the
    // present look stays.
    if (!skin) skin = ShopServers::Init().GetSkinData(0);
    if (!skin) return;
    if (anim && skin->PlayerAnim) anim->SetOverrides(skin->PlayerAnim);
    const Rgba c = skin->EffColor;
    if (eff_trile) eff_trile->SetStartColour(c);
    if (eff_landing) {
        eff_landing->SetStartColour(c);
        eff_landing->SetTrailColour(c);
        if (SceneObject* first = eff_landing->Object().Child(0))
            if (Particles* child = first->GetComponent<Particles>()) {
                child->SetStartColour(c);
                child->SetTrailColour(c);
            }
    }
    if (eff_Djump) eff_Djump->SetStartColour(c);
    if (eff_jump) eff_jump->SetTrailColour(c);
}

}  // namespace lava::game
