/*
 * Draws a strip as one rectangle placed by its pivot and filled with repeats of its picture.
 * Configure reads the fields, and DrawWorld hands tile size and offset to the pass together.
 */
#include "platform/render/tiled_strip.h"

#include "platform/render/picture.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

Vec2 TiledStrip::TileSize() const {
    // Both sides must be positive: (2, 0) falls back to the picture's native size as a whole, not
    // just in y.
    if (tileSize_.x > 0 && tileSize_.y > 0) return tileSize_;
    return picture_ ? picture_->NativeSize() : Vec2{1, 1};
}

void TiledStrip::Configure(const Fields& fields) {
    ReadSortingOrder(fields);
    std::string path;
    fields.Read("picture", path);
    if (!path.empty()) picture_ = fields.GetServices().resources->Load<Picture>(path);
    fields.Read("size", size_);
    fields.Read("tileSize", tileSize_);
    fields.Read("textureOffset", offset_);
    fields.Read("colour", colour_);
    fields.Read("pivot", pivot);
}

void TiledStrip::DrawWorld(WorldPass& pass) {
    if (!picture_) return;
    Tiling tiling{TileSize(), offset_};
    LocalRect rect{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
    pass.PictureRect(WorldFrame::Of(Object()), *picture_, rect, colour_, &tiling);
}

}  // namespace lava
