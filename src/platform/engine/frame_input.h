// What reaches the game from outside in one frame: how long the frame lasted, the screen it was
// played on and the events, as the engine hands them on. A recording keeps exactly this and a
// replay gives it back, so a replayed frame plays as the recorded one did.
#pragma once

#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/input_events.h"

namespace lava {

struct FrameInput {
    float seconds = 0;  // real seconds the frame lasted, before any cap or scale
    ScreenSize screen;
    // In arrival order: the backend's, then synthesized ones. A quit request is the engine's own
    // business and never among them.
    std::vector<InputEvent> events;
};

}  // namespace lava
