/*
 * Keeps a mixer's decibels and linear gain in step: the constructor and SetParameter write both,
 * and a playing source picks up the change at its next PushGain.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

namespace lava {

float DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0.0f;
    // 0 dB gives 1, -20 dB gives 0.1, and a positive level amplifies.
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(std::string name, std::string parameter, float decibels)
    : name_(std::move(name)),
      parameter_(std::move(parameter)),
      decibels_(decibels),
      gain_(DecibelsToGain(decibels)) {}

bool AudioMixer::SetParameter(std::string_view parameter, float decibels) {
    if (parameter != parameter_) return false;
    decibels_ = decibels;
    gain_ = DecibelsToGain(decibels);
    return true;
}

std::optional<float> AudioMixer::Parameter(std::string_view parameter) const {
    if (parameter != parameter_) return std::nullopt;
    return decibels_;
}

}  // namespace lava
