// A component that plays one clip at a time, routed to a mixer.
//
// Content fields: "clip" (resource path), "loop", "volume" (0..1), "mixer" (resource path),
// "playOnCreate".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/component.h"

namespace lava {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip takes effect at the next Play; the one playing goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    // Starts the clip from its beginning, stopping what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // The volume times the mixer's gain: what the device is told.
    float Gain() const;

    bool loop = false;
    bool playOnCreate = false;

  private:
    friend class Audio;
    void PushGain();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixer> mixer_;
    float volume_ = 1;
    uint64_t voice_ = 0;  // the device's voice, 0 when none
    // What the device was last told for the voice: levels are pushed every frame, seldom changed.
    float pushedGain_ = 0;
    bool registered_ = false;
};

}  // namespace lava
