// A sound loaded by resource path ("Sounds/coin_picup" finds Sounds/coin_picup.wav or .ogg).
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace lava {

class AudioClip {
  public:
    // samples may be null (the null device keeps only the length); the clip frees them.
    // keepOpen holds whatever must outlive the samples (the open mixer).
    AudioClip(std::string path, double lengthSeconds, Mix_Chunk* samples,
              std::shared_ptr<void> keepOpen);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }
    double LengthSeconds() const { return lengthSeconds_; }
    Mix_Chunk* Samples() const { return samples_; }

  private:
    std::string path_;
    double lengthSeconds_;
    Mix_Chunk* samples_;
    std::shared_ptr<void> keepOpen_;
};

// The length of a WAV or Ogg Vorbis file read from its headers, without decoding it;
// 0 when the file cannot be read.
double ReadClipFileSeconds(const std::string& file);

}  // namespace lava
