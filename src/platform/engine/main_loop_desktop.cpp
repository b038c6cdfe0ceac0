/*
 * Blocks in Engine::Run until it stops, then calls `done` before returning.
 */
#include "platform/engine/main_loop.h"

namespace lava {

void RunMainLoop(Engine& engine, uint64_t maxFrames, std::function<void(uint64_t frames)> done) {
    done(engine.Run(maxFrames));
}

}  // namespace lava
