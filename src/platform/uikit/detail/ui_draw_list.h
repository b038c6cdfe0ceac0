// Internal to the UI: every graphic to draw, in order. Canvases and UI layers each form a group
// sorted by draw order (ties keep hierarchy order); inside a group, graphics come in hierarchy
// order, depth first, parents before children. The last graphic drawn is the topmost for
// pointers. Graphics inside a scroll view's viewport carry the viewport's screen area as a clip.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class Canvas;
class Engine;
class UiGraphic;

struct ScreenClip {
    float left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    bool Contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

struct UiDrawItem {
    UiGraphic* graphic;
    std::optional<ScreenClip> clip;
};

std::vector<UiDrawItem> CollectDrawList(Engine& engine, const std::vector<Canvas*>& canvases);

}  // namespace lava
