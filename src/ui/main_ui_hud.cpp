// The heads-up display of the screen manager: score, combo, coins and best score, and the coins
// that fly from the purse to a skin just bought.
#include <string>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

constexpr float kComboPopScale = 1.4f;
constexpr float kComboTweenSeconds = 0.2f;

// Coin n, counted from 1, leaves at n * 0.1 seconds and flies for 0.5. With ten coins the last
// leaves at 1.0 and the copies are dropped at 1.5, well before the purchase callback at 4.
constexpr float kCoinLaunchGap = 0.1f;
constexpr float kCoinFlightSeconds = 0.5f;
constexpr int kCoinPathPoints = 10;
constexpr float kPurchaseEndSeconds = 4;

}  // namespace

void MainUIMgr::ShowScroe(int num) {
    txt_playerScore->SetText(std::to_string(num));
}

// Two or more pops the label from 1.4 down to its normal size; zero shrinks it away and then hides
// it. One changes nothing, so whatever the label shows stays.
void MainUIMgr::ShowCombo(int num) {
    if (num == 1) return;
    SceneObject& combo = txt_playerComboNum->Object();
    Tweens& tweens = GetEngine().GetTweens();
    // On real time, as the screens are: a pop begun as the run pauses still ends.
    twn_combo.Kill();
    if (num >= 2) {
        combo.SetActive(true);
        // Only the exact maximum reads MAX!; any other count from two up reads like x3.
        txt_playerComboNum->SetText(num == GameCtrl::maxComboNum ? "MAX!"
                                                                 : "x" + std::to_string(num));
        combo.SetLocalScale(Vec3{1, 1, 1} * kComboPopScale);
        twn_combo = tweens.Play(TweenTo(LocalScaleOf(combo), Vec3{1, 1, 1}, kComboTweenSeconds,
                                        {.clock = Clock::Real}));
        return;
    }
    // A pop just killed may have left the label anywhere between 1.4 and 1, so the shrink starts
    // from a known size.
    combo.SetLocalScale({1, 1, 1});
    twn_combo = tweens.Play(TweenTo(LocalScaleOf(combo), Vec3{0, 0, 0}, kComboTweenSeconds,
                                    {.clock = Clock::Real, .onComplete = [ref = combo.Ref()] {
                                         // The label may be destroyed before the tween ends, hence
                                         // the reference looked up at that moment.
                                         if (SceneObject* o = ref.Get()) o->SetActive(false);
                                     }}));
}

void MainUIMgr::ShowCoinCount() {
    txt_coin->SetText(std::to_string(PlayerServers::Init().GetCoinCount()));
}

// An index of -1 stands for the skin now worn; other values are looked up in the shop. With no
// skin found the old picture stays.
void MainUIMgr::ChangeCoinUI(int i) {
    const SkinData* skin =
        i == -1 ? PlayerServers::Init().GetNowSkin() : ShopServers::Init().GetSkinData(i);
    if (!skin) return;
    img_coin->SetPicture(skin->CoinSpr.path);
    img_coin->SetNativeSize();
}

void MainUIMgr::ShowBestScore() {
    // OnFirstFrame hides the parent when the profile has no best score, so it is shown again here.
    txt_Home_BestScore->Object().Parent()->SetActive(true);
    txt_Home_BestScore->SetText(std::to_string(PlayerServers::Init().GetBestScore()));
}

// A flight stopped before its end (the shop closed, another purchase) leaves its copies behind;
// they would hang in the shop the next time it shows.
void MainUIMgr::DropCoinCopies() {
    for (const ObjectRef& copy : imgTrans)
        if (SceneObject* o = copy.Get()) GetScene().Destroy(o);
    imgTrans.clear();
}

// Makes all the copies on top of the coin icon first, then launches them one by one towards pos.
// The callback runs on a timer of its own, so stopping the flight does not cancel it.
void MainUIMgr::OnBuyCoinFly(int num, Vec3 pos, std::function<void()> cbk) {
    DropCoinCopies();
    Scene& scene = GetScene();
    SceneObject& icon = img_coin->Object();
    for (int n = 0; n < num; ++n) {
        SceneObject* copy = scene.CreateObject("img_coin", shopMeun);
        RectOf(*copy).SetSizeDelta(RectOf(icon).SizeDelta());
        copy->AddComponent<Image>()->SetPicture(img_coin->PicturePath());
        // A copy in flight must not catch presses meant for the shop's buttons.
        copy->GetComponent<Image>()->raycastTarget = false;
        // The copy is a child of the shop, so the shop's scale is divided out: an icon at 0.5 in a
        // shop at 2 gets 0.25 and looks the same size. This takes the shop to be scaled evenly and
        // never to zero.
        copy->SetLocalScale(icon.LossyScale() * (1.0f / shopMeun->LossyScale().x));
        copy->SetWorldPosition(icon.WorldPosition());
        copy->SetSiblingIndex(1);
        imgTrans.push_back(copy->Ref());
    }

    Tweens& tweens = GetEngine().GetTweens();
    tweens.DelayedCall(kPurchaseEndSeconds, std::move(cbk), {.clock = Clock::Real});

    sqe_buy.Kill();
    sqe_buy = tweens.NewSequence();
    // Shared by all the launch callbacks, each of which takes the next index.
    auto launched = std::make_shared<int>(0);
    for (int n = 0; n < num; ++n) {
        sqe_buy.AppendInterval(kCoinLaunchGap).AppendCallback([this, launched, pos] {
            const size_t index = size_t((*launched)++);
            // The list may have been emptied or the copy destroyed since the launch was planned.
            SceneObject* copy = index < imgTrans.size() ? imgTrans[index].Get() : nullptr;
            if (!copy) return;
            std::vector<Vec3> path =
                GameTools::Bezier2Path(copy->WorldPosition(), pos, kCoinPathPoints);
            GetEngine().GetTweens().Play(TweenPath(WorldPositionOf(*copy), std::move(path),
                                                   kCoinFlightSeconds, {.boundTo = copy->Ref()}));
        });
    }
    sqe_buy.AppendInterval(kCoinFlightSeconds).AppendCallback([this] { DropCoinCopies(); });
    // Hiding the shop stops the remaining launches and the final cleanup; SlidePanel or the next
    // purchase then drops the copies.
    sqe_buy.BindTo(*shopMeun, KillWhen::DestroyedOrHidden);
}

}  // namespace lava::game
