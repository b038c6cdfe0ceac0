// The shop's display: the strip of items, opening and closing with the camera's move, stepping
// through the skins, and the name, price and state button of the skin shown.
#include "ui/shop_mgr.h"

#include <memory>
#include <string>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/horizontal_layout.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

// Owns the shop, while ShopMgr::Instance is a plain pointer to the same object. Init and Reset
// change both together.
std::unique_ptr<ShopMgr> theShop;

// The distance the strip scrolls for one skin: the item at index 3 is centred when the content's x
// is -540.
constexpr float kItemDistance = 180;
constexpr float kItemHalfWidth = 50;
constexpr float kShownScale = 2;
constexpr float kCamHomeY = 0;
// The skins' pictures are decoded one skin a frame: all within a tenth of the slide-in.
constexpr float kDecodeStep = 1.0f / 120;

template <class T>
T* Find(const SceneObject* parent, std::string_view path) {
    return GameTools::FindComponent<T>(parent, path);
}

// A tween target for the horizontal position alone. The setter reads y again at each write, so a
// scroll keeps whatever height the strip has at that moment.
TweenTarget<float> AnchoredXOf(UiRect& rect) {
    return MakeTarget<[](UiRect& r) { return r.AnchoredPosition().x; },
                      [](UiRect& r, float x) {
                          r.SetAnchoredPosition({x, r.AnchoredPosition().y});
                      }>(rect);
}

void Show(Text* text, bool shown) {
    if (text) text->Object().SetActive(shown);
}

// The value 1 is what counts as owned here; ChangeUIState makes the same comparison to choose
// between the Buy and Have states.
bool Owned(int id) {
    return PlayerServers::Init().GetPropSkinState(id) == 1;
}

}  // namespace

ShopMgr* ShopMgr::Instance = nullptr;

// The new shop is built before the assignment destroys the old one, so Instance still holds its
// former value while the constructor runs.
void ShopMgr::Init(Scene& scene, Tweens& tweens, ScrollView* sr) {
    theShop = std::make_unique<ShopMgr>(scene, tweens, sr);
    Instance = theShop.get();
}

// After this, a callback that looks the shop up through Instance, such as the one that ends the
// coins' flight, finds null and does nothing.
void ShopMgr::Reset() {
    theShop.reset();
    Instance = nullptr;
}

// The labels are looked up by name under the strip, the state button under the strip's parent.
// Without a strip these pointers stay null, which is why the methods below test them before use.
ShopMgr::ShopMgr(Scene& scene, Tweens& tweens, ScrollView* sr)
    : scene_(scene), tweens_(tweens), skinsHolder(sr) {
    if (!sr) {
        Log::Error("The shop has no strip of skins to show");
        return;
    }
    const SceneObject* strip = &sr->Object();
    txt_price = Find<Text>(strip, "txt_price");
    img_coinIco = txt_price ? txt_price->Object().GetComponentInChildren<Image>(true) : nullptr;
    txt_name = Find<Text>(strip, "txt_name");

    const SceneObject* panel = strip->Parent();
    img_EquiButton = Find<Image>(panel, "btn_equi");
    const SceneObject* button = img_EquiButton ? &img_EquiButton->Object() : nullptr;
    txt_buy = Find<Text>(button, "txt_buy");
    txt_equi = Find<Text>(button, "txt_equi");
    txt_hasEquiped = Find<Text>(button, "txt_equiped");

    anim_Buying = panel ? panel->GetComponent<ClipPlayer>() : nullptr;
    // The label's rest position has to be read before any shake moves it: CannotAfford returns the
    // label here before and after shaking.
    if (txt_name) txtNameDefautPos = txt_name->Object().LocalPosition();
}

// Fills items, skinImgs, skinAnims and the two tween lists in one pass, so that one index means
// the same skin in all five. A missing icon or animator is still pushed, as null, to keep them
// aligned.
void ShopMgr::CreateSkinImgs() {
    UiRect* content = skinsHolder ? skinsHolder->Content() : nullptr;
    if (!content || content->Object().ChildCount() == 0) {
        Log::Error("The shop's strip has no item to copy");
        return;
    }
    SceneObject& row = content->Object();
    // The first child is the model: it is hidden, and the visible items are instantiated from the
    // template it came from.
    skinItemPfb = row.Child(0);
    skinItemPfb->SetActive(false);
    const auto& itemTemplate = skinItemPfb->SourceTemplate();
    if (!itemTemplate) Log::Error("The shop's item was not placed from a template");

    const ShopServers& catalogue = ShopServers::Init();
    // Without a template the loop does not run at all. If a copy fails, the lists end early but at
    // equal length, and the index checks in Item and SetItemAnim cover the skins left out.
    for (int i = 0; itemTemplate && i < catalogue.SkinCount; ++i) {
        SceneObject* item = scene_.Instantiate(itemTemplate.get(), &row);
        if (!item) break;
        item->SetActive(true);
        const SkinData& skin = *catalogue.GetSkinData(i);
        Image* icon = item->GetComponentInChildren<Image>();
        if (icon) {
            icon->SetPicture(skin.ShopIcon.path);
            if (Image* air = Find<Image>(&icon->Object(), "img_air"))
                air->SetPicture(skin.ShopAirIcon.path);
        }
        items.push_back(item);
        skinImgs.push_back(icon);
        skinAnims.push_back(item->GetComponent<Animator>());
        twn_itemScale.emplace_back();
        twn_itemShake.emplace_back();
    }
    shopOneUnit = kItemDistance;

    // Item i stands on the centre line when the row is at -180 * i.
    if (auto* layout = row.GetComponent<HorizontalLayout>();
        layout && GameTools::Init().mainCanvas) {
        // The halving is done in whole numbers: a canvas 1081 wide gives 540, less 50 is a margin
        // of 490. An item 100 wide then has its centre at 540. The same margin on the right leaves
        // room to centre the last item.
        const int width = static_cast<int>(GameTools::Init().mainCanvas->Size().x);
        const float margin = static_cast<float>(width / 2) - kItemHalfWidth;
        layout->padding.left = margin;
        layout->padding.right = margin;
    }
}

