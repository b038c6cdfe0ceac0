// The hub of screens: the home menu, the run's controls and heads-up display, the pause and
// settings panels, the game-over screen and the tutorial hints. One component on the UI root,
// reached by everyone through Instance. Widgets are bound by path at creation; the buttons and
// toggles are wired before the first frame. The daily button, the ghost's switch and the table of
// the best runs are components of their own, bound and wired from here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class Button;
struct InputEvent;
class ClipPlayer;
class Image;
class OpacityGroup;
class ScrollView;
class Text;
class Toggle;
class UiLayer;
}  // namespace lava

namespace lava::game {

class ButtonPlus;
class DailyButton;
class GhostSwitch;
class RunsTableScreen;
class SettingsScreen;
class SlideUtil;
enum class CtrlMode : int;

class MainUIMgr : public Component {
  public:
    static MainUIMgr* Instance;
    // The score and combo texts stay half see-through during a run, so the climb shows through.
    static constexpr float TXT_SCORE_FADE = 0.5f;

    // Fields: "bestScoreMoveDown", "breakRecordMoveUp".
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Screens.
    void GameStart();
    void OnOpenShop();
    void OnCloseShop();
    void ShowNextSkin();
    void ShowLastSkin();
    void OnSkinEqui();
    void OnSldCtrlSelect(bool on);
    void OnBtnCtrlSelect(bool on);
    void ChangeCtrl(CtrlMode mode);
    void OnGamePause();
    void OnGameResume();
    void OnBackHome();
    // Fades the music to the level of the screen showing now.
    void FadeMusicToScreen();

    // Heads-up display.
    void ShowScroe(int num);
    void ShowCombo(int num);
    void ShowCoinCount();
    void ChangeCoinUI(int i);
    void ShowBestScore();
    void OnBuyCoinFly(int num, Vec3 pos, std::function<void()> cbk);

    // Game over.
    void OnGameOver();

    // Tutorial hints.
    void ActiveIntro(int step);
    void DesIntro();

    // Leaves home for a run; a daily one is seeded by its button first.
    void StartRun(bool daily);
    DailyButton& Daily() const { return *dailyButton; }
    RunsTableScreen& RunsTable() const { return *runsTable; }
    // A run asked for (start or daily pressed), a daily one when true: the session answers with
    // a fresh world that starts it. Without it the run starts in this world.
    std::function<void(bool daily)> onRunAsked;
    // Set before the first frame: the home screen's first frame starts a run (a daily one when
    // true) at once, on the random generator as it stands.
    std::optional<bool> startsRun;

    // The settings screen, over the home or pause screen.
    void OnOpenSettings();
    // Puts every label into the language of the settings.
    void ApplyLanguage();
    // F1: the controls as they are mapped now. Shown during a run, it pauses the run first.
    void ShowHelp();
    void HideHelp();
    bool HelpShown() const;
    SettingsScreen* Settings() const { return settingsScreen; }

    // Leaving the game from home: Escape there asks first, so a stray press loses nothing.
    void AskToQuit();
    bool QuitAsked() const;

    // What keys and pads do on the screens (main_ui_keys.cpp), for the input home. The quit
    // question and the help, while shown, answer a key or a pad's button and say they took it.
    bool AnswerQuitQuestion(const InputEvent& event);
    bool AnswerHelp(const InputEvent& event);
    // Pause, resume, or close the shop or the table, whichever is shown; false for none.
    bool PressPause();
    // Pause as PressPause, or at home ask whether to quit.
    void PressEscape();
    void PressConfirm();
    // The shop's previous (negative) or next skin, when the shop shows.
    void StepSkin(int direction);
    void PauseOnFocusLoss();

    // The coin icon's world position, taken before the first frame: where picked coins fly.
    Vec3 uiCoinPos;
    ButtonPlus* touchBtn_R = nullptr;
    ButtonPlus* touchBtn_L = nullptr;
    SlideUtil* slideCtrl = nullptr;

    float bestScoreMoveDown = 20;
    float breakRecordMoveUp = 100;

