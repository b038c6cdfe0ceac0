// Engine-internal: whether the display server shows the window at all. SDL reports a window
// minimised, or unmapped by itself, but not one whose holder is unmapped (another workspace), nor
// one unmapped by another program under a window manager that then hands it back to the root,
// which SDL reads as the window moving between parents.
#pragma once

struct SDL_Window;

namespace lava {

// True unless the display server says the window cannot be seen; true where it cannot be asked
// (another video driver, the browser).
bool WindowViewable(SDL_Window* window);

// The window's size as the display server has it, in points. SDL notes a fullscreen window as
// the size of the display as soon as it asks for it, but without a window manager that grants it
// (none at all, or one like twm) the window keeps its old size. False where it cannot be asked.
bool WindowSizeOnDisplay(SDL_Window* window, int& width, int& height);

}  // namespace lava
