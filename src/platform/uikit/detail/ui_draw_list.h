// Internal to the UI: every graphic to draw, in order. Canvases and UI layers each form a group
// sorted by draw order (ties keep hierarchy order); inside a group, graphics come in hierarchy
// order, depth first, parents before children. The last graphic drawn is the topmost for
// pointers. Graphics inside a scroll view's viewport carry the viewport's screen area as a clip.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/view_mapping.h"

namespace lava {

class Canvas;
struct Services;
class SceneObject;
class UiGraphic;
class UiRect;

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

// Collects the list afresh each time, into storage it keeps: the UI's pass asks every frame, and
// every pointer the UI routes asks again.
class UiDrawList {
  public:
    const std::vector<UiDrawItem>& Collect(const Services& services,
                                           const std::vector<Canvas*>& canvases);

  private:
    struct Group {
        int order = 0;
        std::vector<UiDrawItem> items;
    };
    void FindViewports(const SceneObject& o);
    void Walk(SceneObject& o, size_t group, std::optional<ScreenClip> clip, bool root);
    size_t NewGroup(int order);
    ScreenClip ScreenArea(const UiRect& rect) const;

    ViewMapping view_;
    std::vector<const SceneObject*> viewports_;
    std::vector<Group> groups_;  // the first used_ of them are this collection's
    size_t used_ = 0;
    std::vector<size_t> sorted_;
    std::vector<UiDrawItem> items_;
};

}  // namespace lava
