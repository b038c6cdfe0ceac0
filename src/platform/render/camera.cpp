#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
constexpr float kSmallestHalfHeight = 0.001f;
}

Vec2 CameraView::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit();
    return {float(screen.width) * 0.5f + (world.x - centre.x) * ppu,
            float(screen.height) * 0.5f - (world.y - centre.y) * ppu};
}

Vec3 CameraView::ScreenToWorld(Vec2 pixels, float worldZ) const {
    float ppu = PixelsPerUnit();
    return {centre.x + (pixels.x - float(screen.width) * 0.5f) / ppu,
            centre.y - (pixels.y - float(screen.height) * 0.5f) / ppu, worldZ};
}

void Camera::SetOrthographicSize(float halfHeight) {
    halfHeight_ = halfHeight < kSmallestHalfHeight ? kSmallestHalfHeight : halfHeight;
}

CameraView Camera::View() const {
    ScreenSize screen = GetEngine().GetScreenSize();
    if (screen.width <= 0 || screen.height <= 0) screen = {1, 1};
    return {Object().WorldPosition().XY(), halfHeight_, screen};
}

Camera* Camera::Main(Scene& scene) {
    return scene.GetEngine().GetRenderer().MainCamera();
}

void Camera::Configure(const Fields& fields) {
    fields.Apply("size", halfHeight_, [this](float v) { SetOrthographicSize(v); });
    fields.Read("main", main_);
}

void Camera::OnEnabled() {
    Renderer& renderer = GetEngine().GetRenderer();
    if (sequence_ == 0) sequence_ = renderer.NextSequence();
    renderer.AddCamera(this);
}

void Camera::OnDisabled() {
    GetEngine().GetRenderer().RemoveCamera(this);
}

}  // namespace lava
