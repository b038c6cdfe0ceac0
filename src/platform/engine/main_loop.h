// Who runs the frames. On the desktop the program loops until it is done. In the browser the page
// must get control back between frames, so its animation frames call in instead; a headless
// engine there runs as many frames as fit in one animation frame, as a headless desktop run goes
// as fast as it can.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/engine.h"

namespace lava {

// Runs frames as Engine::Run does, until a stop is asked for or `maxFrames` have run (0: no
// limit), then calls `done` with the number of frames run. On the desktop this returns after
// `done`. In the browser it returns at once and the frames follow: the engine, and whatever
// `done` uses, must be owned by `done` or live for good, not by the caller's stack.
void RunMainLoop(Engine& engine, uint64_t maxFrames, std::function<void(uint64_t frames)> done);

}  // namespace lava
