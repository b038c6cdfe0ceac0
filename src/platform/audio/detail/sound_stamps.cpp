/*
 * Writes a text log that places voice starts, gain changes and stops on the card's output
 * timeline. The mix callback adds up bytes, and FramesMixed turns that sum into the positions
 * being logged. Opened has to come first, since it sets the frame size that this division uses.
 * Lines are flushed as they are written, so a run that ends abruptly keeps them.
 */
#include "platform/audio/detail/sound_stamps.h"

#include <cstdlib>

namespace lava {

std::unique_ptr<SoundStamps> SoundStamps::FromEnvironment() {
    const char* path = std::getenv("LAVA_SOUND_STAMPS");
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return nullptr;
    return std::unique_ptr<SoundStamps>(new SoundStamps(file));
}

SoundStamps::~SoundStamps() {
    std::fclose(file_);
}

void SoundStamps::CountMixed(void* stamps, uint8_t*, int bytes) {
    // Runs on the card's audio thread while the game thread reads the count, hence the atomic.
    static_cast<SoundStamps*>(stamps)->bytesMixed_ += uint64_t(bytes);
}

void SoundStamps::Opened(int rate, int channels, int bits) {
    // Two channels of 16 bits make 4 bytes a frame, so 4096 mixed bytes count as 1024 frames.
    bytesPerFrame_ = channels * bits / 8;
    std::fprintf(file_, "rate %d channels %d bits %d\n", rate, channels, bits);
    std::fflush(file_);
}

uint64_t SoundStamps::FramesMixed() const {
    return bytesMixed_ / uint64_t(bytesPerFrame_);
}

void SoundStamps::Play(uint64_t from, uint64_t to, uint64_t voice, const std::string& clip,
                       float gain, bool loop) {
    std::fprintf(file_, "play %llu %llu %llu %s %.6f %d\n", (unsigned long long)from,
                 (unsigned long long)to, (unsigned long long)voice, clip.c_str(), gain, loop);
    std::fflush(file_);
}

void SoundStamps::Gain(uint64_t voice, float gain) {
    std::fprintf(file_, "gain %llu %llu %.6f\n", (unsigned long long)FramesMixed(),
                 (unsigned long long)voice, gain);
    std::fflush(file_);
}

void SoundStamps::Stop(uint64_t voice) {
    std::fprintf(file_, "stop %llu %llu\n", (unsigned long long)FramesMixed(),
                 (unsigned long long)voice);
    std::fflush(file_);
}

}  // namespace lava
