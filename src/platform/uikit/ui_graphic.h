// Something drawn on a UI object's rectangle: a mesh in the rectangle's local units, coloured, with
// the pixels of a picture or of rendered text, or flat. Widgets that draw derive from UiGraphic;
// a custom graphic overrides BuildMesh (its own mesh) and HitTestFilter (which pointers it takes).
//
// Content fields: "colour", "raycastTarget".
#pragma once

#include <vector>

#include "platform/anim/animated_properties.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/uikit/ui_rect.h"

namespace lava {

class Picture;

struct UiVertex {
    Vec2 position;  // in the rectangle's local units
    Rgba colour;
    Vec2 uv;  // 0..1 across the picture, v down from its top row
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear();
    int AddVertex(Vec2 position, Rgba colour, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // Two triangles over an area, the whole picture stretched over it.
    void AddQuad(const UiArea& area, Rgba colour);
};

// Animation clips fade a graphic through its colour's opacity; its transform takes the rest.
class UiGraphic : public Component, public AnimatedProperties {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;

    Rgba Colour() const { return colour_; }
    void SetColour(Rgba colour);
    // The colour's opacity alone, for fades.
    float Alpha() const { return colour_.a; }
    void SetAlpha(float alpha);
    bool AnimateAlpha(float alpha) override {
        SetAlpha(alpha);
        return true;
    }
    // A multiplier on top of the colour that widgets set for their states (a pressed button).
    Rgba Tint() const { return tint_; }
    void SetTint(Rgba tint) { tint_ = tint; }

    // Pointers can hit this graphic at all.
    bool raycastTarget = true;

    UiRect& Rect() const;

    // The mesh, rebuilt when marked dirty or when the rectangle has changed.
    const UiMesh& Mesh();
    // Asks for the mesh to be built again before it is next used.
    void SetMeshDirty() { meshDirty_ = true; }

    // The pixels drawn with the mesh; nullptr draws the vertex colours alone.
    virtual const Picture* DrawnPicture() { return nullptr; }

    // Whether this graphic takes a pointer at this screen pixel, already known to be inside its
    // rectangle. The default takes every one.
    virtual bool HitTestFilter(Vec2 /*screenPoint*/) const { return true; }

    // The multiplier of every vertex colour when drawn: tint and enclosing opacity groups.
    Rgba DrawnMultiplier() const;

  protected:
    // The default mesh: one quad over the whole rectangle in the graphic's colour.
    virtual void BuildMesh(UiMesh& mesh);
    // Brings derived content (rendered text) up to date before the mesh is looked at.
    virtual void RefreshContent() {}

  private:
    Rgba colour_ = Rgba::White();
    Rgba tint_ = Rgba::White();
    UiMesh mesh_;
    bool meshDirty_ = true;
    UiArea builtArea_;
};

}  // namespace lava
