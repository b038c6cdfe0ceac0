/*
 * Turns the object's world position, the half-height and the current screen into a view mapping,
 * and lists the camera with the renderer while it is enabled.
 */
#include "platform/render/camera.h"

#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
constexpr float kSmallestHalfHeight = 0.001f;
}

// Zero and negative sizes become 0.001, so the view keeps some height.
void Camera::SetOrthographicSize(float halfHeight) {
    halfHeight_ = halfHeight < kSmallestHalfHeight ? kSmallestHalfHeight : halfHeight;
}

ViewMapping Camera::View() const {
    ScreenSize screen = GetServices().screen();
    // A screen without area is replaced by a one by one square, so the mapping gets no zero
    // dimension.
    if (screen.width <= 0 || screen.height <= 0) screen = {1, 1};
    return {Object().WorldPosition(), halfHeight_, screen};
}

Camera* Camera::Main(Scene& scene) {
    return scene.GetServices().renderer->MainCamera();
}

void Camera::Configure(const Fields& fields) {
    fields.Apply("size", halfHeight_, [this](float v) { SetOrthographicSize(v); });
    fields.Read("main", main_);
}

void Camera::OnEnabled() {
    Renderer& renderer = *GetServices().renderer;
    // Numbered on first enabling only, 0 meaning not yet; switching off and on keeps the camera's
    // place in the order.
    if (sequence_ == 0) sequence_ = renderer.NextSequence();
    renderer.AddCamera(this);
}

void Camera::OnDisabled() {
    GetServices().renderer->RemoveCamera(this);
}

}  // namespace lava