void ShopMgr::OnShopOpen(std::function<void()> cbk) {
    // The items are built on the first opening; later openings reuse them and just reset their
    // look in OnShopShow.
    if (!hasOpened) {
        CreateSkinImgs();
        DecodeSkinPictures();
        hasOpened = true;
    }
    isOpen = true;
    // An earlier move, such as a closing one cut short, has to end first, or two tweens would pull
    // the camera holder to different heights.
    twn_camera.Kill();
    if (SceneObject* holder = GameTools::Init().mainCamHolder) {
        twn_camera = tweens_.Play(TweenTo(WorldPositionOf(*holder, Axis::Y), shopCamYpos,
                                          shopAnimDur, {.onComplete = std::move(cbk)}));
    } else if (cbk) {
        cbk();
    }
    // A skin still being paid for is the one about to be worn, and the only item showing.
    nowSkinIdx = buyingIdx >= 0 ? buyingIdx : PlayerServers::Init().GetNowSkinIdx();
    // Must come after nowSkinIdx is set, since the scales, the scroll target and the button's
    // state are all worked out from it.
    OnShopShow();
}

// Stepping through the skins shows their pictures for the first time; decoded while the shop
// slides in, none of them costs a step a decode.
void ShopMgr::DecodeSkinPictures() {
    // The counter lives inside the callback, so each call takes the next skin. The callback holds
    // no pointer to the shop and so does not depend on its lifetime.
    const int count = ShopServers::Init().SkinCount;
    tweens_.DelayedCall(kDecodeStep,
                        [next = 0]() mutable {
                            if (const SkinData* skin = ShopServers::Init().GetSkinData(next++))
                                for (const auto& picture : skin->Pictures()) picture->Decode();
                        },
                        {.repeats = count, .clock = Clock::Real});
}

// Sets the scales at once, where ShowSkin animates them. A scale tween still running from before
// would overwrite the value, so it is killed first.
void ShopMgr::OnShopShow() {
    for (int id = 0; id < static_cast<int>(items.size()); ++id) {
        twn_itemScale[static_cast<size_t>(id)].Kill();
        const float scale = id == nowSkinIdx ? kShownScale : 1;
        items[static_cast<size_t>(id)]->SetLocalScale({scale, scale, scale});
        if (id == nowSkinIdx)
            SetItemAnim(id, "equip");
        else
            SetItemAnim(id, Owned(id) ? "deselect" : "locked");
    }
    ShowPriceCoin();
    ChangeUIState();
}

// Leaves nowSkinIdx as it is; the next opening sets it again. If the skin shown is not the one
// worn, the character and the coin display are called with -1 instead of an index, as OnBuyOver
// does when the shop is closed.
void ShopMgr::OnShopClose() {
    isOpen = false;
    twn_camera.Kill();
    if (SceneObject* holder = GameTools::Init().mainCamHolder) {
        twn_camera =
            tweens_.Play(TweenTo(WorldPositionOf(*holder, Axis::Y), kCamHomeY, shopAnimDur));
    }
    if (PlayerServers::Init().GetNowSkinIdx() != nowSkinIdx) {
        if (GameCtrl::Instance) GameCtrl::Instance->PlayerPVSkin(-1);
        if (MainUIMgr::Instance) MainUIMgr::Instance->ChangeCoinUI(-1);
    }
}

// While a purchase is under way the other items are hidden: there is nothing to step to.
void ShopMgr::ShowNextSkin() {
    // With 6 skins the limit is 4: index 4 can still step to 5, and 5 is refused.
    if (buyingIdx >= 0 || nowSkinIdx > ShopServers::Init().SkinCount - 2) return;
    ++nowSkinIdx;
    ShowSkin();
}

