#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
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

uint64_t LittleEndian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double WavSeconds(const std::string& file) {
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
    size_t packet = kPageHeader + data[26];
    if (data.size() < packet + 16 || data[packet] != 1 ||
        std::memcmp(&data[packet + 1], "vorbis", 6) != 0)
        return 0;
    double rate = double(LittleEndian(&data[packet + 12], 4));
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
