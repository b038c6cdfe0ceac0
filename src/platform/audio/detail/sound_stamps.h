// Internal to the audio service: where in the sound card's output each voice starts, so that a
// session's sound, written to a file by SDL's disk audio driver, can be measured effect by
// effect. Only when the environment variable LAVA_SOUND_STAMPS names a file; see
// tools/measure_session_sound.sh.
//
// The file is text: a first line `rate R channels C bits B`, then one line a change, counted in
// output frames (one sample per channel) since the card opened:
//   play FROM TO VOICE CLIP GAIN LOOP   the voice is heard from frame FROM or TO (a mix buffer
//                                       may have been taken between the two counts)
//   gain FRAME VOICE GAIN
//   stop FRAME VOICE
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace lava {

class SoundStamps {
  public:
    // nullptr unless LAVA_SOUND_STAMPS names a file that can be written.
    static std::unique_ptr<SoundStamps> FromEnvironment();
    ~SoundStamps();
    SoundStamps(const SoundStamps&) = delete;
    SoundStamps& operator=(const SoundStamps&) = delete;

    // For the card's mix callback (set before the card opens, so no buffer goes uncounted).
    static void CountMixed(void* stamps, uint8_t* stream, int bytes);

    void Opened(int rate, int channels, int bits);
    uint64_t FramesMixed() const;
    void Play(uint64_t from, uint64_t to, uint64_t voice, const std::string& clip, float gain,
              bool loop);
    void Gain(uint64_t voice, float gain);
    void Stop(uint64_t voice);

  private:
    explicit SoundStamps(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::atomic<uint64_t> bytesMixed_{0};
    int bytesPerFrame_ = 4;
};

}  // namespace lava