void ShopMgr::ShowLastSkin() {
    if (buyingIdx >= 0 || nowSkinIdx <= 0) return;
    --nowSkinIdx;
    ShowSkin();
}

// Steps are one index long, so the item left behind is one of the two neighbours. Going from 2 to
// 3 grows item 3 and sets 2 and 4 to scale 1.
void ShopMgr::ShowSkin() {
    ScaleItem(nowSkinIdx, kShownScale);
    for (int side : {nowSkinIdx - 1, nowSkinIdx + 1}) {
        if (side < 0 || side >= ShopServers::Init().SkinCount) continue;
        ScaleItem(side, 1);
        if (Owned(side)) SetItemAnim(side, "deselect");
    }
    // A skin not owned gets no trigger here, so its animation stays in the state it had.
    if (Owned(nowSkinIdx))
        SetItemAnim(nowSkinIdx,
                    nowSkinIdx == PlayerServers::Init().GetNowSkinIdx() ? "equip" : "have");
    ChangeUIState();
    PlayerPVSkin();
}

void ShopMgr::ChangeUIState() {
    twn_scroll.Kill();
    if (UiRect* content = skinsHolder ? skinsHolder->Content() : nullptr) {
        twn_scroll = tweens_.Play(TweenTo(
            AnchoredXOf(*content), -(shopOneUnit * static_cast<float>(nowSkinIdx)), shopAnimDur));
    }

    const PlayerServers& profile = PlayerServers::Init();
    PropState state = PropState::Have;
    // The worn skin is tested first, so it is shown as equipped whatever its stored state. Of the
    // others, those not owned get Buy and the rest keep Have.
    if (nowSkinIdx == profile.GetNowSkinIdx())
        state = PropState::Equied;
    else if (profile.GetPropSkinState(nowSkinIdx) != 1)
        state = PropState::Buy;
    ChangePropState(state);

    const SkinData* skin = ShopServers::Init().GetSkinData(nowSkinIdx);
    if (!skin) return;
    if (txt_price) {
        if (state == PropState::Buy) txt_price->SetText(std::to_string(skin->Price));
        Show(txt_price, state == PropState::Buy);
    }
    // Also clears the refusal that CannotAfford writes into this label, both its text and its
    // colour.
    if (txt_name) {
        txt_name->SetText(skin->Name);
        txt_name->SetColour(Rgba::White());
    }
}

// OnSkinEquiBtnClick switches on nowPropState, so setting it together with the label keeps what
// the button says and what it does in step.
void ShopMgr::ChangePropState(PropState s) {
    nowPropState = s;
    Show(txt_buy, false);
    Show(txt_equi, false);
    Show(txt_hasEquiped, false);
    switch (s) {
        case PropState::Buy:
            if (img_EquiButton) img_EquiButton->SetColour(GameTools::Init().mainColor);
            Show(txt_buy, true);
            break;
        case PropState::Have:
            if (img_EquiButton) img_EquiButton->SetColour(Rgba::White());
            Show(txt_equi, true);
            break;
        case PropState::Equied:
            if (img_EquiButton) img_EquiButton->SetColour(equidColor);
            Show(txt_hasEquiped, true);
            break;
    }
}

void ShopMgr::SetItemAnim(int id, std::string_view s) {
    if (id < 0 || id >= static_cast<int>(skinAnims.size())) return;
    if (Animator* anim = skinAnims[static_cast<size_t>(id)]) anim->SetTrigger(s);
}

// Item's range check covers twn_itemScale too, because both lists grow together.
void ShopMgr::ScaleItem(int id, float scale) {
    SceneObject* item = Item(id);
    if (!item) return;
    TweenHandle& handle = twn_itemScale[static_cast<size_t>(id)];
    handle.Kill();
    handle = tweens_.Play(TweenTo(LocalScaleOf(*item), Vec3{scale, scale, scale}, shopAnimDur));
}

SceneObject* ShopMgr::Item(int id) const {
    if (id < 0 || id >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(id)];
}

// Passes on the shown index without writing the profile: stepping through skins tries them on, and
// Equip is what stores the choice.
void ShopMgr::PlayerPVSkin() {
    if (GameCtrl::Instance) GameCtrl::Instance->PlayerPVSkin(nowSkinIdx);
}

// Call it after the profile's skin has changed, as Equip does: ShowPriceCoin reads the worn skin
// from the profile, not nowSkinIdx.
void ShopMgr::ChangeCoinUI() {
    if (MainUIMgr::Instance) MainUIMgr::Instance->ChangeCoinUI(nowSkinIdx);
    ShowPriceCoin();
}

// The price is paid in the coins of the skin worn.
void ShopMgr::ShowPriceCoin() {
    const SkinData* worn = PlayerServers::Init().GetNowSkin();
    if (!img_coinIco || !worn) return;
    img_coinIco->SetPicture(worn->CoinSpr.path);
    // Follows the change of picture because the size is taken from the picture now set.
    img_coinIco->SetNativeSize();
}

}  // namespace lava::game
