/*
 * Runs tweens, sequences and delayed calls from a pool of reusable records, each named by an index
 * and a generation. Play, NewSequence and DelayedCall take a record through Acquire; Update
 * advances the playing ones in start order, then Recycle empties those that ended. Ending has two
 * stages: Retire makes handles stale at once, while the storage is released only after the
 * update's loop.
 */
#include "platform/tween/tweens.h"

#include "platform/core/random.h"
#include "platform/scene/services.h"
#include "platform/tween/detail/tween_record.h"

namespace lava {

Tweens::Tweens(const Services& services) : services_(services) {}
Tweens::~Tweens() = default;

uint32_t Tweens::Acquire() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    Record& record = *records_[index];
    // The generation is left as it is, since Retire already moved it past the handles of the last
    // use. Callbacks and timelines need no reset either: Recycle emptied them.
    record.playing = true;
    record.isSequence = false;
    record.clock = Clock::Game;
    record.boundTo = {};
    record.killWhen = KillWhen::Destroyed;
    playing_.push_back(index);
    return index;
}

TweenHandle Tweens::Play(Tween tween) {
    uint32_t index = Acquire();
    Record& record = *records_[index];
    // The options are read out before the tween is moved into its playback below.
    record.clock = tween.options.clock;
    record.boundTo = tween.options.boundTo;
    record.killWhen = tween.options.killWhen;
    record.onComplete = std::move(tween.options.onComplete);
    record.tween = TweenPlayback(std::move(tween));
    return TweenHandle(this, index, record.generation);
}

SequenceHandle Tweens::NewSequence() {
    uint32_t index = Acquire();
    Record& record = *records_[index];
    record.isSequence = true;
    return SequenceHandle(this, index, record.generation);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> action,
                                DelayedCallOptions options) {
    // The wait is a tween's duration and each repetition one loop: 0.2 s with 10 repeats acts at
    // 0.2, 0.4 and so on to 2.0 s.
    TweenOptions timing{.ease = Ease::Linear, .loops = options.repeats, .clock = options.clock};
    return Play({CallMotion{std::move(action)}, seconds, std::move(timing)});
}

Tweens::Record* Tweens::Find(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& record = *records_[index];
    return record.playing && record.generation == generation ? &record : nullptr;
}

Tweens::Record* Tweens::FindSequence(uint32_t index, uint32_t generation) {
    Record* record = Find(index, generation);
    return record && record->isSequence ? record : nullptr;
}

void Tweens::Retire(Record& record) {
    // Storage is kept until Recycle: the record's own action may be the code killing it.
    record.playing = false;
    // This also turns a running StillPlaying check false, which stops the loop that called the
    // killing code.
    ++record.generation;
}

void Tweens::Finish(Record& record) {
    // Moved out and retired first, so the step sees its own tween as ended and may start others.
    std::function<void()> step = std::move(record.onComplete);
    Retire(record);
    if (step) step();
}

namespace {

float StepOf(Clock clock, const ClockSteps& steps) {
    switch (clock) {
        case Clock::Unscaled:
            return steps.unscaled;
        case Clock::Real:
            return steps.real;
        case Clock::Game:
            break;
    }
    return steps.game;
}

}  // namespace

void Tweens::Update(const ClockSteps& steps) {
    // By index: steps run here may start new tweens, which play from this very update.
    for (size_t i = 0; i < playing_.size(); ++i) {
        Record& record = *records_[playing_[i]];
        if (record.playing) Advance(record, steps);
    }
    Recycle();
}

void Tweens::Advance(Record& record, const ClockSteps& steps) {
    // Checked before the clock, so a lost binding ends the record even while paused, without its
    // completion step.
    if (BindingLost(record.boundTo, record.killWhen)) {
        Retire(record);
        return;
    }
    // A stopped clock: not even a tween made meanwhile takes its first value, so a pause
    // resumes with exactly what stood when it began.
    const double seconds = StepOf(record.clock, steps);
    if (seconds <= 0) return;
    Random& random = *services_.random;
    StillPlaying stillPlaying{&record.generation, record.generation};
    if (record.isSequence) {
        if (record.sequence.Advance(seconds, random, stillPlaying) ==
            SequencePlayback::Result::Finished)
            Finish(record);
        return;
    }
    TweenPlayback::Step step = record.tween.Advance(seconds, random);
    if (auto* call = std::get_if<CallMotion>(&record.tween.GetMotion())) {
        // One long frame can end several loops: a 0.5 s first step over a 0.2 s loop acts twice. A
        // kill from inside the action skips the remaining calls and the completion step.
        for (int64_t i = 0; i < step.loopsEnded; ++i) {
            if (call->action) call->action();
            if (!stillPlaying()) return;
        }
    }
    if (step.finished) Finish(record);
}

void Tweens::Recycle() {
    // Compacts in place, keeping start order: {4, 7, 2} with 7 ended becomes {4, 2}, and 7 goes to
    // free_.
    size_t kept = 0;
    for (uint32_t index : playing_) {
        Record& record = *records_[index];
        if (record.playing) {
            playing_[kept++] = index;
            continue;
        }
        record.onComplete = nullptr;
        record.tween = TweenPlayback();
        record.sequence.Clear();
        record.boundTo = {};
        free_.push_back(index);
    }
    playing_.resize(kept);
}

}  // namespace lava
