#include "ui/main_ui_mgr.h"

#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/scene/template.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/button.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "player/button_plus.h"
#include "player/slide_util.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"
#include "ui/shop_mgr.h"

namespace lava::game {

namespace {

constexpr int kHudUnderMenus = -100;
constexpr float kShopHiddenY = -2000;
constexpr float kMusicQuiet = 0.3f;
constexpr float kMusicFull = 0.8f;

template <class T>
T* Find(const SceneObject* parent, std::string_view path) {
    return GameTools::FindComponent<T>(parent, path);
}

void FadeMusic(float level) {
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->BGMFade(level);
}

TweenTarget<float> AlphaOf(UiGraphic& graphic) {
    return MakeTarget<&UiGraphic::Alpha, &UiGraphic::SetAlpha>(graphic);
}

}  // namespace

MainUIMgr* MainUIMgr::Instance = nullptr;

void MainUIMgr::Configure(const Fields& fields) {
    fields.Read("bestScoreMoveDown", bestScoreMoveDown);
    fields.Read("breakRecordMoveUp", breakRecordMoveUp);
}

void MainUIMgr::OnCreate() {
    Instance = this;
    Bind();
}

void MainUIMgr::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    ShopMgr::Reset();
}

void MainUIMgr::Bind() {
    SceneObject* root = &Object();
    ui_playerHud = Find<UiLayer>(root, "PlayerHud");
    SceneObject* hud = &ui_playerHud->Object();
    txt_playerScore = Find<Text>(hud, "txt_score");
    txt_playerComboNum = Find<Text>(hud, "txt_combo");

    SceneObject* front = root->FindChild("Front_UI");
    ingameUI = front->FindChild("GameUI");
    mainMeun = front->FindChild("MainMeun");
    gameOverMeun = front->FindChild("GameOverMeun");
    settingMeun = front->FindChild("Settings");
    pauseMeun = front->FindChild("PauseMeun");
    playerPropUI = front->FindChild("PlayerProps");
    shopMeun = front->FindChild("ShopMeun");

    btn_start = Find<Button>(mainMeun, "btn_start");
    btn_shop = Find<Button>(mainMeun, "btn_shop");
    txt_Home_BestScore = Find<Text>(mainMeun, "txt/txt_BastScore");
    tog_sldCtrl = Find<Toggle>(settingMeun, "togs/tog_sldCtrl");
    tog_btnCtrl = Find<Toggle>(settingMeun, "togs/tog_btnCtrl");
    tog_SFX = Find<Toggle>(settingMeun, "Sound&Music/tog_SFX");
    tog_Music = Find<Toggle>(settingMeun, "Sound&Music/tog_Music");
    btn_overback = Find<Button>(gameOverMeun, "btn_back");
    txt_BestScore = Find<Text>(gameOverMeun, "txt_2/txt_BastScore");
    cavgp_BreakRecord = Find<OpacityGroup>(gameOverMeun, "img_Break");
    cavgp_BestScore = Find<OpacityGroup>(gameOverMeun, "txt_2");
    touchBtns = ingameUI->FindChild("ButtonCtrlArea");
    touchBtn_R = Find<ButtonPlus>(ingameUI, "ButtonCtrlArea/R");
    touchBtn_L = Find<ButtonPlus>(ingameUI, "ButtonCtrlArea/L");
    slideCtrl = Find<SlideUtil>(ingameUI, "SlideCtrlArea");
    btn_pause = Find<Button>(ingameUI, "btn_pause");
    btn_resume = Find<Button>(pauseMeun, "btn_resume");
    btn_resume2 = Find<Button>(pauseMeun, "btn_resume2");
    btn_back = Find<Button>(pauseMeun, "btn_back");
    txt_coin = Find<Text>(playerPropUI, "CoinHolder/txt_coin");
    img_coin = Find<Image>(playerPropUI, "CoinHolder/img_coin");

    introUI = front->FindChild("GameIntro");
    anim_Sldintro = Find<ClipPlayer>(introUI, "Slide");
    SceneObject* slide = &anim_Sldintro->Object();
    sldintroHand = slide->FindChild("hand")->Ref();
    introSldTxtL = Find<Text>(slide, "LeftTxt");
    introSldTxtR = Find<Text>(slide, "RightTxt");
    anim_Tapintro = Find<ClipPlayer>(introUI, "Tap");
    SceneObject* tap = &anim_Tapintro->Object();
    tapintroHand = tap->FindChild("hand")->Ref();
    introTapTxtL = Find<Text>(tap, "LeftTxt");
    introTapTxtR = Find<Text>(tap, "RightTxt");

    btn_closeShop = Find<Button>(shopMeun, "btn_close");
    btn_equiSkin = Find<Button>(shopMeun, "btn_equi");
    btn_lastSkin = Find<Button>(shopMeun, "btn_last");
    btn_nextSkin = Find<Button>(shopMeun, "btn_next");
    sr_skin = Find<ScrollView>(shopMeun, "sv_skin");

    bestScoreStartPos = cavgp_BestScore->Object().LocalPosition();
    breakRecordStartPos = cavgp_BreakRecord->Object().LocalPosition();
}

