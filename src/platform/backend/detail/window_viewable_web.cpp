// In the browser the page's own visibility decides what runs.
#include "platform/backend/detail/window_viewable.h"

namespace lava {

bool WindowViewable(SDL_Window*) {
    return true;
}

bool WindowSizeOnDisplay(SDL_Window*, int&, int&) {
    return false;
}

}  // namespace lava
