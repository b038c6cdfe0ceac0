// A picture: the pixels that sprites, strips, particles and UI images and text draw. Pictures load
// by resource path ("Pictures/floor" is content/Pictures/floor.png), once, and are cached by
// Resources. A PNG file is only looked at when it loads: its size comes from its header, and its
// pixels are decoded when first asked for (the first draw, mostly), so a start decodes what it
// shows and a headless run that draws nothing decodes nothing. A game in a window has each file
// decoded ahead on a worker thread as it loads. They turn into renderer textures only when first
// drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class PictureDecode;  // detail/picture_decoding.h
class Resources;

class Picture : public std::enable_shared_from_this<Picture> {
  public:
    // World units per picture pixel at its native drawn size.
    static constexpr float kPixelsPerUnit = 100.0f;

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // nullptr (and a logged reason) when the file cannot be decoded. A whole PNG file is decoded
    // later, when its pixels are first asked for; one that fails then (a damaged middle) logs the
    // reason and stays see-through.
    static std::shared_ptr<Picture> LoadFile(const std::string& file);
    // Pixels row by row from the top, each 0xRRGGBBAA: pictures made in code.
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               const std::vector<uint32_t>& rgba);
    // Pixels row by row from the top, each 0xAARRGGBB, taken over as they are.
    static std::shared_ptr<Picture> FromArgb(int width, int height, std::vector<uint32_t> argb);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Its size in world units when drawn at its native size.
    Vec2 NativeSize() const { return {width_ / kPixelsPerUnit, height_ / kPixelsPerUnit}; }
    // No pixel is see-through: drawn without blending when its colour is opaque too.
    bool Opaque() const {
        Decode();
        return opaque_;
    }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;
    // Every pixel, row by row from the top, each 0xAARRGGBB.
    std::span<const uint32_t> Argb() const {
        Decode();
        return argb_;
    }
    // Decodes the file now if it is not yet: for pictures about to show, so that showing them
    // later costs no decode.
    void Decode() const {
        if (!file_.empty()) DecodeFile();
    }
    bool Decoded() const { return file_.empty(); }
    // Starts decoding the file on a worker thread, for a picture likely to show soon: the first
    // ask for its pixels then waits for what is left of that decode, if anything.
    void DecodeAhead() const;
    // Files decoded by this process so far.
    static int FilesDecoded();
    // No other picture of this process has it: a picture made where a freed one lived is told
    // from it, as the address alone could not.
    uint64_t Serial() const { return serial_; }

  private:
    Picture(int width, int height, std::vector<uint32_t> argb);
    Picture(std::string file, int width, int height);
    void DecodeFile() const;

    uint64_t serial_;
    int width_;
    int height_;
    // Pixels are filled in by the first Decode, which empties file_: they are what the picture
    // is, only later.
    mutable std::string file_;
    mutable std::shared_ptr<PictureDecode> decoding_;  // ahead, until the pixels are taken
    mutable std::vector<uint32_t> argb_;
    mutable bool opaque_ = false;
};

// The resource loader for pictures: <content>/<path>.png.
std::shared_ptr<Picture> LoadPictureResource(Resources& resources, const std::string& path);
// The same for a game shown in a window: each picture decodes ahead as it loads, so that the
// first frames find most of their pixels ready.
std::shared_ptr<Picture> LoadPictureResourceDecodingAhead(Resources& resources,
                                                          const std::string& path);

}  // namespace lava
