/*
 * Sizes a canvas to the window and lays it on the main view, with one scale factor linking canvas
 * units, pixels and world units. Place recomputes all of it from the current screen, view and
 * fields, so it can be called again after any of them changes.
 */
#include "platform/uikit/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui.h"

namespace lava {

void Canvas::Configure(const Fields& fields) {
    fields.Read("referenceResolution", referenceResolution);
    fields.Read("matchWidthOrHeight", matchWidthOrHeight);
    fields.Read("planeDistance", planeDistance);
    fields.Read("drawOrder", drawOrder_);
    Place();
}

void Canvas::OnCreate() {
    UiRect::OnCreate();
    Place();
}

void Canvas::OnEnabled() {
    // The flag keeps repeated enables from adding the canvas to the Ui twice.
    if (!registered_) GetServices().ui->AddCanvas(this);
    registered_ = true;
}

void Canvas::OnDisabled() {
    if (registered_) GetServices().ui->RemoveCanvas(this);
    registered_ = false;
}

float Canvas::ScaleFactor() const {
    ScreenSize screen = GetServices().screen();
    // With a 1080 x 1920 reference and a 540 x 1920 window the logs are -1 and 0: match 0 gives
    // 0.5, match 1 gives 1, and 0.5 gives about 0.71. The floor of 1 pixel keeps the log finite.
    float logWidth = std::log2(float(std::max(screen.width, 1)) / referenceResolution.x);
    float logHeight = std::log2(float(std::max(screen.height, 1)) / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::Place() {
    ScreenSize screen = GetServices().screen();
    float scale = ScaleFactor();
    SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({float(screen.width) / scale, float(screen.height) / scale});

    const ViewMapping& view = GetServices().ui->View();
    SceneObject& o = Object();
    Vec2 centre{float(screen.width) * 0.5f, float(screen.height) * 0.5f};
    o.SetWorldPosition(view.ScreenToWorld(centre, view.position.z + planeDistance));
    o.SetWorldRotation(Quat::Identity());
    float worldPerUnit = view.WorldPerPixel() * scale;
    Vec3 parentScale = o.Parent() ? o.Parent()->LossyScale() : Vec3{1, 1, 1};
    // The parent's scale is divided out so the world scale comes to worldPerUnit; a zero axis is
    // left undivided to avoid an infinite scale.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    o.SetLocalScale({divide(worldPerUnit, parentScale.x), divide(worldPerUnit, parentScale.y),
                     divide(worldPerUnit, parentScale.z)});
}

void UiLayer::Configure(const Fields& fields) {
    UiRect::Configure(fields);
    fields.Read("drawOrder", drawOrder_);
}

}  // namespace lava
