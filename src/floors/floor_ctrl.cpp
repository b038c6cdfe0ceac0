/*
 * Runs one floor from its typing to its removal. InitState finds the floor's parts and measures
 * them, then SetType shows what the type needs and places the platform with a dash-up item or a
 * coin. After that OnPhysicsStep slides a moving platform, while OnFrame passes the landing check
 * to SetIsPlayerOn, which reports the climb, widens the platform and scatters coins. isLong
 * separates the two stages: once it is set, the platform stands still and landings no longer count
 * as a climb. Counters for coins, clouds and combo are shared through GameCtrl::Instance.
 */
#include "floors/floor_ctrl.h"

#include <algorithm>
#include <cmath>

#include "floors/coin_item.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "player/player_ctrl.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

// The landing check: a thin box just above the platform's top, a little narrower than a short
// platform so a character beside it is not taken for one on it.
constexpr Vec2 kLandingCheckOffset{0, 0.4f};
constexpr float kLandingCheckHeight = 0.1f;
constexpr float kLandingCheckInset = 0.2f;

constexpr float kLongSeconds = 0.4f;
constexpr Vec2 kGroundSize{20, 16};
constexpr float kCoinHeight = 0.9f;
constexpr Vec3 kItemPlace{0, 1.5f, 0};
// Scattered coins keep clear of where the platform stood before it widened.
constexpr float kCoinClearance = 2.0f;

// A landing check is asked of the physics only when the character's shape comes this near the
// box: far beyond the touch of Box2D's overlap test.
constexpr float kCharacterNear = 0.01f;

// Floors check for the character before the character's own landing runs in a frame: that
// landing clears the cloud-pass flag, and a floor that came second would lose the credit.
constexpr int kFloorStepOrder = -10;

}  // namespace

FloorCtrl::FloorCtrl() : Component(kFloorStepOrder) {
    SetStandsStillWhilePaused(true);
}

void FloorCtrl::Configure(const Fields& fields) {
    std::string_view path;
    fields.Read("movingPicture", path);
    if (!path.empty()) movingPicture = fields.GetEngine().GetResources().Load<Picture>(path);
}

void FloorCtrl::OnCreate() {
    playerLayerMask = GetScene().LayerMask({"Player"});
}

// The wall is drawn before the other overload checks hasInit, so calling this on a typed floor
// changes nothing there but still uses up a random number.
void FloorCtrl::InitState(FloorType type) {
    InitState(type, static_cast<WallType>(GetEngine().GetRandom().Below(2)));
}

void FloorCtrl::InitState(FloorType type, WallType type_w) {
    if (hasInit) return;
    SceneObject* root = &Object();
    tircol_cloud = GameTools::FindComponent<BoxCollider>(root, "cloud");
    anim_cloud = GameTools::FindComponent<ClipPlayer>(root, "cloud");
    col_floor = GameTools::FindComponent<BoxCollider>(root, "floor");
    col_floor_down = GameTools::FindComponent<BoxCollider>(root, "floor/down");
    spr_floor = GameTools::FindComponent<Sprite>(root, "floor/spr_floor");
    spr_ground = GameTools::FindComponent<Sprite>(root, "ground");
    coinItemHolder = GameTools::FindComponent(root, "CoinItemHolder");

    // Measured while the parts still have their template sizes; RestRandPos restores these, and
    // LandingCheck derives the short platform's width from them.
    if (col_floor) platCol_Size = col_floor->Size();
    if (spr_floor) platSpr_Size = spr_floor->Size();
    if (col_floor_down) platCol_Size2 = col_floor_down->Size();

    walls.clear();
    walls.reserve(std::size(wallNames));
    for (const std::string& name : wallNames) {
        SceneObject* wall = GameTools::FindComponent(root, name);
        if (wall) wall->SetActive(false);
        // A wall that was not found still takes its slot as null, so that wallType keeps indexing
        // the right entry.
        walls.push_back(wall);
    }
    // Cloud and platform both start hidden, and SetType switches on the one its type uses.
    if (tircol_cloud) tircol_cloud->Object().SetActive(false);
    if (SceneObject* platform = Platform()) platform->SetActive(false);

    floorType = type;
    wallType = type_w;
    SetType();
    hasInit = true;
}

SceneObject* FloorCtrl::Platform() const {
    return col_floor ? &col_floor->Object() : nullptr;
}

