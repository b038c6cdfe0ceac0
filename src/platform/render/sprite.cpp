#include "platform/render/sprite.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

void Sprite::SetPicture(std::string_view path) {
    picture_ = GetEngine().GetResources().Load<Picture>(path);
}

Vec2 Sprite::Size() const {
    if (size_) return *size_;
    return picture_ ? picture_->NativeSize() : Vec2{};
}

void Sprite::Configure(const Fields& fields) {
    ReadSortingOrder(fields);
    std::string_view path;
    fields.Read("picture", path);
    if (!path.empty()) picture_ = fields.GetEngine().GetResources().Load<Picture>(path);
    if (fields.Has("size")) {
        Vec2 size;
        fields.Read("size", size);
        size_ = size;
    }
    fields.Read("colour", colour_);
    fields.Read("flipX", flipX);
    fields.Read("flipY", flipY);
    fields.Read("pivot", pivot);
    std::string_view mode;
    fields.Read("drawMode", mode);
    if (mode == "tile")
        drawMode = DrawMode::Tile;
    else if (!mode.empty() && mode != "stretch")
        Log::Error("sprite on " + Object().Name() + ": drawMode must be stretch or tile");
}

void Sprite::DrawWorld(WorldPass& pass) {
    if (!picture_) return;
    Vec2 size = Size();
    WorldFrame frame = WorldFrame::Of(Object());
    if (flipX) frame.axisX = -frame.axisX;
    if (flipY) frame.axisY = -frame.axisY;
    LocalRect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (drawMode == DrawMode::Tile) {
        Tiling tiling{picture_->NativeSize(), {}};
        pass.PictureRect(frame, *picture_, rect, colour_, &tiling);
    } else {
        pass.PictureRect(frame, *picture_, rect, colour_);
    }
}

}  // namespace lava
