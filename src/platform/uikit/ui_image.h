// A picture (by resource path) stretched over the rectangle and tinted by the colour; without a
// picture, a flat rectangle of the colour.
//
// Content fields: those of UiGraphic, "picture" (resource path), "nativeSize" (size the rectangle
// to the picture's pixels on creation).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/uikit/ui_graphic.h"

namespace lava {

class Image : public UiGraphic {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;

    const std::string& PicturePath() const { return picturePath_; }
    // An empty or missing path leaves the image flat.
    void SetPicture(std::string_view path);
    // The picture's size in pixels; zero without a picture.
    Vec2 PictureSize() const;
    // Sizes the rectangle to the picture: one canvas unit per picture pixel.
    void SetNativeSize();

    const Picture* DrawnPicture() override { return picture_.get(); }

  private:
    std::string picturePath_;
    std::shared_ptr<Picture> picture_;
    bool nativeSize_ = false;
};

}  // namespace lava
