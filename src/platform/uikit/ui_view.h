// Where the UI meets the game world: the main view, whose mapping between world points and screen
// pixels canvases place themselves on. A UI object's world position is therefore a point of the
// game world that the main camera shows at that object's pixel.
#pragma once

#include "platform/render/view_mapping.h"

namespace lava {

struct Services;

// The main camera's view this frame; without a main camera, a view from (0, 0, -10) showing 5
// world units above and below the screen's middle.
ViewMapping MainView(const Services& services);

}  // namespace lava
