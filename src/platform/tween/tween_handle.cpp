/*
 * Handles hold no record pointer, only an index and a generation, and look the record up again on
 * every call. Running and Kill use Find, while the building calls go through Edit and
 * FindSequence. When the lookup fails the call has no effect, so stale and default handles need no
 * check by the caller.
 */
#include "platform/tween/tween_handle.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/detail/tween_record.h"

namespace lava {

bool TweenHandle::Running() const {
    if (!tweens_) return false;
    Tweens::Record* record = tweens_->Find(index_, generation_);
    // A bound tween whose object just went is as good as killed, even before the next Update.
    return record && !BindingLost(record->boundTo, record->killWhen);
}

void TweenHandle::Kill() {
    if (!tweens_) return;
    if (Tweens::Record* record = tweens_->Find(index_, generation_)) tweens_->Retire(*record);
}

// Runs change at once, which is why the callers' lambdas may capture their arguments by reference.
// If no sequence is found, change is skipped and the argument dropped, but the handle still comes
// back so a chain of calls carries on. The template body is visible only here, so its callers
// belong in this file.
template <class Change>
SequenceHandle& SequenceHandle::Edit(Change&& change) {
    if (tweens_)
        if (Tweens::Record* record = tweens_->FindSequence(index_, generation_)) change(*record);
    return *this;
}

SequenceHandle& SequenceHandle::Append(Tween tween) {
    return Edit([&](Tweens::Record& r) { r.sequence.Append(std::move(tween)); });
}

SequenceHandle& SequenceHandle::Join(Tween tween) {
    return Edit([&](Tweens::Record& r) { r.sequence.Join(std::move(tween)); });
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    return Edit([&](Tweens::Record& r) { r.sequence.AppendInterval(seconds); });
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    return Edit([&](Tweens::Record& r) { r.sequence.AppendCallback(std::move(callback)); });
}

SequenceHandle& SequenceHandle::AddStartDelay(float seconds) {
    return Edit([&](Tweens::Record& r) { r.sequence.AddStartDelay(seconds); });
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> step) {
    return Edit([&](Tweens::Record& r) { r.onComplete = std::move(step); });
}

SequenceHandle& SequenceHandle::BindTo(const SceneObject& object, KillWhen killWhen) {
    return Edit([&](Tweens::Record& r) {
        r.boundTo = object.Ref();
        r.killWhen = killWhen;
    });
}

}  // namespace lava
