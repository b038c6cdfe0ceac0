// What a desktop knows the game's windows by: the class its docks match with the desktop file
// (named the same, with the same StartupWMClass) and the icon they show, the desktop icon painted
// into the content with the other pictures.
#pragma once

namespace lava {

class Engine;

inline constexpr const char* kAppId = "io.lavaleap.LavaLeap";

// Gives the engine's window the game's icon; a window that cannot show one, or content without
// it, keeps SDL's.
void ShowAppIcon(Engine& engine);

}  // namespace lava