    // The "parent/path" of every widget the scene lacked at creation, in lookup order.
    const std::vector<std::string>& Missing() const { return missing; }
    // A widget by path, or a hidden stand-in logged as missing. The screens held here bind theirs
    // through it too.
    SceneObject* Need(SceneObject* parent, std::string_view path);
    template <class T>
    T* Need(SceneObject* parent, std::string_view path);

  private:
    void Bind();
    SceneObject* StandIn(SceneObject* parent, std::string_view path);
    void Wire();
    void BindDailyGhostAndTable(SceneObject& front);
    void GuardCardsShownDuringPlay();
    void BuildGameOverTimeline();
    void DropCoinCopies();
    void SlidePanel(SceneObject& panel, float toY, float seconds, bool hideWhenDone,
                    TweenHandle& handle);

    UiLayer* ui_playerHud = nullptr;
    Text* txt_playerScore = nullptr;
    Text* txt_playerComboNum = nullptr;
    TweenHandle twn_combo;
    SceneObject* mainMeun = nullptr;
    SceneObject* ingameUI = nullptr;
    SceneObject* gameOverMeun = nullptr;
    SceneObject* settingMeun = nullptr;
    SceneObject* shopMeun = nullptr;
    SceneObject* pauseMeun = nullptr;
    SceneObject* quitAsk = nullptr;
    SceneObject* helpUI = nullptr;
    Text* txt_helpLines = nullptr;
    SettingsScreen* settingsScreen = nullptr;
    Button* btn_homeSettings = nullptr;
    Button* btn_pauseSettings = nullptr;
    SceneObject* introUI = nullptr;
    SceneObject* playerPropUI = nullptr;
    Text* txt_BestScore = nullptr;
    Text* txt_Home_BestScore = nullptr;
    OpacityGroup* cavgp_BreakRecord = nullptr;
    OpacityGroup* cavgp_BestScore = nullptr;
    Button* btn_start = nullptr;
    Button* btn_shop = nullptr;
    Toggle* tog_sldCtrl = nullptr;
    Toggle* tog_btnCtrl = nullptr;
    Toggle* tog_SFX = nullptr;
    Toggle* tog_Music = nullptr;
    Button* btn_pause = nullptr;
    Button* btn_overback = nullptr;
    Button* btn_resume = nullptr;
    Button* btn_resume2 = nullptr;
    Button* btn_back = nullptr;
    // The hints go for good once their mode's tutorial ends, so they are held by handle.
    Ref<ClipPlayer> anim_Sldintro;
    ObjectRef sldintroHand;
    Ref<ClipPlayer> anim_Tapintro;
    ObjectRef tapintroHand;
    Ref<Text> introTapTxtL;
    Ref<Text> introTapTxtR;
    Ref<Text> introSldTxtL;
    Ref<Text> introSldTxtR;
    // The hints' layout as the scene made it: the first step puts it back, the second mirrors it.
    struct IntroLayout {
        Vec3 tapHandPosition;
        Vec3 slideScale;
        Vec3 slideHandScale;
        Vec3 slideRightTxtScale;
    } introHome;
    Text* txt_coin = nullptr;
    Image* img_coin = nullptr;
    Button* btn_equiSkin = nullptr;
    Button* btn_closeShop = nullptr;
    Button* btn_lastSkin = nullptr;
    Button* btn_nextSkin = nullptr;
    ScrollView* sr_skin = nullptr;
    Vec3 bestScoreStartPos;
    Vec3 breakRecordStartPos;
    SequenceHandle seq_gameWin;
    SceneObject* touchBtns = nullptr;
    std::vector<ObjectRef> imgTrans;
    SequenceHandle sqe_buy;
    // The shop screen's own slide, killed when it slides again so a late close never hides it.
    TweenHandle twn_shopSlide;
    // The run's floors, best combo and coins on the game-over card.
    Text* txt_overFloors = nullptr;
    Text* txt_overCombo = nullptr;
    Text* txt_overCoins = nullptr;
    DailyButton* dailyButton = nullptr;
    GhostSwitch* ghostSwitch = nullptr;
    RunsTableScreen* runsTable = nullptr;
    std::vector<std::string> missing;
    ObjectRef standIns;
};

}  // namespace lava::game
