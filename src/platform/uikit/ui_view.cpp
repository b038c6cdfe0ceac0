#include "platform/uikit/ui_view.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace lava {

float ViewMapping::WorldPerPixel() const {
    return 2.0f * halfHeight / float(std::max(screen.height, 1));
}

Vec2 ViewMapping::WorldToScreen(Vec3 world) const {
    float perPixel = WorldPerPixel();
    return {float(screen.width) * 0.5f + (world.x - cameraPosition.x) / perPixel,
            float(screen.height) * 0.5f - (world.y - cameraPosition.y) / perPixel};
}

Vec3 ViewMapping::ScreenToWorld(Vec2 pixel, float worldZ) const {
    float perPixel = WorldPerPixel();
    return {cameraPosition.x + (pixel.x - float(screen.width) * 0.5f) * perPixel,
            cameraPosition.y - (pixel.y - float(screen.height) * 0.5f) * perPixel, worldZ};
}

// Until the scene has a camera of its own, the UI sees a fixed view: a camera at (0, 0, -10)
// showing 5 world units above and below the screen's centre. This is the one place to point at the
// main camera once it exists.
ViewMapping MainView(Engine& engine) {
    ViewMapping view;
    view.screen = engine.GetScreenSize();
    return view;
}

}  // namespace lava
