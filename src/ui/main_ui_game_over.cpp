// The game-over screen of the screen manager: the run's score in front of everything, the best
// score sliding in with what else the run reached, a badge after a record, and the way home once
// the show is over.
#include <string>

#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "gameplay/run_watch.h"
#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/button.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui_text.h"
#include "support/sfx_ctrl.h"
#include "ui/daily_button.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

// Above the menus for the game-over screen only; StartRun puts the layer back to -100, beneath
// them.
constexpr int kHudOverMenus = 50;
constexpr float kBadgeStartScale = 1.3f;

TweenTarget<float> AlphaOf(OpacityGroup& group) {
    return MakeTarget<&OpacityGroup::Alpha, &OpacityGroup::SetAlpha>(group);
}

TextTarget TextOf(Text& text) {
    return MakeTextTarget<[](Text& t, std::string_view s) { t.SetText(std::string(s)); }>(text);
}

}  // namespace

// Sets the screen's starting state, then hands the animated part to BuildGameOverTimeline. The
// heads-up display stays active because the run's score belongs to it.
void MainUIMgr::OnGameOver() {
    ui_playerHud->SetDrawOrder(kHudOverMenus);
    gameOverMeun->SetActive(true);
    settingMeun->SetActive(true);
    Tweens& tweens = GetEngine().GetTweens();
    // StartRun dimmed the score to TXT_SCORE_FADE for play; here it returns to full alpha in half
    // a second.
    tweens.Play(
        TweenTo(MakeTarget<&UiGraphic::Alpha, &UiGraphic::SetAlpha>(*txt_playerScore), 1.0f, 0.5f));

    txt_playerComboNum->Object().SetActive(false);
    cavgp_BreakRecord->Object().SetActive(false);
    // Hidden until the sequence completes. PressConfirm skips a hidden button, so the confirm key
    // cannot leave the screen early either.
    btn_overback->Object().SetActive(false);
    introUI->SetActive(false);
    ingameUI->SetActive(false);
    mainMeun->SetActive(false);

    // Must exist before BuildGameOverTimeline, which only appends to it.
    seq_gameWin = tweens.NewSequence();
    txt_BestScore->SetText(std::to_string(PlayerServers::Init().GetBestScore()));
    // The watch closes the run on its next look; until then it answers for this frame too.
    const RunWatch* watch = WatchOf(GetScene());
    const RunSummary run = watch ? watch->SoFar() : RunSummary{};
    txt_overFloors->SetText(std::to_string(run.floors));
    txt_overCombo->SetText(std::to_string(run.bestCombo));
    txt_overCoins->SetText(std::to_string(run.coins));
    // Displaced from its rest position, which Bind saved, so that the timeline can slide it back
    // there.
    cavgp_BestScore->Object().SetLocalPosition(bestScoreStartPos + Vec3{0, bestScoreMoveDown, 0});
    BuildGameOverTimeline();
    seq_gameWin.OnComplete([this] { btn_overback->Object().SetActive(true); });

    if (SFXCtrl* sound = SFXCtrl::Instance) sound->BGMFade(0);
    dailyButton->ShowRunOver();
}

// Appends the score's slide and fade, 0.3 seconds together, and after a record the badge's part
// too. Expects a fresh seq_gameWin and the texts already filled in.
void MainUIMgr::BuildGameOverTimeline() {
    SceneObject& bestBlock = cavgp_BestScore->Object();
    seq_gameWin.AddStartDelay(0.3f);
    seq_gameWin.Append(TweenTo(LocalPositionOf(bestBlock), bestScoreStartPos, 0.3f))
        .Join(TweenTo(AlphaOf(*cavgp_BestScore), 1.0f, 0.3f));
    // Without a record the sequence ends here and the badge stays hidden, as OnGameOver left it.
    if (!GameCtrl::Instance->hasBreakRecord) return;

    SceneObject& badge = cavgp_BreakRecord->Object();
    badge.SetActive(true);
    badge.SetLocalPosition(breakRecordStartPos - Vec3{0, breakRecordMoveUp, 0});
    badge.SetLocalScale(Vec3{1, 1, 1} * kBadgeStartScale);
    cavgp_BestScore->SetAlpha(0);
    cavgp_BreakRecord->SetAlpha(0);

    // The label already holds this number; the tween writes it out again, with random digits where
    // it is not yet revealed.
    seq_gameWin.Append(TweenText(TextOf(*txt_BestScore),
                                 std::to_string(PlayerServers::Init().GetBestScore()), 0.4f,
                                 Unrevealed::RandomDigits));
    seq_gameWin.AddStartDelay(0.5f);
    const TweenOptions expo{.ease = Ease::InOutExpo};
    // The three tweens share one second and one ease, so the badge fades in, shrinks from 1.3 to 1
    // and reaches its place at the same moment.
    seq_gameWin.Append(TweenTo(AlphaOf(*cavgp_BreakRecord), 1.0f, 1, expo))
        .Join(TweenTo(LocalScaleOf(badge), Vec3{1, 1, 1}, 1, expo))
        .Join(TweenTo(LocalPositionOf(badge), breakRecordStartPos, 1, expo));
}

}  // namespace lava::game
