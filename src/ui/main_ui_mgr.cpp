/*
 * Runs the menus around a run: home, shop, settings, pause and the way back home. OnCreate finds
 * the widgets, and OnFirstFrame later attaches the listeners, shows the home screen, restores the
 * saved choices and may start a run at once. From then on a press leads to a handler that switches
 * panels on and off, tells GameCtrl or ShopMgr, and fades the music to suit the new screen. The
 * widget pointers and saved rest positions set by Bind are shared with the game-over, heads-up
 * display and hint functions, so Bind has to run before any of them.
 */
#include "ui/main_ui_mgr.h"

#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/arrival_guard.h"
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
#include "ui/daily_button.h"
#include "ui/ghost_switch.h"
#include "ui/key_pad_input.h"
#include "ui/runs_table_screen.h"
#include "ui/settings_screen.h"
#include "ui/shop_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

// Beneath the menus during play; OnGameOver raises the layer to 50 so that the score shows in
// front.
constexpr int kHudUnderMenus = -100;
// Where the shop's slide in begins and its slide out ends, as a local y.
constexpr float kShopHiddenY = -2000;
constexpr float kMusicQuiet = 0.3f;
constexpr float kMusicFull = 0.8f;

// Does nothing when there is no sound controller, so callers need no check of their own.
void FadeMusic(float level) {
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->BGMFade(level);
}

TweenTarget<float> AlphaOf(UiGraphic& graphic) {
    return MakeTarget<&UiGraphic::Alpha, &UiGraphic::SetAlpha>(graphic);
}

}  // namespace

MainUIMgr* MainUIMgr::Instance = nullptr;

// Both distances are used by the game-over screen: how far from their rest positions the best
// score and the record badge start.
void MainUIMgr::Configure(const Fields& fields) {
    fields.Read("bestScoreMoveDown", bestScoreMoveDown);
    fields.Read("breakRecordMoveUp", breakRecordMoveUp);
}

// Only finds widgets and adds the key input. Listeners and starting states wait for OnFirstFrame.
void MainUIMgr::OnCreate() {
    Instance = this;
    Bind();
    Object().AddComponent<KeyPadInput>();
}

void MainUIMgr::OnDestroyed() {
    // Cleared only if it still points here, so that destroying an old manager cannot wipe out a
    // newer one that has taken its place.
    if (Instance == this) Instance = nullptr;
    ShopMgr::Reset();
}

// A widget the scene lacks is logged and replaced by a stand-in that nobody sees or presses: it
// lies two levels under a holder that is never shown (so showing its parent shows nothing
// either), and the screens use it as they would the real one. A damaged scene part costs its
// widgets, never a crash; the program refuses to play with any missing (see Missing).
SceneObject* MainUIMgr::Need(SceneObject* parent, std::string_view path) {
    if (SceneObject* found = GameTools::FindComponent(parent, path)) return found;
    return StandIn(parent, path);
}

template <class T>
T* MainUIMgr::Need(SceneObject* parent, std::string_view path) {
    if (T* found = GameTools::FindComponent<T>(parent, path)) return found;
    return StandIn(parent, path)->AddComponent<T>();
}

// The other screen files ask for these too; an optimised build inlines the ones used here and
// would leave them without a definition.
template Text* MainUIMgr::Need<Text>(SceneObject*, std::string_view);
template Toggle* MainUIMgr::Need<Toggle>(SceneObject*, std::string_view);
template Button* MainUIMgr::Need<Button>(SceneObject*, std::string_view);

// Records the lost path in missing and builds holder, wrapper and widget. For
// txt_2/stats/floors/value under GameOverMeun it logs GameOverMeun/txt_2/stats/floors/value and
// names the new object value.
SceneObject* MainUIMgr::StandIn(SceneObject* parent, std::string_view path) {
    std::string where = (parent ? parent->Name() : std::string("?")) + "/" + std::string(path);
    Log::Error("The screens lack " + where + "; a hidden stand-in takes its place");
    missing.push_back(std::move(where));
    SceneObject* holder = standIns.Get();
    if (!holder) {
        holder = GetScene().CreateObject("MissingWidgets", &Object());
        holder->SetActive(false);
        standIns = holder->Ref();
    }
    SceneObject* wrapper = GetScene().CreateObject("StandIn", holder);
    // Only the part after the last slash becomes the name; a path without a slash is used whole.
    const size_t slash = path.rfind('/');
    return GetScene().CreateObject(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), wrapper);
}

