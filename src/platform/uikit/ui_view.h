// Where the UI meets the game world: the main view's mapping between world points and screen
// pixels. Canvases place themselves through it, so a UI object's world position is a point of the
// game world that the main view shows at that object's pixel.
#pragma once

#include "platform/backend/backend.h"
#include "platform/core/math.h"

namespace lava {

class Engine;

// An orthographic view looking along +z, world y up, screen y down.
struct ViewMapping {
    Vec3 cameraPosition{0, 0, -10};
    float halfHeight = 5;  // world units from the screen's centre to its top edge
    ScreenSize screen{540, 960};

    float WorldPerPixel() const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The world point shown at a pixel, on the plane z = worldZ.
    Vec3 ScreenToWorld(Vec2 pixel, float worldZ) const;
};

// The main view as the UI sees it this frame.
ViewMapping MainView(Engine& engine);

}  // namespace lava
