/*
 * Backs the fuzz targets with a fatal invariant check and one lazily built engine.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "session/register_game.h"

namespace lava::fuzz {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    // Raises SIGABRT, on which fuzz_driver.cpp writes out the failing input.
    std::abort();
}

Engine& GameEngine() {
    static const std::unique_ptr<Engine> engine = [] {
        // Comes first, so building the engine does not echo its log either.
        Log::SetEchoToStderr(false);
        auto made = std::make_unique<Engine>(EngineConfig{});
        session::RegisterGame(*made);
        return made;
    }();
    return *engine;
}

}  // namespace lava::fuzz
