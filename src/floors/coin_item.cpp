#include "floors/coin_item.h"

#include "data/player_servers.h"
#include "data/skin_data.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "player/player_ctrl.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

void CoinItem::OnCreate() {
    spr = GameTools::FindComponent<Sprite>(&Object(), "spr");
    const SkinData* skin = PlayerServers::Init().GetNowSkin();
    if (spr && skin && skin->CoinSpr) spr->SetPicture(skin->CoinSpr.picture);
}

void CoinItem::OnDestroyed() {
    if (GameCtrl::Instance) GameCtrl::Instance->RemoveCoinItem(this);
}

void CoinItem::OnItemPicked(PlayerCtrl& playerCtrl) {
    // The coin keeps its trigger while it flies: touching it again must not pay twice.
    if (picked_) return;
    picked_ = true;
    if (GameCtrl::Instance) GameCtrl::Instance->RemoveCoinItem(this);
    SceneObject& self = Object();
    if (SceneObject* holder = GameTools::Init().flyCoinHolder) self.SetParent(holder, true);
    playerCtrl.PickCoin();

    // The icon's recorded world position serves as a place under the holder, so the coin still
    // lands on the icon however far the camera has climbed since.
    Vec3 target = MainUIMgr::Instance ? MainUIMgr::Instance->uiCoinPos : self.LocalPosition();
    std::vector<Vec3> path = GameTools::Bezier2Path(self.LocalPosition(), target, kFlightPoints);
    GetEngine().GetTweens().Play(
        TweenPath(LocalPositionOf(self), std::move(path), kFlightSeconds,
                  {.ease = Ease::OutCubic, .boundTo = self.Ref(), .onComplete = [this] {
                       if (MainUIMgr::Instance) MainUIMgr::Instance->ShowCoinCount();
                       GetScene().Destroy(&Object());
                   }}));
}

}  // namespace lava::game
