// Handles to playing tweens and sequences. A handle is safe to keep after its tween has ended or
// its record has been reused: it then answers "not running" and killing it does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/tween.h"

namespace lava {

class SceneObject;
class Tweens;

class TweenHandle {
  public:
    TweenHandle() = default;

    bool Running() const;
    // Stops it where it is; its completion step does not run.
    void Kill();

  protected:
    friend class Tweens;
    TweenHandle(Tweens* tweens, uint32_t index, uint32_t generation)
        : tweens_(tweens), index_(index), generation_(generation) {}

    Tweens* tweens_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Building a sequence. Every call on a sequence that has ended or been killed does nothing.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;

    SequenceHandle& Append(Tween tween);
    SequenceHandle& Join(Tween tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    // A start delay: an interval inserted before everything already in the sequence.
    SequenceHandle& AddStartDelay(float seconds);
    SequenceHandle& OnComplete(std::function<void()> step);
    // Killed when the object is destroyed, or also when it is hidden.
    SequenceHandle& BindTo(const SceneObject& object, KillWhen killWhen = KillWhen::Destroyed);

  private:
    friend class Tweens;
    template <class Change>
    SequenceHandle& Edit(Change&& change);
    SequenceHandle(Tweens* tweens, uint32_t index, uint32_t generation)
        : TweenHandle(tweens, index, generation) {}
};

}  // namespace lava
