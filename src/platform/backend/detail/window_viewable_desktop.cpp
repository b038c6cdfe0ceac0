// Asks X for the window's map state, through the Xlib that SDL's video driver has loaded: it is
// looked up by name, so that the engine links to no X library of its own.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/backend/detail/window_viewable.h"

namespace lava {

namespace {

// The X window's attributes; false where there is no X to ask.
bool AttributesOf(SDL_Window* window, XWindowAttributes& attributes) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetAttributes = decltype(::XGetWindowAttributes);
    static auto* const getAttributes = [] {
        void* xlib = SDL_LoadObject("libX11.so.6");
        return xlib ? reinterpret_cast<GetAttributes*>(
                          SDL_LoadFunction(xlib, "XGetWindowAttributes"))
                    : nullptr;
    }();
    return getAttributes && getAttributes(info.info.x11.display, info.info.x11.window, &attributes);
}

}  // namespace

bool WindowViewable(SDL_Window* window) {
    XWindowAttributes attributes;
    if (!AttributesOf(window, attributes)) return true;
    return attributes.map_state == IsViewable;
}

bool WindowSizeOnDisplay(SDL_Window* window, int& width, int& height) {
    XWindowAttributes attributes;
    if (!AttributesOf(window, attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

}  // namespace lava
