// Makes the game's components known to an engine before its scene loads, and forgets the
// game's plain singletons so that every engine (every test) starts from a fresh game.
#pragma once

#include "platform/core/engine.h"

namespace lava::game {

void RegisterGame(Engine& engine);

}  // namespace lava::game