// Goes from parents to children, since each search starts at an object found earlier: front before
// its panels, a panel before its buttons. The results can be used without null checks because Need
// always returns something.
void MainUIMgr::Bind() {
    SceneObject* root = &Object();
    ui_playerHud = Need<UiLayer>(root, "PlayerHud");
    SceneObject* hud = &ui_playerHud->Object();
    txt_playerScore = Need<Text>(hud, "txt_score");
    txt_playerComboNum = Need<Text>(hud, "txt_combo");

    SceneObject* front = Need(root, "Front_UI");
    ingameUI = Need(front, "GameUI");
    mainMeun = Need(front, "MainMeun");
    gameOverMeun = Need(front, "GameOverMeun");
    settingMeun = Need(front, "Settings");
    pauseMeun = Need(front, "PauseMeun");
    playerPropUI = Need(front, "PlayerProps");
    shopMeun = Need(front, "ShopMeun");
    quitAsk = Need(front, "QuitAsk");
    helpUI = Need(front, "Help");
    txt_helpLines = Need<Text>(helpUI, "panel/lines");
    settingsScreen = Need<SettingsScreen>(front, "SettingsScreen");

    btn_start = Need<Button>(mainMeun, "btn_start");
    btn_shop = Need<Button>(mainMeun, "btn_shop");
    btn_homeSettings = Need<Button>(mainMeun, "btn_settings");
    txt_Home_BestScore = Need<Text>(mainMeun, "txt/txt_BastScore");
    tog_sldCtrl = Need<Toggle>(settingMeun, "togs/tog_sldCtrl");
    tog_btnCtrl = Need<Toggle>(settingMeun, "togs/tog_btnCtrl");
    tog_SFX = Need<Toggle>(settingMeun, "Sound&Music/tog_SFX");
    tog_Music = Need<Toggle>(settingMeun, "Sound&Music/tog_Music");
    btn_overback = Need<Button>(gameOverMeun, "btn_back");
    txt_BestScore = Need<Text>(gameOverMeun, "txt_2/txt_BastScore");
    cavgp_BreakRecord = Need<OpacityGroup>(gameOverMeun, "img_Break");
    cavgp_BestScore = Need<OpacityGroup>(gameOverMeun, "txt_2");
    txt_overFloors = Need<Text>(gameOverMeun, "txt_2/stats/floors/value");
    txt_overCombo = Need<Text>(gameOverMeun, "txt_2/stats/combo/value");
    txt_overCoins = Need<Text>(gameOverMeun, "txt_2/stats/coins/value");
    touchBtns = Need(ingameUI, "ButtonCtrlArea");
    touchBtn_R = Need<ButtonPlus>(ingameUI, "ButtonCtrlArea/R");
    touchBtn_L = Need<ButtonPlus>(ingameUI, "ButtonCtrlArea/L");
    slideCtrl = Need<SlideUtil>(ingameUI, "SlideCtrlArea");
    btn_pause = Need<Button>(ingameUI, "btn_pause");
    btn_resume = Need<Button>(pauseMeun, "btn_resume");
    btn_resume2 = Need<Button>(pauseMeun, "btn_resume2");
    btn_back = Need<Button>(pauseMeun, "btn_back");
    btn_pauseSettings = Need<Button>(pauseMeun, "btn_settings");
    txt_coin = Need<Text>(playerPropUI, "CoinHolder/txt_coin");
    img_coin = Need<Image>(playerPropUI, "CoinHolder/img_coin");

    introUI = Need(front, "GameIntro");
    anim_Sldintro = Need<ClipPlayer>(introUI, "Slide");
    // The hint's hand and texts are looked up below the clip's own object, so the clip has to be
    // bound first.
    SceneObject* slide = &anim_Sldintro->Object();
    sldintroHand = Need(slide, "hand")->Ref();
    introSldTxtL = Need<Text>(slide, "LeftTxt");
    introSldTxtR = Need<Text>(slide, "RightTxt");
    anim_Tapintro = Need<ClipPlayer>(introUI, "Tap");
    SceneObject* tap = &anim_Tapintro->Object();
    tapintroHand = Need(tap, "hand")->Ref();
    introTapTxtL = Need<Text>(tap, "LeftTxt");
    introTapTxtR = Need<Text>(tap, "RightTxt");
    // The layout as the scene made it, saved before ActiveIntro moves or mirrors anything. Read
    // later, it could hold a mirrored state, and the first hint would no longer return to the
    // left.
    introHome = {tapintroHand.Get()->LocalPosition(), slide->LocalScale(),
                 sldintroHand.Get()->LocalScale(), introSldTxtR->Object().LocalScale()};

    btn_closeShop = Need<Button>(shopMeun, "btn_close");
    btn_equiSkin = Need<Button>(shopMeun, "btn_equi");
    btn_lastSkin = Need<Button>(shopMeun, "btn_last");
    btn_nextSkin = Need<Button>(shopMeun, "btn_next");
    sr_skin = Need<ScrollView>(shopMeun, "sv_skin");

    BindDailyGhostAndTable(*front);
    GuardCardsShownDuringPlay();
    // Rest positions, taken before OnGameOver displaces both blocks; its tweens end exactly here.
    bestScoreStartPos = cavgp_BestScore->Object().LocalPosition();
    breakRecordStartPos = cavgp_BreakRecord->Object().LocalPosition();
}

