// The floor stream, score and combo of the game controller: floors generated in bands above the
// scene floor, each climb turned into score, and the registry of coins lying on floors.
#include <algorithm>

#include "data/game_settings.h"
#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "floors/floor_ctrl.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/scene/template.h"
#include "player/player_ctrl.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

constexpr float kCloudChance = 0.3f;
// Added to the lava's speed once per climb: from a start of 5.2, ten climbs make it 5.8 units a
// second.
constexpr float kLavaAccPerClimb = 0.06f;
constexpr float kGroundSpeedPerClimb = 0.14f;
constexpr float kAirSpeedPerClimb = 0.02f;
// The dash-up item is offered only while the lava is this close below the camera's centre.
constexpr float kItemLavaHeight = -5.0f;
constexpr int kItemCooldownClimbs = 6;

}  // namespace

// Floor number n stands 5 * n above startFloorPos, so number 3 is 15 above number 0. Each new
// floor goes on the end, which keeps the list in order from lowest to highest for the code that
// drops floors from its front. On failure the number is not used up.
FloorCtrl* GameCtrl::AddFloor() {
    Vec3 at = startFloorPos + Vec3{0, floorDistense * float(nowFloorNum), 0};
    SceneObject* made = GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
    FloorCtrl* floor = made ? made->GetComponent<FloorCtrl>() : nullptr;
    if (!floor) return nullptr;
    floors.push_back(floor);
    ++nowFloorNum;
    return floor;
}

void GameCtrl::CreatFloor() {
    // Read before AddFloor, which raises nowFloorNum on success.
    const int n = nowFloorNum;
    FloorCtrl* floor = AddFloor();
    if (!floor) return;
    Random& random = GetEngine().GetRandom();
    auto randomWall = [&random] { return static_cast<WallType>(random.Below(2)); };

    // GameStart has already laid numbers 0 to 4, so this band gives 5 to 9.
    if (n < 10) {
        floor->InitState(FloorType::StaticFloor, WallType::Revers);
        nowFloorCoins = 0;
    } else if (n < 20) {
        floor->InitState(FloorType::StaticFloor, WallType::TP);
        nowFloorCoins = 1;
    } else if (n < 30) {
        // The type is drawn in its own statement before the wall: C++ leaves the order of
        // arguments open, and a swapped order would give a seeded run other floors.
        FloorType type = RandomMoveOrStatic();
        floor->InitState(type, randomWall());
        nowFloorCoins = 2;
    } else if (n < 50) {
        FloorType type = RandomCloudOrStatic();
        floor->InitState(type, randomWall());
        nowFloorCoins = 2;
    } else if (n < 60) {
        floor->InitState(FloorType::MoveFloor, WallType::Revers);
        nowFloorCoins = 3;
    } else if (n < 70) {
        floor->InitState(FloorType::MoveFloor, WallType::TP);
        nowFloorCoins = 3;
    } else if (n < 80) {
        floor->InitState(FloorType::MoveFloor, randomWall());
        nowFloorCoins = 4;
    } else {
        FloorType type = RandomAllFloor();
        floor->InitState(type, randomWall());
    }
}

FloorType GameCtrl::RandomMoveOrStatic() {
    return GetEngine().GetRandom().Below(2) == 0 ? FloorType::StaticFloor : FloorType::MoveFloor;
}

// Clouds come in pairs closed by a static floor. At nextCloudNum -1 a roll is due: 0.2 gives a
// cloud and sets 1, the next call gives the second cloud and leaves 0, and the one after gives a
// static floor and returns to -1.
FloorType GameCtrl::RandomCloudOrStatic() {
    if (nextCloudNum == -1) {
        if (GetEngine().GetRandom().Between(0, 1) < kCloudChance) {
            nextCloudNum = 1;
            cloudOnBottom = 1;
            return FloorType::Cloud;
        }
        return FloorType::StaticFloor;
    }
    if (nextCloudNum != 0) {
        --nextCloudNum;
        return FloorType::Cloud;
    }
    nextCloudNum = -1;
    return FloorType::StaticFloor;
}

FloorType GameCtrl::RandomAllFloor() {
    // The cloud state advances only on this branch, so from number 80 on other floors can fall
    // between the two clouds of a pair.
    if (GetEngine().GetRandom().Below(2) == 1) return RandomCloudOrStatic();
    return RandomMoveOrStatic();
}

void GameCtrl::OnPlayerUpFloor(int num) {
    playerJumpFloors += num;
    OnWaterDown(num);
    // The combo grows before the score is multiplied by it, or a climb at combo 0 would score
    // nothing. Climbing 2 floors at combo 3 gives combo 4 and 8 points.
    AddComboNum(1);
    AddScore(num);
    nowWaterAcc += kLavaAccPerClimb;
    if (player) player->AddSpeed(kGroundSpeedPerClimb, kAirSpeedPerClimb);

    if (playerJumpFloors >= 2) {
        // Only floors left behind go: never the one being landed on, never past the list's end.
        float keepFrom = player ? player->Object().WorldPosition().y - floorDistense * 0.5f : 0;
        // With the character at y 22, keepFrom is 19.5: a floor at 15 goes and one at 20 stays.
        for (int i = 0; i < num && !floors.empty(); ++i) {
            FloorCtrl* lowest = floors.front();
            if (player && lowest->Object().WorldPosition().y >= keepFrom) break;
            GetScene().Destroy(&lowest->Object());
            floors.erase(floors.begin());
        }
    }

    if (CanLavaGoUp()) {
        for (int i = 0; i < num; ++i) CreatFloor();
        CamUp(player->Object().WorldPosition().y);
        --itemSpownCD;
    }
}

void GameCtrl::AddComboNum(int c) {
    if (comboNum < maxComboNum) comboNum += c;
    if (MainUIMgr::Instance) MainUIMgr::Instance->ShowCombo(comboNum);
}

void GameCtrl::AddScore(int s) {
    playerScroe += s * comboNum;
    hasBreakRecord = ChackSetRecord();
    if (MainUIMgr::Instance) MainUIMgr::Instance->ShowScroe(playerScroe);
}

bool GameCtrl::ChackSetRecord() {
    if (dailyRun) return false;
    PlayerServers& profile = PlayerServers::Init();
    if (runSpeed < GameSettings::kMaxSpeed || profile.GetBestScore() >= playerScroe) return false;
    profile.SetBestScore(playerScroe);
    return true;
}

// A coin is held once: RemoveCoinItem erases a single entry, so a second one would stay behind.
void GameCtrl::AddCoinItem(CoinItem* coin) {
    if (coin && std::find(actCoins.begin(), actCoins.end(), coin) == actCoins.end())
        actCoins.push_back(coin);
}

void GameCtrl::RemoveCoinItem(CoinItem* coin) {
    auto it = std::find(actCoins.begin(), actCoins.end(), coin);
    if (it != actCoins.end()) actCoins.erase(it);
}

void GameCtrl::PlayNowComboSound() {
    if (SFXCtrl::Instance) SFXCtrl::Instance->PlayJumpComboSound(comboNum);
}

// Asking has a side effect: with the lava at -4 and no cooldown left the answer is yes and
// itemSpownCD becomes 6, which OnPlayerUpFloor then counts down.
bool GameCtrl::CanGiveItem() {
    if (!water || LavaHeight() <= kItemLavaHeight || itemSpownCD > 0) return false;
    itemSpownCD = kItemCooldownClimbs;
    return true;
}

}  // namespace lava::game
