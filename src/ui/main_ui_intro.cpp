// The tutorial hints of the screen manager: the hand and text of the current control mode, shown
// on the left first and mirrored to the right for the second step. Each step sets its own layout
// from the one the scene made, so a first hint shown again after a second one (a new run, a
// resume) is on the left again, and a second hint shown twice stays on the right.
#include "data/player_servers.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/scene.h"
#include "platform/uikit/ui_text.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

constexpr int kHideHints = -10;
constexpr int kSecondHint = 2;

void Hide(const Ref<ClipPlayer>& hint) {
    if (ClipPlayer* clip = hint.Get()) clip->Object().SetActive(false);
}

void SetScale(SceneObject* object, Vec3 scale) {
    if (object) object->SetLocalScale(scale);
}

}  // namespace

void MainUIMgr::ActiveIntro(int step) {
    if (step == kHideHints) {
        Hide(anim_Sldintro);
        Hide(anim_Tapintro);
        return;
    }
    ClipPlayer* hint = nullptr;
    Text* chosen = nullptr;
    switch (PlayerServers::Init().GetNowCtrlMode()) {
        case CtrlMode::Button: {
            // A mode changed on the pause screen must not leave the old mode's hint up.
            Hide(anim_Sldintro);
            hint = anim_Tapintro.Get();
            if (!hint) return;
            introTapTxtL->Object().SetActive(false);
            introTapTxtR->Object().SetActive(false);
            if (SceneObject* hand = tapintroHand.Get()) {
                const Vec3 home = introHome.tapHandPosition;
                hand->SetLocalPosition(step == kSecondHint ? Vec3{-home.x, home.y, home.z} : home);
            }
            chosen = step == kSecondHint ? introTapTxtR.Get() : introTapTxtL.Get();
            break;
        }
        case CtrlMode::Slide: {
            Hide(anim_Tapintro);
            hint = anim_Sldintro.Get();
            if (!hint) return;
            introSldTxtL->Object().SetActive(false);
            introSldTxtR->Object().SetActive(false);
            if (step == kSecondHint) {
                // Mirrored twice, the hand picture and the text read the right way round.
                const Vec3 mirrored{-1, 1, 1};
                SetScale(&hint->Object(), mirrored);
                SetScale(sldintroHand.Get(), mirrored);
                SetScale(&introSldTxtR->Object(), mirrored);
                chosen = introSldTxtR.Get();
            } else {
                SetScale(&hint->Object(), introHome.slideScale);
                SetScale(sldintroHand.Get(), introHome.slideHandScale);
                SetScale(&introSldTxtR->Object(), introHome.slideRightTxtScale);
                chosen = introSldTxtL.Get();
            }
            break;
        }
        default:
            return;
    }
    chosen->Object().SetActive(true);
    hint->Object().SetActive(true);
    hint->Play();
}

void MainUIMgr::DesIntro() {
    const Ref<ClipPlayer>* hint = nullptr;
    switch (PlayerServers::Init().GetNowCtrlMode()) {
        case CtrlMode::Button:
            hint = &anim_Tapintro;
            break;
        case CtrlMode::Slide:
            hint = &anim_Sldintro;
            break;
        default:
            return;
    }
    if (ClipPlayer* clip = hint->Get()) GetScene().Destroy(&clip->Object());
}

}  // namespace lava::game
