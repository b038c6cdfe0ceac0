// A strip mesh whose picture repeats every tile and slides by a texture offset counted in tiles
// (the lava's surface scrolls sideways by tweening the offset). The offset wraps, so it may grow
// without end.
#pragma once

#include <memory>

#include "platform/render/drawable.h"

namespace lava {

class TiledStrip : public Drawable {
  public:
    const std::shared_ptr<Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }

    // Getter and setter as a pair, so a tween can drive the scroll.
    Vec2 TextureOffset() const { return offset_; }
    void SetTextureOffset(Vec2 offset) { offset_ = offset; }

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // World units covered by one repeat of the picture; its native size until set.
    Vec2 TileSize() const;
    void SetTileSize(Vec2 tile) { tileSize_ = tile; }
    Rgba Colour() const { return colour_; }
    void SetColour(Rgba colour) { colour_ = colour; }

    Vec2 pivot{0.5f, 0.5f};

    // Fields: "picture", "size", "tileSize", "textureOffset", "colour", "pivot", "sortingOrder".
    void Configure(const Fields& fields) override;
    void DrawWorld(WorldPass& pass) override;

  private:
    std::shared_ptr<Picture> picture_;
    Vec2 size_{1, 1};
    Vec2 tileSize_;
    Vec2 offset_;
    Rgba colour_ = Rgba::White();
};

}  // namespace lava
