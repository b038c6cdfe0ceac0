// The root of a UI tree, and the layers inside it that draw in an order of their own.
//
// A canvas scales a reference resolution to the window: its width and height in canvas units are
// the screen's pixels divided by the scale factor, which matches the reference width, the
// reference height, or a mix (matchWidthOrHeight 0..1, blended in log space). The parts of the
// game compute with a canvas 1080 units wide.
//
// Placement: every frame the canvas puts its own transform onto the main view (Ui::View, taken
// from the main camera): its pivot at the world point shown at the screen's centre, planeDistance
// in front of the camera, scaled so that one canvas unit covers ScaleFactor() pixels. Every UI
// object below it therefore has a true world position: the world point the main view shows at its
// pixel. Objects of the game world can fly to a UI object's world position and land on it on
// screen.
//
// Content fields: "referenceResolution" [w, h], "matchWidthOrHeight", "planeDistance",
// "drawOrder". A canvas is the rectangle of its object: it takes the place of a UiRect there.
#pragma once

#include "platform/core/math.h"
#include "platform/uikit/ui_rect.h"

namespace lava {

class Canvas : public UiRect {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    Vec2 CanvasSize() const { return Size(); }

    // Sizes the canvas for the screen and places it on the main view.
    void Place();

    int DrawOrder() const { return drawOrder_; }
    void SetDrawOrder(int order) { drawOrder_ = order; }

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float planeDistance = 10;

  private:
    int drawOrder_ = 0;
    bool registered_ = false;
};

// A part of a UI tree drawn (and hit) in its own order among the canvases and the other layers,
// whatever its place in the hierarchy. The order may change at run time.
//
// Content fields: those of UiRect, and "drawOrder".
class UiLayer : public UiRect {
  public:
    void Configure(const Fields& fields) override;

    int DrawOrder() const { return drawOrder_; }
    void SetDrawOrder(int order) { drawOrder_ = order; }

  private:
    int drawOrder_ = 0;
};

}  // namespace lava
