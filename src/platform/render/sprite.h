// A picture on a scene object. Its drawn size is in world units (the picture's native size
// until set) and turns, scales and mirrors with the object; the pivot is the point of the
// picture, as a fraction from its bottom left, that sits on the object's position.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/drawable.h"

namespace lava {

class Sprite : public Drawable {
  public:
    enum class DrawMode {
        Stretch,  // one picture stretched over the drawn size
        Tile,     // the picture repeated at its native size across the drawn size
    };

    const std::shared_ptr<Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }
    // By resource path; a missing picture is logged once and the sprite draws nothing.
    void SetPicture(std::string_view path);

    Vec2 Size() const;
    void SetSize(Vec2 size) { size_ = size; }
    Rgba Colour() const { return colour_; }
    void SetColour(Rgba colour) { colour_ = colour; }
    float Alpha() const { return colour_.a; }
    void SetAlpha(float alpha) { colour_.a = alpha; }

    bool flipX = false;  // mirrored about the object's vertical axis
    bool flipY = false;
    Vec2 pivot{0.5f, 0.5f};
    DrawMode drawMode = DrawMode::Stretch;

    // Fields: "picture", "size", "colour", "flipX", "flipY", "pivot", "drawMode" ("stretch" or
    // "tile"), "sortingOrder".
    void Configure(const Fields& fields) override;
    void DrawWorld(WorldPass& pass) override;

  private:
    std::shared_ptr<Picture> picture_;
    std::optional<Vec2> size_;
    Rgba colour_ = Rgba::White();
};

}  // namespace lava