// The screens the game adds to these: the daily challenge, the ghost's switch and the table of
// the best runs. Each binds its widgets here, so a missing one is reported with the rest.
void MainUIMgr::BindDailyGhostAndTable(SceneObject& front) {
    Button* daily = Need<Button>(mainMeun, "btn_daily");
    // The same object as the line above, asked for a second component: the plain button takes the
    // press and DailyButton holds the behaviour.
    dailyButton = Need<DailyButton>(mainMeun, "btn_daily");
    dailyButton->Bind(*this, *daily, *gameOverMeun);
    ghostSwitch = Need<GhostSwitch>(pauseMeun, "ghost");
    ghostSwitch->Bind(*this);
    runsTable = Need<RunsTableScreen>(&front, "TableMeun");
    runsTable->Bind(*this, *mainMeun, *settingMeun);
}

// These appear in the middle of a run, where the player's finger is busy with the jump buttons:
// the game-over card, the pause screen, the settings panel shown with both, and the help.
void MainUIMgr::GuardCardsShownDuringPlay() {
    // The check keeps a guard the scene may already carry from being doubled.
    for (SceneObject* card : {gameOverMeun, pauseMeun, settingMeun, helpUI})
        if (!card->GetComponent<ArrivalGuard>()) card->AddComponent<ArrivalGuard>();
}

// Called once, from OnFirstFrame. The listeners are added, not replaced, so a second call would
// make each press act twice.
void MainUIMgr::Wire() {
    btn_start->AddClickListener([this] { GameStart(); });
    btn_shop->AddClickListener([this] { OnOpenShop(); });
    btn_homeSettings->AddClickListener([this] { OnOpenSettings(); });
    btn_pauseSettings->AddClickListener([this] { OnOpenSettings(); });
    btn_pause->AddClickListener([this] { OnGamePause(); });
    btn_resume->AddClickListener([this] { OnGameResume(); });
    btn_resume2->AddClickListener([this] { OnGameResume(); });
    btn_back->AddClickListener([this] { OnBackHome(); });
    btn_overback->AddClickListener([this] { OnBackHome(); });
    btn_closeShop->AddClickListener([this] { OnCloseShop(); });
    btn_nextSkin->AddClickListener([this] { ShowNextSkin(); });
    btn_lastSkin->AddClickListener([this] { ShowLastSkin(); });
    btn_equiSkin->AddClickListener([this] { OnSkinEqui(); });
    // A toggle reports being switched off as well as on; the two control handlers ignore the off
    // report.
    tog_sldCtrl->AddValueChangedListener([this](bool on) { OnSldCtrlSelect(on); });
    tog_btnCtrl->AddValueChangedListener([this](bool on) { OnBtnCtrlSelect(on); });
    tog_SFX->AddValueChangedListener([](bool on) {
        if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveSFX(on);
    });
    tog_Music->AddValueChangedListener([](bool on) {
        if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveMusic(on);
    });
    dailyButton->Wire();
    runsTable->Wire();
    ghostSwitch->Wire();
}

