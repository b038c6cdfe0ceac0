/*
 * Builds and caches the mesh a graphic is drawn with. Setters only mark it dirty; Mesh does the
 * work when the mesh is next asked for. Tint and group opacity stay out of the mesh and reach the
 * drawing through DrawnMultiplier, so changing them costs no rebuild.
 */
#include "platform/uikit/ui_graphic.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/uikit/opacity_group.h"

namespace lava {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

int UiMesh::AddVertex(Vec2 position, Rgba colour, Vec2 uv) {
    vertices.push_back({position, colour, uv});
    return int(vertices.size() - 1);
}

void UiMesh::AddTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
}

void UiMesh::AddQuad(const UiArea& area, Rgba colour) {
    // Local y grows upwards while v grows downwards, so the lower corners take v = 1.
    int lowerLeft = AddVertex({area.x, area.y}, colour, {0, 1});
    int upperLeft = AddVertex({area.x, area.YMax()}, colour, {0, 0});
    int upperRight = AddVertex({area.XMax(), area.YMax()}, colour, {1, 0});
    int lowerRight = AddVertex({area.XMax(), area.y}, colour, {1, 1});
    AddTriangle(lowerLeft, upperLeft, upperRight);
    AddTriangle(upperRight, lowerRight, lowerLeft);
}

void UiGraphic::Configure(const Fields& fields) {
    fields.Read("colour", colour_);
    fields.Read("raycastTarget", raycastTarget);
}

void UiGraphic::OnCreate() {
    // Adds the rectangle if the object has none.
    RectOf(Object());
}

void UiGraphic::SetColour(Rgba colour) {
    if (colour == colour_) return;
    colour_ = colour;
    meshDirty_ = true;
}

void UiGraphic::SetAlpha(float alpha) {
    Rgba c = colour_;
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    SetColour(c);
}

UiRect& UiGraphic::Rect() const {
    return RectOf(Object());
}

const UiMesh& UiGraphic::Mesh() {
    // Comes first, since refreshed content may mark the mesh dirty or resize the rectangle.
    RefreshContent();
    UiArea area = Rect().LocalArea();
    // A parent's resize can stretch this rectangle without marking the mesh dirty; comparing areas
    // catches that.
    if (meshDirty_ || !(area == builtArea_)) {
        mesh_.Clear();
        BuildMesh(mesh_);
        builtArea_ = area;
        meshDirty_ = false;
    }
    return mesh_;
}

void UiGraphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(Rect().LocalArea(), colour_);
}

Rgba UiGraphic::DrawnMultiplier() const {
    Rgba m = tint_;
    // Opacities multiply: a tint alpha of 0.5 under a group alpha of 0.5 draws at 0.25.
    m.a *= GroupAlpha(Object());
    return m;
}

}  // namespace lava
