// The shop's state button: buying the skin shown, equipping it, or refusing a purse too small.
#include <string>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "support/sfx_ctrl.h"
#include "ui/main_ui_mgr.h"
#include "ui/msg_pop.h"
#include "ui/shop_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

constexpr int kFlyingCoins = 5;
constexpr Rgba kShortOfCoinsColour = Rgba::Hex(0xFFEF4C);
constexpr float kShakeSeconds = 0.3f;
constexpr ShakeSettings kShake{.strength = 5, .vibrato = 20, .randomness = 90};
constexpr float kWornMessageSeconds = 2;

void PlaySound(std::string_view name) {
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->PlaySound(name);
}

}  // namespace

// One button walks a skin through Buy, Have and Equied. A purchase moves to Have at once, while
// the coins still fly; when they land, OnBuyOver calls this again if the shop is open, and the
// Have case equips.
void ShopMgr::OnSkinEquiBtnClick() {
    switch (nowPropState) {
        case PropState::Buy: {
            const SkinData* skin = ShopServers::Init().GetSkinData(nowSkinIdx);
            if (!skin) return;
            // A purse equal to the price is enough: at a price of 100, 100 coins buy and 99 are
            // refused.
            if (PlayerServers::Init().GetCoinCount() < skin->Price) {
                Log::Info("买不起");
                CannotAfford();
                return;
            }
            OnBuySkin(skin->Price);
            // Set before the flight starts, since OnBuyOver returns at once on a negative index.
            // It is kept apart from nowSkinIdx, which follows the skin on show.
            buyingIdx = nowSkinIdx;
            if (MainUIMgr* ui = MainUIMgr::Instance) {
                // A shop made since (a new scene) has no purchase of its own to finish.
                ui->OnBuyCoinFly(kFlyingCoins, skinsHolder->Object().WorldPosition(), [] {
                    if (ShopMgr* shop = Instance) shop->OnBuyOver();
                });
            }
            ChangePropState(PropState::Have);
            PlaySound("du");
            // The music stays down during the purchase; OnBuyOver brings it back through
            // FadeMusicToScreen.
            if (SFXCtrl* sound = SFXCtrl::Instance) sound->BGMFade(0);
            return;
        }
        case PropState::Have:
            Equip();
            return;
        case PropState::Equied:
            return;
    }
}

// The purchase is entered in the profile first and the rest is display, so nothing paid for
// depends on an animation reaching its end.
void ShopMgr::OnBuySkin(int p) {
    PlayerServers::Init().BuyPropSkinWithCoins(nowSkinIdx, p);
    if (txt_price) txt_price->Object().SetActive(false);
    SetItemAnim(nowSkinIdx, "buy");
    if (anim_Buying) anim_Buying->Play();
    FadeOtherItems(0);
}

// Writes the profile only when the choice differs, but refreshes the button, the item and the coin
// display each time.
void ShopMgr::Equip() {
    PlayerServers& profile = PlayerServers::Init();
    if (profile.GetNowSkinIdx() != nowSkinIdx) profile.SetNowSkinIdx(nowSkinIdx);
    ChangePropState(PropState::Equied);
    SetItemAnim(nowSkinIdx, "equip");
    ChangeCoinUI();
    PlaySound("item_picup");
}

// The skin equipped is the one paid for, whatever the shop shows or whether it shows at all. A
// player who left the shop during the coins' flight sees no item change: a message names the skin
// now worn, so the character's new look has its reason.
void ShopMgr::OnBuyOver() {
    const int bought = buyingIdx;
    if (bought < 0) return;
    buyingIdx = -1;
    if (isOpen) {
        OnSkinEquiBtnClick();
        ChangeCoinUI();
    } else {
        PlayerServers& profile = PlayerServers::Init();
        if (profile.GetNowSkinIdx() != bought) profile.SetNowSkinIdx(bought);
        if (GameCtrl::Instance) GameCtrl::Instance->PlayerPVSkin(-1);
        if (MainUIMgr::Instance) MainUIMgr::Instance->ChangeCoinUI(-1);
        if (const SkinData* skin = ShopServers::Init().GetSkinData(bought))
            MsgPop::Show(Tr("now_wearing") + skin->Name, kWornMessageSeconds);
    }
    FadeOtherItems(1);
    if (MainUIMgr* ui = MainUIMgr::Instance) {
        ui->ShowCoinCount();
        ui->FadeMusicToScreen();
    }
}

// Item ids double as indexes into items. The skin on show keeps its opacity, and items without an
// OpacityGroup are passed over. OnBuySkin hides the others with 0 and OnBuyOver restores them with
// 1.
void ShopMgr::FadeOtherItems(float alpha) {
    for (int id = 0; id < static_cast<int>(items.size()); ++id) {
        if (id == nowSkinIdx) continue;
        if (auto* group = items[static_cast<size_t>(id)]->GetComponent<OpacityGroup>())
            group->SetAlpha(alpha);
    }
}

void ShopMgr::CannotAfford() {
    if (txt_name) {
        txt_name->SetText(Tr("not_enough"));
        txt_name->SetColour(kShortOfCoinsColour);
        SceneObject& name = txt_name->Object();
        // A second refusal shakes from the rest again, not from where the first left it.
        twn_nameShake.Kill();
        name.SetLocalPosition(txtNameDefautPos);
        twn_nameShake =
            tweens_.Play(TweenShake(LocalPositionOf(name), kShakeSeconds, kShake,
                                    {.boundTo = name.Ref(), .onComplete = [this, ref = name.Ref()] {
                                         if (SceneObject* o = ref.Get())
                                             o->SetLocalPosition(txtNameDefautPos);
                                     }}));
    }
    ShakeItem(nowSkinIdx);
}

// The item's state machine moves the icon too: it is off while the icon shakes.
void ShopMgr::ShakeItem(int id) {
    if (id < 0 || id >= static_cast<int>(skinImgs.size()) || !skinImgs[size_t(id)]) return;
    SceneObject& icon = skinImgs[size_t(id)]->Object();
    Animator* anim = skinAnims[size_t(id)];
    if (anim) anim->SetEnabled(false);
    TweenHandle& handle = twn_itemShake[size_t(id)];
    handle.Kill();
    icon.SetLocalPosition({0, 0, 0});
    handle =
        tweens_.Play(TweenShake(LocalPositionOf(icon), kShakeSeconds, kShake,
                                {.boundTo = icon.Ref(), .onComplete = [anim, ref = icon.Ref()] {
                                     if (SceneObject* o = ref.Get()) o->SetLocalPosition({0, 0, 0});
                                     if (anim) anim->SetEnabled(true);
                                 }}));
}

}  // namespace lava::game
