// A mixer that sources are routed to: one exposed volume parameter in decibels scales them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lava {

// Below this level a mixer is silent; the gain is exactly 0 here.
constexpr float kSilentDecibels = -80.0f;

// 10^(dB/20), and exactly 0 at kSilentDecibels or below.
float DecibelsToGain(float decibels);

class AudioMixer {
  public:
    AudioMixer(std::string name, std::string parameter, float decibels = 0);

    const std::string& Name() const { return name_; }
    const std::string& ParameterName() const { return parameter_; }

    // False (and nothing changes) for a parameter this mixer does not expose.
    bool SetParameter(std::string_view parameter, float decibels);
    std::optional<float> Parameter(std::string_view parameter) const;

    float Decibels() const { return decibels_; }
    // Read by every playing source each frame, so worked out once per change of level.
    float Gain() const { return gain_; }

  private:
    std::string name_;
    std::string parameter_;
    float decibels_;
    float gain_;
};

}  // namespace lava
