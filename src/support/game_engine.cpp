/*
 * Holds a non-owning pointer to the engine bound last, which must outlive its use here; asking for
 * it while none is bound logs an error and aborts.
 */
#include "support/game_engine.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace lava::game {
namespace {
Engine* boundEngine = nullptr;
}

void BindGameEngine(Engine& engine) {
    boundEngine = &engine;
}

Engine& GameEngine() {
    if (!boundEngine) {
        Log::Error("The game was used before RegisterGame bound an engine");
        std::abort();
    }
    return *boundEngine;
}

bool HasGameEngine() {
    return boundEngine != nullptr;
}

}  // namespace lava::game
