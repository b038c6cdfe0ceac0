// The tutorial hints of the screen manager: the hand and text of the current control mode, shown
// on the left first and mirrored to the right for the second step.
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
            if (step == kSecondHint) {
                SceneObject* hand = tapintroHand.Get();
                Vec3 p = hand->LocalPosition();
                hand->SetLocalPosition({-p.x, p.y, p.z});
                chosen = introTapTxtR.Get();
            } else {
                chosen = introTapTxtL.Get();
            }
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
                hint->Object().SetLocalScale(mirrored);
                sldintroHand.Get()->SetLocalScale(mirrored);
                introSldTxtR->Object().SetLocalScale(mirrored);
                chosen = introSldTxtR.Get();
            } else {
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
