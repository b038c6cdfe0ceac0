/*
 * Flattens the active hierarchies under the given canvases into one back-to-front list of
 * graphics. For each canvas, FindViewports notes the scroll viewports, then Walk goes down the
 * same tree, filing graphics into groups and narrowing the clip on its way; Collect then joins the
 * groups by draw order. Walk recognises viewports by looking them up in viewports_, so the search
 * must come first. The list is returned by reference to a member, so the next Collect overwrites
 * it.
 */
#include "platform/uikit/detail/ui_draw_list.h"

#include <algorithm>

#include "platform/scene/component_type.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {

namespace {

// Areas that do not meet give an inverted result, which Contains refuses for every point: left 0,
// right 100 against left 150, right 200 gives left 150, right 100.
ScreenClip Intersect(const std::optional<ScreenClip>& a, const ScreenClip& b) {
    if (!a) return b;
    return {std::max(a->left, b.left), std::max(a->top, b.top), std::min(a->right, b.right),
            std::min(a->bottom, b.bottom)};
}

}  // namespace

const std::vector<UiDrawItem>& UiDrawList::Collect(const Services& services,
                                                   const std::vector<Canvas*>& canvases) {
    view_ = services.ui->View();
    viewports_.clear();
    used_ = 0;
    for (Canvas* canvas : canvases) {
        FindViewports(canvas->Object());
        Walk(canvas->Object(), NewGroup(canvas->DrawOrder()), std::nullopt, true);
    }
    // By draw order, ties as they came: an insertion sort, as there are only a few groups.
    sorted_.clear();
    for (size_t g = 0; g < used_; ++g) {
        // upper_bound puts a group after those of equal order, which keeps ties stable: groups 0,
        // 1, 2 with orders 5, 0, 5 come out as 1, 0, 2.
        auto at = std::upper_bound(sorted_.begin(), sorted_.end(), groups_[g].order,
                                   [&](int order, size_t i) { return order < groups_[i].order; });
        sorted_.insert(at, g);
    }
    items_.clear();
    for (size_t g : sorted_)
        items_.insert(items_.end(), groups_[g].items.begin(), groups_[g].items.end());
    return items_;
}

size_t UiDrawList::NewGroup(int order) {
    if (used_ == groups_.size()) groups_.emplace_back();
    // Growing groups_ may move its elements, so callers keep the returned index and not a
    // reference.
    Group& g = groups_[used_];
    g.order = order;
    g.items.clear();
    return used_++;
}

void UiDrawList::FindViewports(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* sv = o.GetComponent<ScrollView>(); sv && sv->IsActiveAndEnabled())
        if (UiRect* viewport = sv->Viewport()) viewports_.push_back(&viewport->Object());
    for (const SceneObject* child : o.Children()) FindViewports(*child);
}

void UiDrawList::Walk(SceneObject& o, size_t group, std::optional<ScreenClip> clip, bool root) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    if (!root) {
        if (auto* layer = o.GetComponent<UiLayer>())
            group = NewGroup(layer->DrawOrder());
        else if (auto* nested = o.GetComponent<lava::Canvas>())
            group = NewGroup(nested->DrawOrder());
    }
    // These take the clip from above, before it is narrowed below: a viewport's own graphics are
    // not cut by its own area, only its descendants' are.
    for (const auto& c : o.Components())
        if (auto* g = ComponentAs<UiGraphic>(c.get()); g && g->IsActiveAndEnabled())
            groups_[group].items.push_back({g, clip});
    if (std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end())
        clip = Intersect(clip, ScreenArea(*o.GetComponent<UiRect>()));
    for (SceneObject* child : o.Children()) Walk(*child, group, clip, false);
}

ScreenClip UiDrawList::ScreenArea(const UiRect& rect) const {
    // Starts inside out so that the first corner sets all four sides; a rotated rectangle yields
    // its bounding box.
    ScreenClip area{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec3 corner : rect.WorldCorners()) {
        Vec2 p = view_.WorldToScreen(corner);
        area = {std::min(area.left, p.x), std::min(area.top, p.y), std::max(area.right, p.x),
                std::max(area.bottom, p.y)};
    }
    return area;
}

}  // namespace lava
