/*
 * Loads an image's picture through the resource service, at configuration or when its path
 * changes, and can size the rectangle to the picture's pixels.
 */
#include "platform/uikit/ui_image.h"

#include "platform/render/picture.h"
#include "platform/scene/resources.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

void Image::Configure(const Fields& fields) {
    UiGraphic::Configure(fields);
    std::string path;
    fields.Read("picture", path);
    fields.Read("nativeSize", nativeSize_);
    if (!path.empty()) {
        picturePath_ = path;
        picture_ = fields.GetServices().resources->Load<Picture>(path);
    }
}

void Image::OnCreate() {
    UiGraphic::OnCreate();
    if (nativeSize_) SetNativeSize();
}

void Image::SetPicture(std::string_view path) {
    if (path == picturePath_) return;
    picturePath_ = std::string(path);
    picture_ = path.empty() ? nullptr : GetServices().resources->Load<Picture>(path);
    SetMeshDirty();
}

Vec2 Image::PictureSize() const {
    return picture_ ? Vec2{float(picture_->Width()), float(picture_->Height())} : Vec2{};
}

void Image::SetNativeSize() {
    if (!picture_) return;
    UiRect& rect = Rect();
    // With both anchors at the minimum one, the parent's share of the size is zero and the size
    // delta alone counts: a 64 by 32 picture gives 64 by 32 units.
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    rect.SetSizeDelta(PictureSize());
}

}  // namespace lava
