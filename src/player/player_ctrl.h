// The character: it runs sideways by itself, turns at walls, is carried across at screen edges,
// and jumps left or right when the shown control asks. It lands by probing a point just under
// its circle, gains speed with every climb and wears the equipped skin.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class Animator;
class Body;
class CircleCollider;
class Particles;
}  // namespace lava

namespace lava::game {

class FloorCtrl;

class PlayerCtrl : public Component {
  public:
    // After every floor's landing check, so a floor sees a cloud pass before the landing here
    // clears it.
    static constexpr int kStepOrder = 100;

    PlayerCtrl();

    // Fields: "jumpForce", "defaultMoveSpeed", "defaultAirSpeed", "maxMoveSpeed", "maxAirSpeed".
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionBegin(SceneObject& other) override;
    void OnTriggerEnter(SceneObject& other) override;

    // Skin i of the catalogue, or the equipped one for -1; an index outside it falls back to 0.
    void InitSkin(int i);
    void SetSldCtrl();
    void SetBtnCtrl();
    void ReSetPlayer();
    void AddSpeed(float m, float a);
    void SetJumpTimes(int i);
    void PickCoin();
    // The flight up floorNum floors; answers the displacement at once, calls cbk with it later.
    Vec3 DashUp(int floorNum, std::function<void(Vec3)> cbk);

    Body* Rb2d() const { return rb2d; }
    const CircleCollider* Col2d() const { return col2d; }
    bool CanJump() const { return canJump; }
    void SetCanJump(bool value);

    // Read-outs for the controls, the autoplay player and tests.
    int NextJumps() const { return nextJumps; }
    int JumpTimes() const { return jumpTimes; }
    float MoveSpeed() const { return moveSpeed; }
    bool IsDashingUp() const { return isDashingUp; }
    Vec3 CustmDown() const { return custm_down; }

    float jumpForce = 10;
    float defaultMoveSpeed = 6;
    float defaultAirSpeed = 6;
    float nowMoveSpeed = 6;
    float nowAirSpeed = 6;
    float maxMoveSpeed = 12;
    float maxAirSpeed = 7;
    Vec2 belowSize{18, 2.6f};

  private:
    void JumpL();
    void JumpR();
    void Jump(float speed);
    void SpownJumpEff(float rota);
    void ReverseDir(float x);
    void Teleport(Vec3 pos);
    // The floor in the box below the character, for the end of a flight.
    FloorCtrl* ChackFloorBelow();
    void OnDashUpArrived();
    // Back into physics, the collider on, the flight's flag down.
    void EndFlight();

    int nextJumps = 1;
    int jumpTimes = 0;
    bool canJump = true;
    Body* rb2d = nullptr;
    CircleCollider* col2d = nullptr;
    Particles* eff_trile = nullptr;
    Particles* eff_landing = nullptr;
    Particles* eff_jump = nullptr;
    Particles* eff_Djump = nullptr;
    Animator* anim = nullptr;
    Vec3 feet;
    Vec3 custm_down{0, -1, 0};
    uint32_t floorLayerMask = 0;  // the ground probe's layers, looked up once
    float moveSpeed = 1;
    bool isDashingUp = false;
    SequenceHandle seq_dashUp;
    Ref<FloorCtrl> lastFloor;
    Vec3 belowCenter;
};

}  // namespace lava::game
