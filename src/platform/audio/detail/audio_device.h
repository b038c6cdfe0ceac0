// Internal to the audio service: where sounds actually play. Two devices stand behind this face:
//   - mixer (audio_mixer_device.cpp): SDL_mixer channels on the sound card, opened on a worker
//     thread (audio_opening_device_desktop.cpp, opening_audio_device.h);
//   - null (audio_null_device.cpp): no sound, but it tracks what plays and ends clips by the
//     simulated time it is advanced by, so headless runs and tests see the same playing states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace lava {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // nullptr when the file cannot be read.
    virtual std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) = 0;
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Real seconds since the last call; the null device ends its clips by it.
    virtual void Advance(double seconds) = 0;
    virtual std::vector<PlayingSound> Playing() const = 0;
    // Whether what plays is heard: false for the null device.
    virtual bool Audible() const { return true; }
};

std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& error);
// Opens the mixer device on a worker thread (at once in the browser); see
// audio_opening_device_desktop.cpp.
std::unique_ptr<AudioDevice> OpenMixerDeviceInBackground();
std::unique_ptr<AudioDevice> MakeNullAudioDevice();

}  // namespace lava
