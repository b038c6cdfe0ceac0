#include "ui/msg_pop.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/tween/tweens.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui_rect.h"
#include "platform/uikit/ui_text.h"

namespace lava::game {

MsgPop* MsgPop::instans = nullptr;
Scene* MsgPop::scene = nullptr;
Resources* MsgPop::resources = nullptr;

namespace {

// The gap between a pop-up and the one it stands above, in canvas units.
constexpr float kStackGap = 20;

TweenTarget<float> AlphaOf(OpacityGroup& group) {
    return MakeTarget<&OpacityGroup::Alpha, &OpacityGroup::SetAlpha>(group);
}

}  // namespace

MsgPop* MsgPop::Show(const std::string& text, float waitF) {
    Log::Info(text);
    if (!scene || !resources) {
        Log::Error("No message pop-up before a game session has started");
        return nullptr;
    }
    auto tmpl = resources->Load<ObjectTemplate>(kTemplate);
    SceneObject* canvas = scene->Find("Canvas");
    if (!tmpl || !canvas) {
        Log::Error("No message pop-up without \"" + std::string(kTemplate) + "\" and a \"Canvas\"");
        return nullptr;
    }
    // Counted before the clone joins them: the pop-ups still showing, which it stands above.
    int showing = 0;
    for (SceneObject* child : canvas->Children()) {
        if (child->GetComponent<MsgPop>() && !child->IsDestroying()) ++showing;
    }
    SceneObject* clone = scene->Instantiate(tmpl.get(), canvas);
    MsgPop* pop = clone ? clone->GetComponent<MsgPop>() : nullptr;
    if (!pop) {
        Log::Error(std::string(kTemplate) + " carries no MsgPop");
        if (clone) scene->Destroy(clone);
        return nullptr;
    }
    UiRect& rect = RectOf(*clone);
    rect.SetAnchoredPosition(rect.AnchoredPosition() +
                             Vec2{0, float(showing) * (rect.Size().y + kStackGap)});
    pop->popWait = std::max(waitF, 0.0f);
    if (pop->popText) pop->popText->SetText(text);
    instans = pop;
    return pop;
}

void MsgPop::Reset(Scene& given, Resources& from) {
    instans = nullptr;
    scene = &given;
    resources = &from;
}

void MsgPop::Configure(const Fields& fields) {
    fields.Read("popWait", popWait);
}

// Looked up here, not before the first frame: Show sets the text right after the clone is made.
void MsgPop::OnCreate() {
    popText = Object().GetComponentInChildren<Text>(true);
}

// Menus may stop the game's clock; a message runs on real time.
void MsgPop::OnFirstFrame() {
    Tweens& tweens = GetEngine().GetTweens();
    if (OpacityGroup* group = Object().GetComponent<OpacityGroup>()) {
        group->SetAlpha(0);
        const ObjectRef self = Object().Ref();
        tweens.Play(
            TweenTo(AlphaOf(*group), 1, kFadeSeconds, {.clock = Clock::Real, .boundTo = self}));
        tweens.Play(TweenTo(AlphaOf(*group), 0, kFadeSeconds,
                            {.delay = popWait, .clock = Clock::Real, .boundTo = self}));
    }
    tweens.DelayedCall(popWait + kGoneAfterWait,
                       [self = Object().Ref()] {
                           if (SceneObject* o = self.Get()) o->GetScene().Destroy(o);
                       },
                       {.clock = Clock::Real});
}

void MsgPop::OnDestroyed() {
    if (instans == this) instans = nullptr;
}

}  // namespace lava::game
