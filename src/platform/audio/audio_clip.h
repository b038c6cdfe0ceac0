// A sound loaded by resource path ("Sounds/coin_picup" finds Sounds/coin_picup.wav or .ogg).
#pragma once

#include <memory>
#include <string>

namespace lava {

struct ClipSamples;  // the device's own form of the sound (detail/clip_samples.h)

class AudioClip {
  public:
    // samples may be null: the null device keeps only the length.
    AudioClip(std::string path, double lengthSeconds, std::shared_ptr<const ClipSamples> samples);

    const std::string& Path() const { return path_; }
    double LengthSeconds() const { return lengthSeconds_; }
    const ClipSamples* Samples() const { return samples_.get(); }
    // A clip loaded before the sound card opened has only the length its file's headers tell;
    // once the card is open it takes the samples, and the exact length, of the card's own load.
    void TakeSoundOf(const AudioClip& loaded);

  private:
    std::string path_;
    double lengthSeconds_;
    std::shared_ptr<const ClipSamples> samples_;
};

// The length of a WAV or Ogg Vorbis file read from its headers, without decoding it;
// 0 when the file cannot be read.
double ReadClipFileSeconds(const std::string& file);

}  // namespace lava
