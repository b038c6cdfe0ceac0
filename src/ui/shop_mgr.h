// The skin shop's controller: a plain object the screen manager creates at start-up on the
// shop's strip of skins, reached through Instance. It fills the strip with one item per skin,
// steps through them with the character wearing the one shown, and buys or equips it.
//
// A purchase takes the coins and the skin at the press and equips the skin 4 s later, when the
// coins have flown to it. Meanwhile the other items are hidden, so stepping is refused; closing
// the shop is not, and the skin bought is still the one equipped when the time is up.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class Animator;
class ClipPlayer;
class Image;
class Scene;
class ScrollView;
class SceneObject;
class Text;
class Tweens;
}  // namespace lava

namespace lava::game {

class ShopMgr {
  public:
    // The shown skin's state, which the state button acts on.
    enum class PropState : int { Equied = 0, Have = 1, Buy = 2 };

    // Every shop tween: the camera's move, the strip's scroll, the items' growing and shrinking.
    static constexpr float shopAnimDur = 0.4f;
    // Where the camera holder stands while the shop is open: the character shows above the strip.
    static constexpr float shopCamYpos = -7.37f;

    static ShopMgr* Instance;
    // Replaces the shop with a new one built on the strip `sr`, cloning its items into the scene
    // and moving them with the tweens.
    static void Init(Scene& scene, Tweens& tweens, ScrollView* sr);
    // Forgets the shop, so the next scene starts without one.
    static void Reset();

    ShopMgr(Scene& scene, Tweens& tweens, ScrollView* sr);

    void CreateSkinImgs();
    // cbk runs when the camera has arrived; it may be empty.
    void OnShopOpen(std::function<void()> cbk);
    void OnShopShow();
    void OnShopClose();
    void ShowNextSkin();
    void ShowLastSkin();
    void PlayerPVSkin();
    void ChangeCoinUI();

    void OnSkinEquiBtnClick();
    void OnBuySkin(int p);

    bool IsOpen() const { return isOpen; }
    int NowSkinIdx() const { return nowSkinIdx; }
    PropState NowPropState() const { return nowPropState; }

  private:
    void ShowSkin();
    void ChangeUIState();
    void ChangePropState(PropState s);
    void SetItemAnim(int id, std::string_view s);
    void Equip();
    void OnBuyOver();
    void CannotAfford();
    void DecodeSkinPictures();
    void ShakeItem(int id);
    void ScaleItem(int id, float scale);
    void FadeOtherItems(float alpha);
    void ShowPriceCoin();
    SceneObject* Item(int id) const;

    Scene& scene_;
    Tweens& tweens_;
    float shopOneUnit = 0;
    bool hasOpened = false;
    int nowSkinIdx = 0;
    Vec3 txtNameDefautPos;
    PropState nowPropState = PropState::Equied;
    SceneObject* skinItemPfb = nullptr;
    std::vector<Animator*> skinAnims;
    ClipPlayer* anim_Buying = nullptr;
    std::vector<Image*> skinImgs;
    ScrollView* skinsHolder = nullptr;
    Image* img_EquiButton = nullptr;
    Text* txt_buy = nullptr;
    Text* txt_equi = nullptr;
    Text* txt_hasEquiped = nullptr;
    Text* txt_price = nullptr;
    Image* img_coinIco = nullptr;
    Text* txt_name = nullptr;
    Rgba equidColor{1, 1, 1, 0.75f};

    std::vector<SceneObject*> items;
    bool isOpen = false;
    int buyingIdx = -1;
    TweenHandle twn_camera;
    TweenHandle twn_scroll;
    TweenHandle twn_nameShake;
    std::vector<TweenHandle> twn_itemScale;
    std::vector<TweenHandle> twn_itemShake;
};

}  // namespace lava::game
