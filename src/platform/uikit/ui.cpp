#include "platform/uikit/ui.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/render/draw_context.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/services.h"
#include "platform/uikit/arrival_guard.h"
#include "platform/uikit/button.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/detail/pointer_router.h"
#include "platform/uikit/detail/ui_draw_list.h"
#include "platform/uikit/font_library.h"
#include "platform/uikit/hollow_out_mask.h"
#include "platform/uikit/horizontal_layout.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui_graphic.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "platform/uikit/ui_view.h"

namespace lava {

Ui::Ui(const Services& services)
    : services_(services),
      fonts_(std::make_unique<FontLibrary>()),
      router_(std::make_unique<PointerRouter>()),
      view_(MainView(services)),
      drawList_(std::make_unique<UiDrawList>()) {}

Ui::~Ui() = default;

void Ui::ForgetWorld() {
    router_ = std::make_unique<PointerRouter>();
    view_ = MainView(services_);
    laidOut_ = false;
    rectsChanged_ = false;
    liveLayouts_ = 0;
    walkedStructure_ = 0;
}

void Ui::AddCanvas(Canvas* canvas) {
    canvases_.push_back(canvas);
}

void Ui::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void Ui::CollectRootCanvases(std::vector<Canvas*>& roots) const {
    // A canvas inside another one draws as a layer of the outer one.
    roots.clear();
    for (Canvas* c : canvases_) {
        SceneObject* parent = c->Object().Parent();
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots.push_back(c);
    }
}

namespace {

bool SameView(const ViewMapping& a, const ViewMapping& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.halfHeight == b.halfHeight &&
           a.screen.width == b.screen.width && a.screen.height == b.screen.height;
}

void LayOut(SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // A canvas is a rectangle placed by the view, not by its parent. Both lookups are remembered
    // by the object.
    if (auto* rect = o.GetComponent<UiRect>();
        rect && static_cast<UiRect*>(o.GetComponent<Canvas>()) != rect)
        rect->FollowParent();
    // A layout places its children before they lay out their own.
    if (auto* layout = o.GetComponent<HorizontalLayout>(); layout && layout->Enabled())
        layout->Apply();
    for (SceneObject* child : o.Children()) LayOut(*child);
}

}  // namespace

void Ui::RefreshLayout() {
    laidOut_ = true;
    view_ = MainView(services_);
    CollectRootCanvases(layoutRoots_);
    for (Canvas* canvas : layoutRoots_) canvas->Place();
    // A walk leaves every rectangle where its parent's rectangle puts it: with none of those
    // changed since, another one would move nothing.
    const Scene& scene = *services_.scene;
    if (!rectsChanged_ && liveLayouts_ == 0 && walkedStructure_ == scene.StructureVersion()) return;
    for (Canvas* canvas : layoutRoots_) LayOut(canvas->Object());
    rectsChanged_ = false;
    walkedStructure_ = scene.StructureVersion();
}

UiGraphic* Ui::Raycast(Vec2 screenPoint) {
    // Into the drawing's kept storage: a tap asks twice, a key jump three times.
    CollectRootCanvases(drawRoots_);
    const std::vector<UiDrawItem>& items = drawList_->Collect(services_, drawRoots_);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        UiGraphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        if (it->clip && !it->clip->Contains(screenPoint)) continue;
        if (!g->Rect().ContainsScreenPoint(screenPoint)) continue;
        if (!GroupsBlockInput(g->Object())) continue;
        if (!g->HitTestFilter(screenPoint)) continue;
        return g;
    }
    return nullptr;
}

void Ui::Route(const std::vector<InputEvent>& events) {
    // Without events nothing reads the layout here, and the steps find the one the last frame
    // ended with, unless the view has changed since.
    if (!laidOut_ || !events.empty() || !SameView(MainView(services_), view_)) RefreshLayout();
    auto hit = [this](Vec2 p) -> SceneObject* {
        UiGraphic* g = Raycast(p);
        return g ? &g->Object() : nullptr;
    };
    for (const InputEvent& e : events) {
        using T = InputEvent::Type;
        if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove)
            router_->Handle(e, hit, dragThreshold, services_.time->realTime);
    }
}

void Ui::Draw(DrawContext& context) {
    std::vector<MeshVertex>& vertices = drawVertices_;
    CollectRootCanvases(drawRoots_);
    for (const UiDrawItem& item : drawList_->Collect(services_, drawRoots_)) {
        UiGraphic& g = *item.graphic;
        const UiMesh& mesh = g.Mesh();
        Rgba m = g.DrawnMultiplier();
        vertices.clear();
        for (const UiVertex& v : mesh.vertices) {
            Vec3 world = g.Object().TransformPoint({v.position.x, v.position.y, 0});
            vertices.push_back(
                {view_.WorldToScreen(world),
                 {v.colour.r * m.r, v.colour.g * m.g, v.colour.b * m.b, v.colour.a * m.a},
                 v.uv});
        }
        if (item.clip) {
            const ScreenClip& c = *item.clip;
            if (c.right <= c.left || c.bottom <= c.top) continue;
            context.SetClip({c.left, c.top, c.right - c.left, c.bottom - c.top});
        }
        // Nearest pixels: text is rendered at the screen's own size, and smoothing would blur
        // it wherever the layout puts it on a half pixel.
        context.Mesh(vertices, mesh.indices, g.DrawnPicture(), Sampling::Nearest);
        if (item.clip) context.ClearClip();
    }
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<ArrivalGuard>("ArrivalGuard");
    registry.Register<Canvas>("Canvas");
    registry.Register<UiLayer>("UiLayer");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<ScrollView>("ScrollView");
    registry.Register<HorizontalLayout>("HorizontalLayout");
    registry.Register<OpacityGroup>("OpacityGroup");
    registry.Register<HollowOutMask>("HollowOutMask");
}

}  // namespace lava
