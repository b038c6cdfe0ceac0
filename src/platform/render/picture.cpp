/*
 * Makes pictures out of pixel arrays or files, keeping pixels as 0xAARRGGBB. LoadFile checks a
 * file before decoding it, then either keeps just its path and header size, for a whole PNG, or
 * decodes it at once through SDL_image. A path still held in file_ means the pixels are yet to
 * come: DecodeFile fetches them, from the queued decode if DecodeAhead started one, and empties
 * the path.
 */
#include "platform/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/detail/picture_decoding.h"
#include "platform/render/detail/picture_header.h"
#include "platform/render/detail/picture_surface.h"
#include "platform/render/detail/png_file.h"
#include "platform/scene/resources.h"

namespace lava {

namespace {

// Raised when pixels are taken, not when a decode is queued, and failed decodes count too.
int filesDecoded = 0;
// No picture file of the game comes near: its largest is under a megabyte.
constexpr uintmax_t kMostFileBytes = uintmax_t{64} << 20;

// The first serial is 1, so 0 never names a picture until the counter wraps. It is atomic so that
// two threads cannot draw the same number.
uint64_t NextSerial() {
    static std::atomic<uint64_t> made{0};
    return ++made;
}

// Alpha is the top byte: 0xff336699 passes, 0x80336699 does not.
bool AllOpaque(const std::vector<uint32_t>& argb) {
    return std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
}

// A file is judged by its kind, its size on disk and the size its header declares before any
// decoder sees it: a decoder believes the header and asks for the memory at once.
std::optional<PictureHeader> JudgedFile(const std::string& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "it is no regular file";
        return std::nullopt;
    }
    // On failure file_size returns the largest uintmax_t instead of throwing, so a file whose size
    // cannot be read is refused here too.
    if (std::filesystem::file_size(file, ec) > kMostFileBytes) {
        why =
            "it holds more than the " + std::to_string(kMostFileBytes >> 20) + " MB a picture may";
        return std::nullopt;
    }
    return ReadPictureHeader(file, why);
}

}  // namespace

// argb_ is declared before opaque_, so AllOpaque reads the pixels already moved in. file_ stays
// empty, which makes the picture count as decoded from the start.
Picture::Picture(int width, int height, std::vector<uint32_t> argb)
    : serial_(NextSerial()),
      width_(width),
      height_(height),
      argb_(std::move(argb)),
      opaque_(AllOpaque(argb_)) {}

Picture::Picture(std::string file, int width, int height)
    : serial_(NextSerial()), width_(width), height_(height), file_(std::move(file)) {}

int Picture::FilesDecoded() {
    return filesDecoded;
}

// Does nothing for a picture already decoded or already queued, so repeated calls start one decode
// at most.
void Picture::DecodeAhead() const {
    if (!file_.empty() && !decoding_) decoding_ = PictureDecode::Queue(file_, width_, height_);
}

void Picture::DecodeFile() const {
    ++filesDecoded;
    DecodedFile decoded = decoding_ ? decoding_->Take() : DecodePictureFile(file_, width_, height_);
    decoding_.reset();
    // From here on the picture counts as decoded, even if the decode failed: it is tried once. The
    // path has to last until the call above has used it.
    file_.clear();
    if (!decoded.error.empty()) Log::Error(decoded.error);
    argb_ = std::move(decoded.argb);
    // It keeps the size it was laid out with, and shows nothing.
    if (argb_.empty()) argb_.assign(size_t(width_) * size_t(height_), 0);
    // A failed decode left all zeros above, so it comes out as not opaque.
    opaque_ = AllOpaque(argb_);
}

std::shared_ptr<Picture> Picture::FromArgb(int width, int height, std::vector<uint32_t> argb) {
    // The signs are checked before the casts, since a negative size would turn into a huge size_t.
    // A mismatch gives nullptr without a log line.
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return nullptr;
    return std::shared_ptr<Picture>(new Picture(width, height, std::move(argb)));
}

std::shared_ptr<Picture> Picture::FromPixels(int width, int height,
                                             const std::vector<uint32_t>& rgba) {
    std::vector<uint32_t> argb(rgba.size());
    // Moves alpha from the lowest byte to the highest: 0x11223344 becomes 0x44112233.
    std::transform(rgba.begin(), rgba.end(), argb.begin(),
                   [](uint32_t p) { return (p >> 8) | (p << 24); });
    return FromArgb(width, height, std::move(argb));
}

std::shared_ptr<Picture> Picture::LoadFile(const std::string& file) {
    std::string why;
    const std::optional<PictureHeader> header = JudgedFile(file, why);
    if (!header) {
        Log::Error("cannot read the picture " + file + ": " + why);
        return nullptr;
    }
    if (WholePngSize(file))
        return std::shared_ptr<Picture>(new Picture(file, header->width, header->height));
    // Not a whole PNG: only a decode can tell whether it is a picture at all.
    ++filesDecoded;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) {
        Log::Error("cannot read the picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    std::shared_ptr<Picture> picture;
    // The header's size is the one that was judged, so a decode that disagrees with it is refused
    // and picture stays null. The surface is freed either way.
    if (decoded->w == header->width && decoded->h == header->height)
        picture = PictureFromSurface(decoded);
    else
        Log::Error("cannot read the picture " + file + ": its size is not its header's");
    SDL_FreeSurface(decoded);
    return picture;
}

uint32_t Picture::PixelAt(int x, int y) const {
    // Tested before Decode, so asking outside the picture never sets off a decode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    Decode();
    uint32_t argb = argb_[size_t(y) * size_t(width_) + size_t(x)];
    // The reverse of FromPixels: 0x44112233 goes back to 0x11223344.
    return (argb << 8) | (argb >> 24);
}

std::shared_ptr<Picture> LoadPictureResource(Resources& resources, const std::string& path) {
    std::string file = resources.FilePath(path, ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;  // Resources logs the path
    return Picture::LoadFile(file);
}

std::shared_ptr<Picture> LoadPictureResourceDecodingAhead(Resources& resources,
                                                          const std::string& path) {
    std::shared_ptr<Picture> picture = LoadPictureResource(resources, path);
    if (picture) picture->DecodeAhead();
    return picture;
}

}  // namespace lava