void MainUIMgr::Wire() {
    btn_start->AddClickListener([this] { GameStart(); });
    btn_shop->AddClickListener([this] { OnOpenShop(); });
    btn_pause->AddClickListener([this] { OnGamePause(); });
    btn_resume->AddClickListener([this] { OnGameResume(); });
    btn_resume2->AddClickListener([this] { OnGameResume(); });
    btn_back->AddClickListener([this] { OnBackHome(); });
    btn_overback->AddClickListener([this] { OnBackHome(); });
    btn_closeShop->AddClickListener([this] { OnCloseShop(); });
    btn_nextSkin->AddClickListener([this] { ShowNextSkin(); });
    btn_lastSkin->AddClickListener([this] { ShowLastSkin(); });
    btn_equiSkin->AddClickListener([this] { OnSkinEqui(); });
    tog_sldCtrl->AddValueChangedListener([this](bool on) { OnSldCtrlSelect(on); });
    tog_btnCtrl->AddValueChangedListener([this](bool on) { OnBtnCtrlSelect(on); });
    tog_SFX->AddValueChangedListener([](bool on) {
        if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveSFX(on);
    });
    tog_Music->AddValueChangedListener([](bool on) {
        if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveMusic(on);
    });
}

void MainUIMgr::OnFirstFrame() {
    Wire();
    ui_playerHud->SetDrawOrder(kHudUnderMenus);

    mainMeun->SetActive(true);
    settingMeun->SetActive(true);
    ui_playerHud->Object().SetActive(false);
    ingameUI->SetActive(false);
    introUI->SetActive(false);
    gameOverMeun->SetActive(false);
    pauseMeun->SetActive(false);
    shopMeun->SetActive(false);
    anim_Sldintro->Object().SetActive(false);
    anim_Tapintro->Object().SetActive(false);

    ShopMgr::Init(sr_skin);

    PlayerServers& profile = PlayerServers::Init();
    if (profile.GetNowCtrlMode() != CtrlMode::Slide)
        tog_btnCtrl->SetIsOn(true);
    else
        tog_sldCtrl->SetIsOn(true);

    if (!profile.HasBestScore()) txt_Home_BestScore->Object().Parent()->SetActive(false);

    uiCoinPos = img_coin->Object().WorldPosition();

    tog_Music->SetIsOn(SFXCtrl::IsOnLevel(profile.GetMandSVolume(0)));
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveMusic(tog_Music->IsOn());
    tog_SFX->SetIsOn(SFXCtrl::IsOnLevel(profile.GetMandSVolume(1)));
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveSFX(tog_SFX->IsOn());
}

void MainUIMgr::GameStart() {
    ui_playerHud->Object().SetActive(true);
    ui_playerHud->SetDrawOrder(kHudUnderMenus);
    Tweens& tweens = GetEngine().GetTweens();
    // The heads-up display lives on real time: a run paused at once still shows it faded.
    tweens.Play(TweenTo(AlphaOf(*txt_playerScore), TXT_SCORE_FADE, 0.2f, {.clock = Clock::Real}));
    tweens.Play(
        TweenTo(AlphaOf(*txt_playerComboNum), TXT_SCORE_FADE, 0.2f, {.clock = Clock::Real}));

    ingameUI->SetActive(true);
    introUI->SetActive(true);
    mainMeun->SetActive(false);
    gameOverMeun->SetActive(false);
    settingMeun->SetActive(false);

    GameCtrl::Instance->GameStart();
    ShowScroe(0);
    ShowCombo(0);
}