void FloorCtrl::SetType() {
    const int wallIndex = static_cast<int>(wallType);
    if (wallIndex >= 0 && size_t(wallIndex) < walls.size() && walls[size_t(wallIndex)])
        walls[size_t(wallIndex)]->SetActive(true);

    GameCtrl* game = GameCtrl::Instance;
    SceneObject* platform = Platform();
    switch (floorType) {
        case FloorType::Cloud:
            // A cloud floor uses up one of the controller's pending clouds and returns early, so
            // it gets no platform, item or coin.
            if (game) --game->nextCloudNum;
            isCloudOn = true;
            if (tircol_cloud) tircol_cloud->Object().SetActive(true);
            return;
        case FloorType::MoveFloor:
            if (platform) platform->SetActive(true);
            // The turning points are the ends of the placing range, -2.6 and 2.6, which holds only
            // while randXPox stays in ascending order.
            leftXPos = randXPox.front();
            roghtXPos = randXPox.back();
            nowMovSpeed = GetEngine().GetRandom().Below(2) == 0 ? GameCtrl::movFloorSpeed
                                                                : -GameCtrl::movFloorSpeed;
            if (spr_floor && movingPicture) spr_floor->SetPicture(*movingPicture);
            break;
        case FloorType::StaticFloor:
            if (platform) platform->SetActive(true);
            break;
        case FloorType::None:
            // An untyped floor has nothing to stand on and carries nothing.
            return;
    }
    if (!platform) return;

    RestRandPos();
    // The dash-up item comes first: a floor that gets one is given no coin here.
    if (game && game->CanGiveItem()) {
        SpownDUItem();
    } else if (game && game->nowFloorCoins >= 1) {
        if (SceneObject* coin = SpownCoinItem(platform->LocalPosition().x))
            coin->SetParent(platform, true);
    }
}

// Needs col_floor to be set; SetType makes sure of it by returning early when there is no
// platform.
void FloorCtrl::RestRandPos() {
    col_floor->SetSize(platCol_Size);
    if (col_floor_down) col_floor_down->SetSize(platCol_Size2);
    if (spr_floor) spr_floor->SetSize(platSpr_Size);
    if (spr_ground) spr_ground->Object().SetActive(false);
    SceneObject* platform = Platform();
    Vec3 at = platform->LocalPosition();
    int pick = GetEngine().GetRandom().Below(int(randXPox.size()));
    platform->SetLocalPosition({randXPox[size_t(pick)], at.y, 0});
    isLong = false;
}

void FloorCtrl::SpownDUItem() {
    SceneObject* item = GetScene().Instantiate(GameTools::Init().dashItemPfb.get(), Platform());
    if (item) item->SetLocalPosition(kItemPlace);
}

SceneObject* FloorCtrl::SpownCoinItem(float x) {
    SceneObject* coin = GetScene().Instantiate(GameTools::Init().coinItemPfb.get(), coinItemHolder);
    if (!coin) return nullptr;
    coin->SetLocalPosition({x, kCoinHeight, 0});
    if (GameCtrl::Instance) GameCtrl::Instance->AddCoinItem(coin->GetComponent<CoinItem>());
    return coin;
}

// Asks for one coin fewer than the floor's number, since SetType lays the first one on the
// platform. With the platform at 0.86, places 0 and 2 are closer than 2.0 and drop out, leaving
// five to draw from. The caller must have checked that the controller exists.
void FloorCtrl::SpownAllCoinOnFL() {
    const float platformX = Platform()->LocalPosition().x;
    std::vector<float> places(coinRandXPox.begin(), coinRandXPox.end());
    std::erase_if(places,
                  [platformX](float x) { return std::fabs(x - platformX) < kCoinClearance; });
    const std::vector<int>* drawn =
        GameTools::GetRandomIdx(int(places.size()), GameCtrl::Instance->nowFloorCoins - 1);
    if (!drawn) return;
    // Spawning clones coins, whose own steps may draw again: keep our own copy of the draw.
    const std::vector<int> picks = *drawn;
    for (int i : picks) SpownCoinItem(places[size_t(i)]);
}

void FloorCtrl::LandingCheck(Vec2& centre, Vec2& size) const {
    Vec3 at = Platform()->WorldPosition();
    // The inset applies to the short platform only: one 2 wide is checked over 1.8, a widened one
    // over its full 30.
    float width = isLong ? longCol_Size.x : platCol_Size.x - kLandingCheckInset;
    centre = Vec2{at.x, at.y} + kLandingCheckOffset;
    size = {width, kLandingCheckHeight};
}

bool FloorCtrl::OnPlayerOn() const {
    Vec2 centre, size;
    LandingCheck(centre, size);
    const Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    // The cheap bounds comparison goes first, so most of the physics query's cost is spared while
    // the character is elsewhere.
    if (!CharacterMayBeIn(centre - half, centre + half)) return false;
    return GetEngine().GetPhysics().ColliderInBox(centre, size, playerLayerMask) != nullptr;
}

