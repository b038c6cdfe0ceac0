// The orthographic camera: a component on a scene object (in the game, the child of the camera
// holder). It looks down the depth axis from its object's world position and sees a band of
// twice its orthographic half-height, as wide as the screen's shape allows.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/view_mapping.h"
#include "platform/scene/component.h"

namespace lava {

class Scene;

class Camera : public Component {
  public:
    // Getter and setter as a pair, so a tween can drive the zoom.
    float OrthographicSize() const { return halfHeight_; }
    void SetOrthographicSize(float halfHeight);
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    // What it shows on the engine's current screen.
    ViewMapping View() const;
    Vec2 WorldToScreen(Vec3 world) const { return View().WorldToScreen(world); }
    Vec3 ScreenToWorld(Vec2 pixels, float worldZ = 0) const {
        return View().ScreenToWorld(pixels, worldZ);
    }

    // The scene's main camera: the first created of the active cameras marked main.
    static Camera* Main(Scene& scene);

    // Fields: "size" (orthographic half-height), "main" (true by default).
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

    uint64_t Sequence() const { return sequence_; }

  private:
    float halfHeight_ = 5;
    bool main_ = true;
    uint64_t sequence_ = 0;
};

}  // namespace lava
