#include "platform/anim/clip_player.h"

#include "platform/anim/anim_clip.h"
#include "platform/core/frame_time.h"
#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
constexpr int kAnimationStepOrder = 900;
}  // namespace

ClipPlayer::ClipPlayer() : Component(kAnimationStepOrder) {}

void ClipPlayer::AddClip(std::shared_ptr<const AnimClip> clip) {
    if (!clip) return;
    // The list may be a template's, shared with every copy: the new clip goes in a list of its own.
    auto more = std::make_shared<ClipList>(Clips());
    more->push_back(std::move(clip));
    clips_ = std::move(more);
}

const ClipPlayer::ClipList& ClipPlayer::Clips() const {
    static const ClipList none;
    return clips_ ? *clips_ : none;
}

const AnimClip* ClipPlayer::DefaultClip() const {
    const ClipList& clips = Clips();
    for (const auto& c : clips)
        if (c->name == defaultName_) return c.get();
    return clips.empty() ? nullptr : clips.front().get();
}

void ClipPlayer::Start(std::shared_ptr<const AnimClip> clip) {
    current_ = std::move(clip);
    time_ = 0;
    playing_ = true;
    // The first values show at once, not a frame later.
    current_->Apply(Object(), 0, cursor_);
}

void ClipPlayer::Play() {
    for (const auto& c : Clips()) {
        if (c.get() == DefaultClip()) {
            Start(c);
            return;
        }
    }
}

bool ClipPlayer::Play(std::string_view name) {
    for (const auto& c : Clips()) {
        if (c->name == name) {
            Start(c);
            return true;
        }
    }
    Log::Error("clip player on " + Object().Name() + " has no clip " + std::string(name));
    return false;
}

// What an entry makes of a fresh player.
struct ClipPlayer::Entry {
    bool clean = true;  // read without a report
    std::shared_ptr<const ClipList> clips;
    std::string defaultName;
    bool playOnEnable = false;
    bool realTime = false;
};

std::shared_ptr<ClipPlayer::Entry> ClipPlayer::ReadEntry(const Fields& fields) const {
    const size_t errors = Log::ErrorCount();
    auto entry = std::make_shared<Entry>();
    // Every copy of a template plays the clips parsed from it once: a spawn parses nothing.
    entry->clips = fields.Shared<ClipList>("clips", [&](const nlohmann::json& list) {
        auto parsed = std::make_shared<ClipList>();
        const std::string where = "clip player on " + Object().Name();
        if (!list.is_array()) {
            Log::Error(where + ": clips must be a list");
            return parsed;
        }
        Resources& resources = *fields.GetServices().resources;
        for (const auto& c : list)
            if (auto clip = ClipFromContent(c, resources, "clip", where))
                parsed->push_back(std::move(clip));
        return parsed;
    });
    entry->defaultName = defaultName_;
    entry->playOnEnable = playOnEnable;
    entry->realTime = realTime;
    fields.Read("defaultClip", entry->defaultName);
    fields.Read("playOnEnable", entry->playOnEnable);
    fields.Read("realTime", entry->realTime);
    entry->clean = Log::ErrorCount() == errors;
    return entry;
}

void ClipPlayer::Configure(const Fields& fields) {
    // Every copy of a template is a fresh player reading the same entry: the first copy reads it
    // for them all.
    const std::shared_ptr<const Entry> entry =
        fields.SharedEntryReportingEachCopy<Entry>([&] { return ReadEntry(fields); });
    // A copy plays the template's own list of clips, unless clips were added to it before.
    if (entry->clips && !clips_)
        clips_ = entry->clips;
    else if (entry->clips)
        for (const auto& clip : *entry->clips) AddClip(clip);
    defaultName_ = entry->defaultName;
    playOnEnable = entry->playOnEnable;
    realTime = entry->realTime;
}

void ClipPlayer::OnEnabled() {
    if (playOnEnable) Play();
}

void ClipPlayer::OnFrame() {
    // Most players on a floor have played their clip to its end and wait for the next.
    if (!playing_) return;
    const FrameTime& t = *GetServices().time;
    Advance(realTime ? t.realDeltaTime : t.deltaTime);
}

void ClipPlayer::Advance(float seconds) {
    if (!playing_ || !current_) return;
    time_ += seconds;
    current_->Apply(Object(), current_->ClipTime(time_, cursor_), cursor_);
    if (current_->Finished(time_)) playing_ = false;
}

}  // namespace lava
