#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace lava {

AudioClip::AudioClip(std::string path, double lengthSeconds,
                     std::shared_ptr<const ClipSamples> samples)
    : path_(std::move(path)), lengthSeconds_(lengthSeconds), samples_(std::move(samples)) {}

void AudioClip::TakeSoundOf(const AudioClip& loaded) {
    lengthSeconds_ = loaded.lengthSeconds_;
    samples_ = loaded.samples_;
}

namespace {

// Starts from the highest byte so that the first one ends up lowest: 44 AC 00 00 in hex gives
// 0xAC44, or 44100.
uint64_t LittleEndian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// What SDL_LoadWAV answers for a plain PCM file of 8, 16 or 32 bits, which it hands back as they
// are: the whole data chunk, in whole frames, over the bytes a second of its format takes. Read
// from the headers, because decoding a file only to measure it costs a start its whole size in
// memory. Nullopt for anything else (compressed, 24 bits, a chunk cut short, a fact chunk, ...),
// which SDL must decode to tell.
std::optional<double> PlainPcmSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    const uint64_t riffEnd = 8 + LittleEndian(riff + 4, 4);
    std::optional<double> bytesPerSecond;
    uint64_t blockAlign = 0;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const uint64_t size = LittleEndian(header + 4, 4);
        const std::streamoff body = in.tellg();
        // A fact chunk may cut the frames short; a chunk past the RIFF's end may not count.
        if (std::memcmp(header, "fact", 4) == 0 || uint64_t(body) + size > riffEnd)
            return std::nullopt;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt))
                return std::nullopt;
            const uint64_t format = LittleEndian(fmt, 2);
            const uint64_t channels = LittleEndian(fmt + 2, 2);
            const uint64_t rate = LittleEndian(fmt + 4, 4);
            const uint64_t bits = LittleEndian(fmt + 14, 2);
            blockAlign = LittleEndian(fmt + 12, 2);
            constexpr uint64_t kPcm = 1;
            if (format != kPcm || channels == 0 || channels > 255 || rate == 0 ||
                rate > 0x7fffffff || (bits != 8 && bits != 16 && bits != 32) ||
                blockAlign != channels * bits / 8)
                return std::nullopt;
            bytesPerSecond = double(rate) * double(channels) * double(bits / 8);
        } else if (std::memcmp(header, "data", 4) == 0) {
            in.seekg(0, std::ios::end);
            if (!bytesPerSecond || !in || in.tellg() - body < std::streamoff(size) ||
                size % blockAlign != 0)
                return std::nullopt;
            return double(size) / *bytesPerSecond;
        }
        in.seekg(body + std::streamoff(size + (size & 1)));
    }
    return std::nullopt;
}

double WavSeconds(const std::string& file) {
    if (const auto seconds = PlainPcmSeconds(file)) return *seconds;
    SDL_AudioSpec sampleFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &sampleFormat, &buffer, &length)) return 0;
    SDL_FreeWAV(buffer);
    double bytesPerSecond = double(sampleFormat.freq) * sampleFormat.channels *
                            (SDL_AUDIO_BITSIZE(sampleFormat.format) / 8);
    return bytesPerSecond > 0 ? length / bytesPerSecond : 0;
}

// An Ogg Vorbis stream's last page carries the total sample count as its granule position;
// the first page's identification header carries the sample rate.
double OggSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    constexpr size_t kPageHeader = 27;
    if (data.size() < kPageHeader || std::memcmp(data.data(), "OggS", 4) != 0) return 0;
    // Byte 26 counts the segment table entries after the fixed header; with one entry the packet
    // starts at 28.
    size_t packet = kPageHeader + data[26];
    if (data.size() < packet + 16 || data[packet] != 1 ||
        std::memcmp(&data[packet + 1], "vorbis", 6) != 0)
        return 0;
    double rate = double(LittleEndian(&data[packet + 12], 4));
    // Walks back from the last place where a whole page header fits, which keeps the granule read
    // inside the data.
    for (size_t at = data.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(&data[at], "OggS", 4) == 0)
            return rate > 0 ? double(LittleEndian(&data[at + 6], 8)) / rate : 0;
    }
    return 0;
}

}  // namespace

double ReadClipFileSeconds(const std::string& file) {
    if (file.ends_with(".wav")) return WavSeconds(file);
    if (file.ends_with(".ogg")) return OggSeconds(file);
    return 0;
}

}  // namespace lava
