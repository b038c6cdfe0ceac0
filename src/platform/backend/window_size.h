// How big a window the game opens: portrait, and wholly on the screen, title bar included.
// `usable` is the display's area less its panels and docks, in the window system's points.
#pragma once

#include "platform/backend/backend.h"

namespace lava {

// The size the game is drawn for, kept when the display's size cannot be known.
inline constexpr ScreenSize kDesignWindowSize{540, 960};

// The largest 9:16 window that fits the usable area with room left for the window's frame.
ScreenSize DefaultWindowSize(ScreenSize usable);
// An asked-for size, scaled down with its shape kept when it would not fit in the same room.
ScreenSize FitWindowSize(ScreenSize asked, ScreenSize usable);

}  // namespace lava