// The order matters: panels are hidden before ApplyLanguage, which would redraw a help screen
// still showing, and the shop is set up before anyone can open it. A run asked for in advance
// starts last, when everything it touches is ready.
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
    quitAsk->SetActive(false);
    helpUI->SetActive(false);
    settingsScreen->Object().SetActive(false);
    ApplyLanguage();
    anim_Sldintro->Object().SetActive(false);
    anim_Tapintro->Object().SetActive(false);

    // OnOpenShop and the skin buttons use ShopMgr::Instance without a check, so this has to come
    // before the first press.
    ShopMgr::Init(GetEngine().GetScene(), GetEngine().GetTweens(), sr_skin);

    PlayerServers& profile = PlayerServers::Init();
    // Any mode other than Slide selects the button toggle.
    if (profile.GetNowCtrlMode() != CtrlMode::Slide)
        tog_btnCtrl->SetIsOn(true);
    else
        tog_sldCtrl->SetIsOn(true);

    // Hides the whole line, caption included, until ShowBestScore brings it back.
    if (!profile.HasBestScore()) txt_Home_BestScore->Object().Parent()->SetActive(false);

    uiCoinPos = img_coin->Object().WorldPosition();

    // Volume 0 is the music and volume 1 the sound effects. Each setting is also passed on
    // directly, so the sound matches the profile whether or not setting the toggle called its
    // listener.
    tog_Music->SetIsOn(SFXCtrl::IsOnLevel(profile.GetMandSVolume(0)));
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveMusic(tog_Music->IsOn());
    tog_SFX->SetIsOn(SFXCtrl::IsOnLevel(profile.GetMandSVolume(1)));
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->ActiveSFX(tog_SFX->IsOn());
    runsTable->Prepare();
    ghostSwitch->Prepare();
    dailyButton->Prepare();
    // The run this world was made for starts as its home screen first shows.
    if (startsRun) StartRun(*startsRun);
}

// When onRunAsked is set, it decides how the run starts and nothing changes here; otherwise the
// run starts in this scene. False means an ordinary run, not the daily one.
void MainUIMgr::GameStart() {
    if (onRunAsked)
        onRunAsked(false);
    else
        StartRun(false);
}

// Turns the screens from menu to play, then starts the game. Also called by OnFirstFrame when
// startsRun holds a value, which then says whether the run is daily.
void MainUIMgr::StartRun(bool daily) {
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

    // Set before GameStart, so the game already knows which kind of run it is starting.
    GameCtrl::Instance->dailyRun = daily;
    GameCtrl::Instance->GameStart();
    ShowScroe(0);
    // Zero shrinks and hides a combo label left over from the run before.
    ShowCombo(0);
}

// The panel is made active first and then slides up to y 0 in 0.6 seconds.
void MainUIMgr::OnOpenShop() {
    mainMeun->SetActive(false);
    settingMeun->SetActive(false);
    shopMeun->SetActive(true);
    SlidePanel(*shopMeun, 0, 0.6f, false, twn_shopSlide);
    ShopMgr::Instance->OnShopOpen(nullptr);
    FadeMusic(kMusicQuiet);
}

