#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/anim_clip.h"
#include "platform/core/frame_time.h"
#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
// After the game's own frame steps (which fire triggers), before the drawables'.
constexpr int kAnimationStepOrder = 900;
}  // namespace

Animator::Animator() : Component(kAnimationStepOrder) {}

// Overrides are dropped along with the old state, so a caller that wants both must set the machine
// first.
void Animator::SetMachine(std::shared_ptr<const AnimMachine> machine) {
    machine_ = std::move(machine);
    overrides_.reset();
    triggers_.clear();
    flags_.clear();
    time_ = 0;
    state_ = machine_ && !machine_->states.empty() ? machine_->startState : -1;
    if (machine_) flags_ = machine_->flags;
}

void Animator::SetOverrides(std::shared_ptr<const AnimOverrides> overrides) {
    if (overrides && !overrides->machine.empty() &&
        (!machine_ || machine_->path != overrides->machine)) {
        SetMachine(GetServices().resources->Load<AnimMachine>(overrides->machine));
    }
    overrides_ = std::move(overrides);
}

bool Animator::Known(std::string_view name, bool flag) const {
    if (!machine_) return false;
    bool known = flag ? machine_->flags.contains(name) : machine_->HasTrigger(name);
    // The insert succeeds only the first time a name is seen, which limits the log to one line per
    // name, even for calls made every frame.
    if (!known && complained_.insert(std::string(name)).second)
        Log::Error("animator on " + Object().Name() + ": " + machine_->path + " has no " +
                   (flag ? "flag " : "trigger ") + std::string(name));
    return known;
}

void Animator::SetTrigger(std::string_view name) {
    if (Known(name, false) && !Triggered(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

void Animator::SetFlag(std::string_view name, bool value) {
    if (!Known(name, true)) return;
    // The find cannot miss: flags_ starts as a copy of the machine's flags, and Known has just
    // confirmed the name.
    flags_.find(name)->second = value;
}

bool Animator::Flag(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

const std::string& Animator::StateName() const {
    static const std::string none;
    return state_ >= 0 ? machine_->states[size_t(state_)].name : none;
}

const AnimClip* Animator::CurrentClip() const {
    if (state_ < 0) return nullptr;
    const std::string& name = machine_->states[size_t(state_)].clip;
    // Only names in the set are swapped; the others fall through to the machine's clips.
    if (overrides_)
        if (auto it = overrides_->clips.find(name); it != overrides_->clips.end())
            return it->second.get();
    auto it = machine_->clips.find(name);
    return it != machine_->clips.end() ? it->second.get() : nullptr;
}

bool Animator::Triggered(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::Holds(const AnimTransition& t, float clipLength) const {
    if (t.exitTime) {
        float played = clipLength > 0 ? time_ / clipLength : 1.0f;
        if (played < *t.exitTime) return false;
    }
    for (const AnimCondition& c : t.when) {
        switch (c.kind) {
            case AnimCondition::Kind::Trigger:
                if (!Triggered(c.name)) return false;
                break;
            case AnimCondition::Kind::FlagTrue:
                if (!Flag(c.name)) return false;
                break;
            case AnimCondition::Kind::FlagFalse:
                if (Flag(c.name)) return false;
                break;
        }
    }
    return true;
}

void Animator::Configure(const Fields& fields) {
    std::string path;
    fields.Read("machine", path);
    Resources& resources = *fields.GetServices().resources;
    if (!path.empty()) SetMachine(resources.Load<AnimMachine>(path));
    std::string overrides;
    fields.Read("overrides", overrides);
    if (!overrides.empty()) SetOverrides(resources.Load<AnimOverrides>(overrides));
    fields.Read("speed", speed);
    fields.Read("realTime", realTime);
}

void Animator::OnFrame() {
    const FrameTime& t = *GetServices().time;
    Advance(realTime ? t.realDeltaTime : t.deltaTime);
}

void Animator::Advance(float seconds) {
    if (state_ < 0) return;
    const AnimState& state = machine_->states[size_t(state_)];
    time_ += seconds * speed * state.speed;
    const AnimClip* clip = CurrentClip();
    float length = clip ? clip->length : 0;
    const AnimTransition* fired = nullptr;
    for (const AnimTransition& t : machine_->fromAny) {
        if (t.to != state_ && Holds(t, length)) {
            fired = &t;
            break;
        }
    }
    if (!fired) {
        for (const AnimTransition& t : state.transitions) {
            if (Holds(t, length)) {
                fired = &t;
                break;
            }
        }
    }
    if (fired) {
        state_ = fired->to;
        time_ = 0;
        clip = CurrentClip();
    }
    triggers_.clear();
    if (clip) clip->Apply(Object(), clip->ClipTime(time_, cursor_), cursor_);
}

}  // namespace lava
