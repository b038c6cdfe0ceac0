// Internal to the tween engine: one pooled slot, holding a standalone tween or a sequence.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/object_ref.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_playback.h"
#include "platform/tween/tween_sequence.h"
#include "platform/tween/tweens.h"

namespace lava {

struct Tweens::Record {
    // Bumped when the record stops playing, which turns every handle to it stale.
    uint32_t generation = 1;
    bool playing = false;
    bool isSequence = false;
    Clock clock = Clock::Game;
    ObjectRef boundTo;
    KillWhen killWhen = KillWhen::Destroyed;
    std::function<void()> onComplete;
    TweenPlayback tween;
    SequencePlayback sequence;
};

}  // namespace lava
