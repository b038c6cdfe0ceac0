#include "platform/render/detail/picture_header.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace lava {

namespace {

class Bytes {
  public:
    explicit Bytes(const std::string& file) : in_(file, std::ios::binary) {}

    // Reads n bytes at the offset; false when the file has fewer.
    bool At(uint64_t offset, size_t n, unsigned char* out) {
        in_.clear();
        in_.seekg(std::streamoff(offset));
        return bool(in_.read(reinterpret_cast<char*>(out), std::streamsize(n)));
    }

  private:
    std::ifstream in_;
};

uint32_t Big16(const unsigned char* p) {
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t Big32(const unsigned char* p) {
    return Big16(p) << 16 | Big16(p + 2);
}
uint32_t Little16(const unsigned char* p) {
    return uint32_t(p[1]) << 8 | p[0];
}
uint32_t Little32(const unsigned char* p) {
    return Little16(p + 2) << 16 | Little16(p);
}

std::optional<PictureHeader> Png(Bytes& bytes, std::string& why) {
    unsigned char head[24];
    if (!bytes.At(0, sizeof head, head) || std::memcmp(head + 12, "IHDR", 4) != 0) {
        why = "its PNG header is cut short or damaged";
        return std::nullopt;
    }
    const uint32_t w = Big32(head + 16), h = Big32(head + 20);
    if (w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX))
        return PictureHeader{INT32_MAX, INT32_MAX};
    return PictureHeader{int(w), int(h)};
}

std::optional<PictureHeader> Bmp(Bytes& bytes, std::string& why) {
    unsigned char head[26];
    if (!bytes.At(0, sizeof head, head)) {
        why = "its BMP header is cut short";
        return std::nullopt;
    }
    // The oldest header keeps 16-bit sides; every later one 32-bit, the height negative for a
    // picture stored top row first.
    if (Little32(head + 14) == 12)
        return PictureHeader{int(Little16(head + 18)), int(Little16(head + 20))};
    const int32_t w = int32_t(Little32(head + 18)), h = int32_t(Little32(head + 22));
    const int64_t height = h < 0 ? -int64_t(h) : int64_t(h);
    return PictureHeader{w, height > INT32_MAX ? INT32_MAX : int(height)};
}

// The logical screen, then every frame up to the end of the file: a decoder makes room for each.
std::optional<PictureHeader> Gif(Bytes& bytes, std::string& why) {
    unsigned char head[13];
    if (!bytes.At(0, sizeof head, head)) {
        why = "its GIF header is cut short";
        return std::nullopt;
    }
    PictureHeader size{int(Little16(head + 6)), int(Little16(head + 8))};
    uint64_t at = 13;
    if (head[10] & 0x80) at += 3u << ((head[10] & 7) + 1);
    // A file of junk blocks would only end the walk early; a GIF is no longer than this walk.
    for (int blocks = 0; blocks < 1 << 20; ++blocks) {
        unsigned char kind = 0;
        if (!bytes.At(at, 1, &kind) || kind == 0x3B) break;
        if (kind == 0x21) {
            at += 2;
        } else if (kind == 0x2C) {
            unsigned char frame[10];
            if (!bytes.At(at, sizeof frame, frame)) break;
            const int w = int(Little16(frame + 5)), h = int(Little16(frame + 7));
            if (w > size.width) size.width = w;
            if (h > size.height) size.height = h;
            at += 10;
            if (frame[9] & 0x80) at += 3u << ((frame[9] & 7) + 1);
            at += 1;  // the code size of the picture data
        } else {
            break;
        }
        // The sub-blocks of an extension or of a frame's data, up to the empty one.
        unsigned char length = 0;
        while (bytes.At(at, 1, &length) && length != 0) at += 1 + length;
        at += 1;
    }
    return size;
}

// The first start-of-frame marker after the segments before it.
std::optional<PictureHeader> Jpeg(Bytes& bytes, std::string& why) {
    uint64_t at = 2;
    for (int segments = 0; segments < 1 << 16; ++segments) {
        unsigned char marker[9];
        if (!bytes.At(at, 4, marker) || marker[0] != 0xFF) break;
        const unsigned char kind = marker[1];
        const bool startOfFrame =
            kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            if (!bytes.At(at, sizeof marker, marker)) break;
            return PictureHeader{int(Big16(marker + 7)), int(Big16(marker + 5))};
        }
        at += 2 + Big16(marker + 2);
    }
    why = "its JPEG header gives no size";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const std::string& file, std::string& why) {
    Bytes bytes(file);
    unsigned char magic[8] = {};
    if (!bytes.At(0, 4, magic)) {
        why = "it is too short for a picture";
        return std::nullopt;
    }
    std::optional<PictureHeader> size;
    if (std::memcmp(magic, "\x89PNG", 4) == 0)
        size = Png(bytes, why);
    else if (magic[0] == 0xFF && magic[1] == 0xD8)
        size = Jpeg(bytes, why);
    else if (magic[0] == 'B' && magic[1] == 'M')
        size = Bmp(bytes, why);
    else if (std::memcmp(magic, "GIF8", 4) == 0)
        size = Gif(bytes, why);
    else
        why = "it is no PNG, JPEG, BMP or GIF picture";
    if (!size) return std::nullopt;
    if (size->width < 1 || size->height < 1) {
        why = "its header declares no pixels";
        return std::nullopt;
    }
    if (size->width > kMostPictureSide || size->height > kMostPictureSide ||
        (long long)size->width * size->height > kMostPicturePixels) {
        why = "its header declares " + std::to_string(size->width) + "x" +
              std::to_string(size->height) + " pixels, more than a picture may hold";
        return std::nullopt;
    }
    return size;
}

}  // namespace lava
