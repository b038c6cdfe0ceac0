// The engine the game runs on, for the plain singletons that are no scene component and so have
// no object to ask. RegisterGame binds it before a scene loads; a test's fresh engine rebinds it.
#pragma once

#include "platform/core/engine.h"

namespace lava::game {

void BindGameEngine(Engine& engine);
// The engine bound last. Calling it before any engine was bound is a programming fault.
Engine& GameEngine();
bool HasGameEngine();

}  // namespace lava::game
