/*
 * Converts between world points and pixels with two formulas that undo each other in x and y.
 */
#include "platform/render/view_mapping.h"

namespace lava {

Vec2 ViewMapping::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit();
    // At 10 pixels per unit on a 200 by 100 screen, one unit up from the middle is y = 40.
    return {float(screen.width) * 0.5f + (world.x - position.x) * ppu,
            float(screen.height) * 0.5f - (world.y - position.y) * ppu};
}

Vec3 ViewMapping::ScreenToWorld(Vec2 pixels, float worldZ) const {
    float ppu = PixelsPerUnit();
    return {position.x + (pixels.x - float(screen.width) * 0.5f) / ppu,
            position.y - (pixels.y - float(screen.height) * 0.5f) / ppu, worldZ};
}

}  // namespace lava
