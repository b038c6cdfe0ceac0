// Engine-internal: the size a picture file declares in its header, read before anything decodes
// it. A decoder takes that size at its word and asks for its memory at once: a file of a thousand
// bytes can declare 30000x30000 pixels and take gigabytes. So every file is judged by its header
// first, whatever its format, and only one the game can hold is decoded.
#pragma once

#include <optional>
#include <string>

namespace lava {

// The most pixels on a side, and in all, of a picture the game decodes: sixteen times its largest
// content picture and far beyond any screen it draws on; 64 MB of pixels at most.
inline constexpr int kMostPictureSide = 8192;
inline constexpr long long kMostPicturePixels = 4096LL * 4096;

struct PictureHeader {
    int width = 0;
    int height = 0;
};

// The size declared by a PNG, JPEG, BMP or GIF file (each frame's too, for a GIF); nullopt with
// the reason in `why` for any other file, a header cut short, or a size of no pixels or over the
// bounds above.
std::optional<PictureHeader> ReadPictureHeader(const std::string& file, std::string& why);

}  // namespace lava
