// The one mapping between world points and screen pixels: what an orthographic view looking
// along +z shows on a screen of a given size. The camera's world pass draws through it, and the
// UI places its canvases on the main view's (ui_view.h).
#pragma once

#include "platform/backend/backend.h"
#include "platform/core/math.h"

namespace lava {

struct ViewMapping {
    Vec3 position{0, 0, -10};  // the viewer; its x and y are the world point at the screen's middle
    float halfHeight = 5;      // world units from the middle to the top edge
    ScreenSize screen{1, 1};   // pixels

    float PixelsPerUnit() const { return float(screen.height) / (2.0f * halfHeight); }
    float WorldPerPixel() const { return 1.0f / PixelsPerUnit(); }
    float HalfWidth() const { return halfHeight * float(screen.width) / float(screen.height); }
    // Pixels from the top left, y down; depth plays no part.
    Vec2 WorldToScreen(Vec3 world) const;
    // The world point shown at a pixel, on the plane z = worldZ.
    Vec3 ScreenToWorld(Vec2 pixels, float worldZ = 0) const;
};

}  // namespace lava
