#include "platform/uikit/detail/ui_draw_list.h"

#include <algorithm>
#include <set>

#include "platform/core/engine.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {

namespace {

struct Group {
    int order;
    std::vector<UiDrawItem> items;
};

class Collector {
  public:
    explicit Collector(Engine& engine) : view_(engine.GetUi().View()) {}

    void Canvas(lava::Canvas& canvas) {
        for (ScrollView* sv : canvas.Object().GetComponentsInChildren<ScrollView>())
            if (sv->IsActiveAndEnabled())
                if (UiRect* viewport = sv->Viewport()) viewports_.insert(&viewport->Object());
        groups_.push_back({canvas.DrawOrder(), {}});
        Walk(canvas.Object(), groups_.size() - 1, std::nullopt, true);
    }

    std::vector<UiDrawItem> Sorted() {
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Group& a, const Group& b) { return a.order < b.order; });
        std::vector<UiDrawItem> out;
        for (Group& g : groups_) out.insert(out.end(), g.items.begin(), g.items.end());
        return out;
    }

  private:
    void Walk(SceneObject& o, size_t group, std::optional<ScreenClip> clip, bool root) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        if (!root) {
            if (auto* layer = o.GetComponent<UiLayer>()) {
                groups_.push_back({layer->DrawOrder(), {}});
                group = groups_.size() - 1;
            } else if (auto* nested = o.GetComponent<lava::Canvas>()) {
                groups_.push_back({nested->DrawOrder(), {}});
                group = groups_.size() - 1;
            }
        }
        for (const auto& c : o.Components())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->IsActiveAndEnabled())
                groups_[group].items.push_back({g, clip});
        if (viewports_.contains(&o)) clip = Intersect(clip, ScreenArea(*o.GetComponent<UiRect>()));
        for (SceneObject* child : o.Children()) Walk(*child, group, clip, false);
    }

    ScreenClip ScreenArea(const UiRect& rect) const {
        ScreenClip area{1e30f, 1e30f, -1e30f, -1e30f};
        for (Vec3 corner : rect.WorldCorners()) {
            Vec2 p = view_.WorldToScreen(corner);
            area = {std::min(area.left, p.x), std::min(area.top, p.y), std::max(area.right, p.x),
                    std::max(area.bottom, p.y)};
        }
        return area;
    }

    static ScreenClip Intersect(const std::optional<ScreenClip>& a, const ScreenClip& b) {
        if (!a) return b;
        return {std::max(a->left, b.left), std::max(a->top, b.top), std::min(a->right, b.right),
                std::min(a->bottom, b.bottom)};
    }

    ViewMapping view_;
    std::set<const SceneObject*> viewports_;
    std::vector<Group> groups_;
};

}  // namespace

std::vector<UiDrawItem> CollectDrawList(Engine& engine, const std::vector<Canvas*>& canvases) {
    Collector collector(engine);
    for (Canvas* canvas : canvases) collector.Canvas(*canvas);
    return collector.Sorted();
}

}  // namespace lava
