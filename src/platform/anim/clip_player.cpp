#include "platform/anim/clip_player.h"

#include "platform/anim/anim_clip.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
constexpr int kAnimationStepOrder = 900;
using ClipList = std::vector<std::shared_ptr<const AnimClip>>;
}  // namespace

ClipPlayer::ClipPlayer() : Component(kAnimationStepOrder) {}

void ClipPlayer::AddClip(std::shared_ptr<const AnimClip> clip) {
    if (clip) clips_.push_back(std::move(clip));
}

const AnimClip* ClipPlayer::DefaultClip() const {
    for (const auto& c : clips_)
        if (c->name == defaultName_) return c.get();
    return clips_.empty() ? nullptr : clips_.front().get();
}

void ClipPlayer::Start(std::shared_ptr<const AnimClip> clip) {
    current_ = std::move(clip);
    time_ = 0;
    playing_ = true;
    // The first values show at once, not a frame later.
    current_->Apply(Object(), 0, cursor_);
}

void ClipPlayer::Play() {
    for (const auto& c : clips_) {
        if (c.get() == DefaultClip()) {
            Start(c);
            return;
        }
    }
}

bool ClipPlayer::Play(std::string_view name) {
    for (const auto& c : clips_) {
        if (c->name == name) {
            Start(c);
            return true;
        }
    }
    Log::Error("clip player on " + Object().Name() + " has no clip " + std::string(name));
    return false;
}

void ClipPlayer::Configure(const Fields& fields) {
    // Every copy of a template plays the clips parsed from it once: a spawn parses nothing.
    auto clips = fields.Shared<ClipList>("clips", [&](const nlohmann::json& list) {
        auto parsed = std::make_shared<ClipList>();
        const std::string where = "clip player on " + Object().Name();
        if (!list.is_array()) {
            Log::Error(where + ": clips must be a list");
            return parsed;
        }
        Resources& resources = fields.GetEngine().GetResources();
        for (const auto& c : list) parsed->push_back(ClipFromContent(c, resources, "clip", where));
        return parsed;
    });
    if (clips) {
        clips_.reserve(clips_.size() + clips->size());
        for (const auto& clip : *clips) AddClip(clip);
    }
    fields.Read("defaultClip", defaultName_);
    fields.Read("playOnEnable", playOnEnable);
    fields.Read("realTime", realTime);
}

void ClipPlayer::OnEnabled() {
    if (playOnEnable) Play();
}

void ClipPlayer::OnFrame() {
    const FrameTime& t = GetEngine().GetTime();
    Advance(realTime ? t.realDeltaTime : t.deltaTime);
}

void ClipPlayer::Advance(float seconds) {
    if (!playing_ || !current_) return;
    time_ += seconds;
    current_->Apply(Object(), current_->ClipTime(time_, cursor_), cursor_);
    if (current_->Finished(time_)) playing_ = false;
}

}  // namespace lava
