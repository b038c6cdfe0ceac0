#include "floors/dash_up_item.h"

#include "data/player_servers.h"
#include "data/skin_data.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "player/player_ctrl.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"

namespace lava::game {

namespace {

void PlaySound(std::string_view name) {
    if (SFXCtrl::Instance) SFXCtrl::Instance->PlaySound(name);
}

}  // namespace

void DashUpItem::OnCreate() {
    icon = GameTools::FindComponent(&Object(), "img");
    spr = Object().GetComponent<Sprite>();
    anim = Object().GetComponent<Animator>();
    const SkinData* skin = PlayerServers::Init().GetNowSkin();
    if (anim && skin && skin->DUItemAnim) anim->SetOverrides(skin->DUItemAnim);
}

void DashUpItem::OnItemPicked(PlayerCtrl& playerCtrl) {
    // The item keeps its trigger until it goes: a second touch must not start a second flight.
    // After game over the character still falls through the world; a flight then would move
    // the camera and the lava of a run that has ended.
    GameCtrl* game = GameCtrl::Instance;
    if (picked_ || !game || !game->isGameRunning) return;
    picked_ = true;
    game->CamUp(Object().WorldPosition().y);
    PlaySound("item_picup");
    if (anim) anim->SetEnabled(false);
    game->itemlavaDowning = true;
    playerCtrl.DashUp(GameCtrl::playerDUFloorNum, [](Vec3 deltPos) {
        PlaySound("du");
        if (GameCtrl::Instance) GameCtrl::Instance->OnPlayerDashUp(deltPos);
    });
    if (spr) spr->SetEnabled(false);

    SceneObject& item = Object();
    if (!icon) {
        GetScene().Destroy(&item);
        return;
    }
    Vec3 player = playerCtrl.Object().WorldPosition();
    GetEngine().GetTweens().Play(TweenTo(
        WorldPositionOf(*icon), Vec3{0, player.y, player.z}, kIconFlightSeconds,
        {.boundTo = item.Ref(), .onComplete = [&item] { item.GetScene().Destroy(&item); }}));
}

}  // namespace lava::game
