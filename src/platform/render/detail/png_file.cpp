#include "platform/render/detail/png_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace lava {

namespace {

// The signature, then the header chunk's length (13) and type: the size follows at once.
constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
// The end chunk: no data, its type and its fixed checksum.
constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
// Larger sides are refused by the renderer's textures anyway.
constexpr uint32_t kMaxSide = 16384;

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::optional<PngSize> WholePngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    std::array<unsigned char, 12> tail{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (!in.seekg(-std::streamoff(tail.size()), std::ios::end) ||
        !in.read(reinterpret_cast<char*>(tail.data()), tail.size()))
        return std::nullopt;
    if (std::memcmp(head.data(), kStart, sizeof kStart) != 0 ||
        std::memcmp(tail.data(), kEnd, sizeof kEnd) != 0)
        return std::nullopt;
    const uint32_t width = BigEndian(head.data() + 16), height = BigEndian(head.data() + 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return PngSize{int(width), int(height)};
}

}  // namespace lava
