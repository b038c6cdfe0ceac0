// Makes the game's components known to an engine before its scene loads, and hands each of the
// game's plain singletons the engine service or store it works with, forgetting whatever it held,
// so that every session (every test) starts from a fresh game.
#pragma once

namespace lava {
class Engine;
}

namespace lava::session {

void RegisterGame(Engine& engine);

// After the engine's world is rebuilt: the singletons that work with the scene, its pools and
// its screens forget the world that has gone and take the new one. The profile, the settings and
// the daily session stay.
void ResetWorldSingletons(Engine& engine);

}  // namespace lava::session
