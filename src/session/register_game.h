// Makes the game's components known to an engine before its scene loads, and hands each of the
// game's plain singletons the engine service or store it works with, forgetting whatever it held,
// so that every session (every test) starts from a fresh game.
#pragma once

namespace lava {
class Engine;
}

namespace lava::session {

void RegisterGame(Engine& engine);

}  // namespace lava::session