bool FloorCtrl::CharacterMayBeIn(Vec2 lower, Vec2 upper) const {
    // Only the character stands on the Player layer, so far from it the check can find nothing.
    const PlayerCtrl* player = GameCtrl::Instance ? GameCtrl::Instance->Player() : nullptr;
    const CircleCollider* shape = player ? player->Col2d() : nullptr;
    // With no shape to compare, the answer is left to the physics query; a shape that reports no
    // bounds counts as clear of the box.
    if (!shape) return true;
    Vec2 shapeLower, shapeUpper;
    if (!shape->QueryBounds(shapeLower, shapeUpper)) return false;
    return shapeLower.x < upper.x + kCharacterNear && shapeUpper.x > lower.x - kCharacterNear &&
           shapeLower.y < upper.y + kCharacterNear && shapeUpper.y > lower.y - kCharacterNear;
}

void FloorCtrl::OnFrame() {
    GameCtrl* game = GameCtrl::Instance;
    const bool standable = floorType == FloorType::StaticFloor || floorType == FloorType::MoveFloor;
    // The platform test also guards LandingCheck, which uses the platform without checking. While
    // the run is stopped, isPlayerOn keeps its last value.
    if (!hasInit || !standable || !Platform() || !game || !game->isGameRunning) return;
    SetIsPlayerOn(OnPlayerOn());
}

void FloorCtrl::SetIsPlayerOn(bool v) {
    if (v && !isPlayerOn) {
        GameCtrl* game = GameCtrl::Instance;
        // isLong tells a first landing from later ones, and ToLong sets it, so the climb is paid
        // once. Landing, leaving and landing again therefore ends in the last branch and clears
        // the combo. A floor widened by a dash-up spends its mark on the first landing, without
        // pay or loss of combo, and only the next one clears it.
        if (!isLong) {
            OnPlayerOnFloor();
            ToLong(false);
            if (game && game->nowFloorCoins >= 2) SpownAllCoinOnFL();
        } else if (isLastFloorOnDU) {
            isLastFloorOnDU = false;
        } else if (game && game->comboNum != 0) {
            game->comboNum = 0;
            if (MainUIMgr::Instance) MainUIMgr::Instance->ShowCombo(0);
        }
    }
    // Stored on every call, also when v is false: leaving the floor is what lets the next landing
    // count as a new one.
    isPlayerOn = v;
}

void FloorCtrl::OnPlayerOnFloor() {
    GameCtrl* game = GameCtrl::Instance;
    if (!game) return;
    int climbed = 1;
    if (game->isFloorOnCloud) {
        // Clouds passed on the way are credited along with this floor: cloudOnBottom of 2 reports
        // 3 floors. Clearing the flag keeps the next floor from being credited for them again.
        climbed = game->cloudOnBottom + 1;
        game->isFloorOnCloud = false;
    }
    game->OnPlayerUpFloor(climbed);
}

void FloorCtrl::ToLong(bool b) {
    if (tircol_cloud) tircol_cloud->Object().SetActive(false);
    SceneObject* platform = Platform();
    if (platform) platform->SetActive(true);
    if (col_floor) col_floor->SetSize(longCol_Size);
    if (spr_floor) {
        // A widening still under way is stopped first, so two tweens never drive the same size.
        // Only the picture grows over time; the collider above already has its full width, so the
        // character can stand anywhere on the row at once.
        twn_long.Kill();
        auto size = MakeTarget<&Sprite::Size, &Sprite::SetSize>(*spr_floor);
        twn_long = GetEngine().GetTweens().Play(
            TweenTo(size, longSpr_Size, kLongSeconds, {.boundTo = Object().Ref()}));
    }
    if (spr_ground) {
        spr_ground->Object().SetActive(true);
        spr_ground->SetSize(kGroundSize);
    }
    isLong = true;
    isLastFloorOnDU = b;
}

void FloorCtrl::OnPhysicsStep() {
    SceneObject* platform = Platform();
    if (isLong || floorType != FloorType::MoveFloor || !platform) return;
    platform->TranslateLocal({nowMovSpeed * GetEngine().GetTime().physicsDelta, 0, 0});
    float x = platform->WorldPosition().x;
    // The direction is set by the side crossed, not flipped: a platform still beyond the limit on
    // the next step keeps heading back instead of turning outward again.
    if (x < leftXPos)
        nowMovSpeed = GameCtrl::movFloorSpeed;
    else if (x > roghtXPos)
        nowMovSpeed = -GameCtrl::movFloorSpeed;
}

void FloorCtrl::ActiveCloud(bool b) {
    // Acts only on a change, so repeated calls do not restart the clip.
    if (b && !isCloudOn) {
        if (anim_cloud) anim_cloud->Play("cloud_on");
        isCloudOn = true;
    } else if (!b && isCloudOn) {
        if (anim_cloud) anim_cloud->Play("cloud_off");
        isCloudOn = false;
    }
}

void FloorCtrl::OnDestroyed() {
    GameCtrl* game = GameCtrl::Instance;
    if (!game) return;
    // The controller's list must not keep a pointer to a floor that is gone.
    std::erase(game->floors, this);
}

}  // namespace lava::game
