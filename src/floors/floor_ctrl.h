// One generated floor: a row of the shaft with its platform, walls, cloud, ground picture and
// coins. Typed once by the game controller; every frame it looks for the character, and its
// first landing reports the climb, widens the platform to the whole row and scatters coins.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "floors/floor_types.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class BoxCollider;
class ClipPlayer;
class Picture;
class SceneObject;
class Sprite;
}  // namespace lava

namespace lava::game {

class FloorCtrl : public Component {
  public:
    FloorCtrl();

    // Field: "movingPicture", the platform's picture on a moving floor, loaded with the template
    // so that the first moving floor of a run decodes no picture in its frame.
    void Configure(const Fields& fields) override;
    void OnCreate() override;

    void InitState(FloorType type, WallType type_w);
    // The same with the wall set drawn at random.
    void InitState(FloorType type);
    // Applies floorType and wallType; part of InitState.
    void SetType();

    bool IsPlayerOn() const { return isPlayerOn; }
    // The box the landing check looks for the character in (typed floors only).
    void LandingCheck(Vec2& centre, Vec2& size) const;
    // Acts on the rising edge: a first landing, the landing that ends a dash-up, or a repeat.
    void SetIsPlayerOn(bool v);

    // Widens the platform to the whole row; b marks a floor reached by a dash-up.
    void ToLong(bool b);
    void ActiveCloud(bool b);

    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    // The platform "floor" (nullptr until typed).
    SceneObject* Platform() const;
    SceneObject* CoinItemHolder() const { return coinItemHolder; }
    bool HasInit() const { return hasInit; }

    FloorType floorType = FloorType::StaticFloor;
    WallType wallType = WallType::Revers;
    std::array<std::string, 2> wallNames{"Wall_Revers", "Wall_TP"};
    Vec2 platCol_Size;
    Vec2 longCol_Size{30, 0.71f};
    Vec2 platCol_Size2;
    Vec2 platSpr_Size;
    Vec2 longSpr_Size{30, 1.05f};
    float nowMovSpeed = 0;
    float leftXPos = 0;
    float roghtXPos = 0;
    std::array<float, 7> randXPox{-2.6f, -1.73f, -0.86f, 0, 0.86f, 1.73f, 2.6f};
    std::array<float, 7> coinRandXPox{-6, -4, -2, 0, 2, 4, 6};
    bool isLong = false;
    bool isCloudOn = true;
    bool isLastFloorOnDU = false;
    // Set when the template names one, even one that failed to load (then nothing shows).
    std::optional<std::shared_ptr<Picture>> movingPicture;

  private:
    SceneObject* SpownCoinItem(float x);
    void SpownAllCoinOnFL();
    void SpownDUItem();
    void RestRandPos();
    bool OnPlayerOn() const;
    // False only when the character's shape is clear of the box (lower and upper corners).
    bool CharacterMayBeIn(Vec2 lower, Vec2 upper) const;
    void OnPlayerOnFloor();

    BoxCollider* col_floor = nullptr;
    BoxCollider* col_floor_down = nullptr;
    BoxCollider* tircol_cloud = nullptr;
    ClipPlayer* anim_cloud = nullptr;
    Sprite* spr_floor = nullptr;
    Sprite* spr_ground = nullptr;
    SceneObject* coinItemHolder = nullptr;
    std::vector<SceneObject*> walls;
    bool hasInit = false;
    bool isPlayerOn = false;
    uint32_t playerLayerMask = 0;  // the landing check's layers, looked up once
    TweenHandle twn_long;
};

}  // namespace lava::game
