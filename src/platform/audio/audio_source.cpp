/*
 * Ties one device voice to a component's life cycle and keeps its gain in step with volume and
 * mixer. Enabling registers the source with Audio, whose Update then calls PushGain on it;
 * disabling stops the sound and unregisters. While the voice id is 0, Stop and PushGain do
 * nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Audio keeps raw pointers, so a source destroyed while registered must leave the list, or
    // Update would call a dead object.
    if (registered_) GetServices().audio->Remove(this);
}

void AudioSource::Configure(const Fields& fields) {
    Audio& audio = *fields.GetServices().audio;
    std::string path;
    fields.Read("clip", path);
    if (!path.empty()) clip_ = audio.LoadClip(path);
    path.clear();
    fields.Read("mixer", path);
    if (!path.empty()) mixer_ = audio.LoadMixer(path);
    fields.Read("loop", loop);
    fields.Read("volume", volume_);
    fields.Read("playOnCreate", playOnCreate);
}

void AudioSource::OnCreate() {
    if (playOnCreate) Play();
}

void AudioSource::OnEnabled() {
    if (!registered_) GetServices().audio->Add(this);
    registered_ = true;
}

void AudioSource::OnDisabled() {
    Stop();
    if (registered_) GetServices().audio->Remove(this);
    registered_ = false;
}

void AudioSource::OnDestroyed() {
    Stop();
}

void AudioSource::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = std::move(mixer);
    PushGain();
}

void AudioSource::Play() {
    AudioDevice& device = GetServices().audio->Device();
    device.Stop(voice_);
    pushedGain_ = Gain();
    voice_ = device.Play(clip_, loop, pushedGain_);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    GetServices().audio->Device().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    // A clip that ran out leaves its id in voice_, so only the device can tell whether it still
    // plays.
    return voice_ != 0 && GetServices().audio->Device().Playing(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushGain();
}

float AudioSource::Gain() const {
    // Volume 0.5 through a mixer at -20 dB gives 0.05.
    return volume_ * (mixer_ ? mixer_->Gain() : 1.0f);
}

void AudioSource::PushGain() {
    if (voice_ == 0) return;
    const float gain = Gain();
    if (gain == pushedGain_) return;
    pushedGain_ = gain;
    GetServices().audio->Device().SetGain(voice_, gain);
}

}  // namespace lava
