#include "platform/uikit/ui_image.h"

#include "platform/engine/engine.h"
#include "platform/render/picture.h"
#include "platform/scene/template.h"

namespace lava {

void Image::Configure(const Fields& fields) {
    UiGraphic::Configure(fields);
    std::string path;
    fields.Read("picture", path);
    fields.Read("nativeSize", nativeSize_);
    if (!path.empty()) {
        picturePath_ = path;
        picture_ = fields.GetEngine().GetResources().Load<Picture>(path);
    }
}

void Image::OnCreate() {
    UiGraphic::OnCreate();
    if (nativeSize_) SetNativeSize();
}

void Image::SetPicture(std::string_view path) {
    if (path == picturePath_) return;
    picturePath_ = std::string(path);
    picture_ = path.empty() ? nullptr : GetEngine().GetResources().Load<Picture>(path);
    SetMeshDirty();
}

Vec2 Image::PictureSize() const {
    return picture_ ? Vec2{float(picture_->Width()), float(picture_->Height())} : Vec2{};
}

void Image::SetNativeSize() {
    if (!picture_) return;
    UiRect& rect = Rect();
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    rect.SetSizeDelta(PictureSize());
}

}  // namespace lava
