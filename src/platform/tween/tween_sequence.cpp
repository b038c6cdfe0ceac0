/*
 * Items carry an absolute start on the timeline, and Advance walks them in start order, giving
 * each tween the time since its own start. The building calls move end_ and lastAppendedStart_,
 * which decide where the next item goes. Game code run from Advance may add items or end the
 * sequence, so the loop takes care over what it touches after such a call.
 */
#include "platform/tween/tween_sequence.h"

#include <algorithm>

namespace lava {

void SequencePlayback::Place(double start, Tween tween) {
    TweenPlayback playback(std::move(tween));
    // A tween that loops forever makes end_ infinite, so whatever is appended after it never
    // starts.
    end_ = std::max(end_, start + playback.Length());
    if (!items_.empty() && start < items_.back().start) inTimeOrder_ = false;
    Item& item = items_.emplace_back();
    item.start = start;
    item.tween = std::move(playback);
}

void SequencePlayback::Append(Tween tween) {
    // Must be taken before Place, which moves end_ past the new tween.
    lastAppendedStart_ = end_;
    Place(end_, std::move(tween));
}

void SequencePlayback::Join(Tween tween) {
    Place(lastAppendedStart_, std::move(tween));
}

void SequencePlayback::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
}

void SequencePlayback::AppendCallback(std::function<void()> callback) {
    Item& item = items_.emplace_back();
    // No start lies beyond end_, so order is kept. lastAppendedStart_ stays put, and a later Join
    // still pairs with the last appended tween.
    item.start = end_;
    item.isCallback = true;
    item.callback = std::move(callback);
}

void SequencePlayback::AddStartDelay(float seconds) {
    double shift = std::max(0.0f, seconds);
    for (Item& item : items_) item.start += shift;
    end_ += shift;
    lastAppendedStart_ += shift;
}

void SequencePlayback::Clear() {
    items_.clear();
    elapsed_ = end_ = lastAppendedStart_ = 0;
    inTimeOrder_ = true;
}

SequencePlayback::Result SequencePlayback::Advance(double seconds, Random& random,
                                                   const StillPlaying& stillPlaying) {
    elapsed_ += seconds;
    if (!inTimeOrder_) {
        // Stable, so items with equal starts run in the order they were added.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        inTimeOrder_ = true;
    }
    bool allDone = true;
    // By index: a callback may append to this very sequence.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.done) continue;
        if (elapsed_ + kTimeTolerance < item.start) {
            allDone = false;
            break;
        }
        if (item.isCallback) {
            // Marked and moved out before the call: an append inside the callback can reallocate
            // items_ and leave item dangling.
            item.done = true;
            std::function<void()> run = std::move(item.callback);
            if (run) run();
            if (!stillPlaying()) return Result::Killed;
            continue;
        }
        TweenPlayback& tween = item.tween;
        // The tween is dropped without its completion step, but later items keep their starts.
        if (BindingLost(tween.Options().boundTo, tween.Options().killWhen)) {
            item.done = true;
            continue;
        }
        if (!tween.AdvanceTo(elapsed_ - item.start, random).finished) {
            allDone = false;
            continue;
        }
        item.done = true;
        std::function<void()> complete = std::move(tween.Options().onComplete);
        if (complete) {
            complete();
            if (!stillPlaying()) return Result::Killed;
        }
    }
    // A trailing interval has no item of its own, so end_ is checked as well.
    if (allDone && elapsed_ + kTimeTolerance >= end_) return Result::Finished;
    return Result::Playing;
}

}  // namespace lava