// The home screen shows at once while the shop is still sliding down for half a second. The panel
// itself is switched off only when that slide ends.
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
    // A panel without an opacity group still slides; it just keeps taking presses on its way out.
    if (group) {
        group->interactable = !hideWhenDone;
        group->blocksInput = !hideWhenDone;
    }
    TweenOptions options;
    if (hideWhenDone) {
        // Hiding the shop stops a coin flight where it is; its coins go with it.
        options.onComplete = [this, ref = panel.Ref()] {
            // The panel may be gone by the time the slide ends, so it is looked up again through
            // its reference.
            if (SceneObject* p = ref.Get()) p->SetActive(false);
            sqe_buy.Kill();
            DropCoinCopies();
        };
    } else {
        // An opening panel starts from the bottom even if a close was cut off halfway.
        panel.SetLocalPosition({0, kShopHiddenY, 0});
        options.ease = Ease::OutCubic;
    }
    handle = GetEngine().GetTweens().Play(
        TweenTo(LocalPositionOf(panel), Vec3{0, toY, 0}, seconds, std::move(options)));
}

void MainUIMgr::OnOpenSettings() {
    settingsScreen->Open();
}

// Translates the labels under this object. The daily button's best and an open help screen are
// rebuilt afterwards, so that the general pass cannot overwrite them.
void MainUIMgr::ApplyLanguage() {
    TranslateLabels(Object());
    // Labels that hold a number besides their words are written afresh.
    dailyButton->ShowBest();
    if (HelpShown()) ShowHelp();
}

// Works the level out from what is showing instead of from the last press: 0.3 for the shop or the
// pause screen, silence for game over, 0.8 otherwise. The shop is asked through IsOpen because its
// panel stays active while it slides away.
void MainUIMgr::FadeMusicToScreen() {
    const ShopMgr* shop = ShopMgr::Instance;
    if ((shop && shop->IsOpen()) || pauseMeun->ActiveSelf())
        FadeMusic(kMusicQuiet);
    else if (gameOverMeun->ActiveSelf())
        FadeMusic(0);
    else
        FadeMusic(kMusicFull);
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
    // Choosing one mode may switch the other toggle off; only the one switched on may write the
    // mode.
    if (!on) return;
    // Saved first, because ChangeCtrlMode is given no mode and a reader of the profile must find
    // the new one.
    PlayerServers::Init().SetCtrlMode(CtrlMode::Slide);
    GameCtrl::Instance->ChangeCtrlMode();
}

void MainUIMgr::OnBtnCtrlSelect(bool on) {
    if (!on) return;
    PlayerServers::Init().SetCtrlMode(CtrlMode::Button);
    GameCtrl::Instance->ChangeCtrlMode();
}

// Hides both control areas and then shows the one that fits, so two can never be up together. A
// mode that is neither Button nor Slide leaves both hidden.
void MainUIMgr::ChangeCtrl(CtrlMode mode) {
    touchBtns->SetActive(false);
    slideCtrl->Object().SetActive(false);
    if (mode == CtrlMode::Button) touchBtns->SetActive(true);
    if (mode == CtrlMode::Slide) slideCtrl->Object().SetActive(true);
}

// Reached from the pause button, from a key through PressPause, and from PauseOnFocusLoss. Hiding
// ingameUI also hides the pause button, so a key pressed next finds the resume button instead.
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
    // At any step but 3 the hints start over from the first: a run paused during the second hint
    // resumes with the left one. The parent introUI was shown above, so the clip plays in view.
    if (game.introStep != 3) {
        ActiveIntro(1);
        game.SetIntroStep(1);
    }
    FadeMusic(kMusicFull);
}

// Serves both the pause screen and the game-over screen, so it hides the panels of both, whichever
// was showing.
void MainUIMgr::OnBackHome() {
    GameCtrl::Instance->BackHome();
    // A profile still without a best score keeps that line hidden.
    if (PlayerServers::Init().HasBestScore()) ShowBestScore();
    dailyButton->ShowBest();
    pauseMeun->SetActive(false);
    introUI->SetActive(false);
    ingameUI->SetActive(false);
    ui_playerHud->Object().SetActive(false);
    gameOverMeun->SetActive(false);
    mainMeun->SetActive(true);
    settingMeun->SetActive(true);
    FadeMusic(kMusicFull);
    // After a finished run the music was faded to silence, so it is both raised to full level and
    // played again.
    if (SFXCtrl* sound = SFXCtrl::Instance) sound->RePlayBGM();
}

}  // namespace lava::game