void MainUIMgr::OnOpenShop() {
    mainMeun->SetActive(false);
    settingMeun->SetActive(false);
    shopMeun->SetActive(true);
    sqe_buy.Kill();
    DropCoinCopies();
    SlidePanel(*shopMeun, 0, 0.6f, false, twn_shopSlide);
    ShopMgr::Instance->OnShopOpen(nullptr);
    FadeMusic(kMusicQuiet);
}

void MainUIMgr::OnCloseShop() {
    SlidePanel(*shopMeun, kShopHiddenY, 0.5f, true, twn_shopSlide);
    mainMeun->SetActive(true);
    settingMeun->SetActive(true);
    ShopMgr::Instance->OnShopClose();
    FadeMusic(kMusicFull);
}

// Opening starts from below; closing slides away from wherever the panel is. A slide that is
// replaced is killed first, so a close still under way can never hide a panel opened again. A
// panel on its way out takes no presses: they pass to the screen shown beneath it.
void MainUIMgr::SlidePanel(SceneObject& panel, float toY, float seconds, bool hideWhenDone,
                           TweenHandle& handle) {
    handle.Kill();
    OpacityGroup* group = panel.GetComponent<OpacityGroup>();
    if (group) {
        group->interactable = !hideWhenDone;
        group->blocksInput = !hideWhenDone;
    }
    TweenOptions options;
    if (hideWhenDone) {
        options.onComplete = [ref = panel.Ref()] {
            if (SceneObject* p = ref.Get()) p->SetActive(false);
        };
    } else {
        panel.SetLocalPosition({0, kShopHiddenY, 0});
        options.ease = Ease::OutCubic;
    }
    handle = GetEngine().GetTweens().Play(
        TweenTo(LocalPositionOf(panel), Vec3{0, toY, 0}, seconds, std::move(options)));
}

void MainUIMgr::ShowNextSkin() {
    ShopMgr::Instance->ShowNextSkin();
}

void MainUIMgr::ShowLastSkin() {
    ShopMgr::Instance->ShowLastSkin();
}

void MainUIMgr::OnSkinEqui() {
    ShopMgr::Instance->OnSkinEquiBtnClick();
}

void MainUIMgr::OnSldCtrlSelect(bool on) {
    if (!on) return;
    PlayerServers::Init().SetCtrlMode(CtrlMode::Slide);
    GameCtrl::Instance->ChangeCtrlMode();
}

void MainUIMgr::OnBtnCtrlSelect(bool on) {
    if (!on) return;
    PlayerServers::Init().SetCtrlMode(CtrlMode::Button);
    GameCtrl::Instance->ChangeCtrlMode();
}

void MainUIMgr::ChangeCtrl(CtrlMode mode) {
    touchBtns->SetActive(false);
    slideCtrl->Object().SetActive(false);
    if (mode == CtrlMode::Button) touchBtns->SetActive(true);
    if (mode == CtrlMode::Slide) slideCtrl->Object().SetActive(true);
}

void MainUIMgr::OnGamePause() {
    pauseMeun->SetActive(true);
    settingMeun->SetActive(true);
    introUI->SetActive(false);
    ingameUI->SetActive(false);
    GameCtrl::Instance->SetGamePaused(true);
    FadeMusic(kMusicQuiet);
}

void MainUIMgr::OnGameResume() {
    ingameUI->SetActive(true);
    introUI->SetActive(true);
    pauseMeun->SetActive(false);
    settingMeun->SetActive(false);
    GameCtrl& game = *GameCtrl::Instance;
    game.SetGamePaused(false);
    if (game.introStep != 3) {
        ActiveIntro(1);
        game.SetIntroStep(1);
    }
    FadeMusic(kMusicFull);
}

void MainUIMgr::OnBackHome() {
    GameCtrl::Instance->BackHome();
    if (PlayerServers::Init().HasBestScore()) ShowBestScore();
    pauseMeun->SetActive(false);
    introUI->SetActive(false);
    ingameUI->SetActive(false);
    ui_playerHud->Object().SetActive(false);
    gameOverMeun->SetActive(false);
    mainMeun->SetActive(true);
    settingMeun->SetActive(true);
    FadeMusic(kMusicFull);
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->RePlayBGM();
}

}  // namespace lava::game
