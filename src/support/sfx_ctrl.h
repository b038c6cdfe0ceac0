// The game's sound: background music on the first audio source of its object, effects by name
// and the jump-combo sounds on the others, and the two mixers that switch music and effects on
// and off with their levels kept in the profile.
//
// The sources are this object's and its descendants', in hierarchy order. Source 0 belongs to
// the music: an effect never takes it, so the music cannot be cut off by a burst of effects.
// The music is silent while the window has no focus, and comes back at its faded volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace lava

namespace lava::game {

class SFXCtrl : public Component {
  public:
    static SFXCtrl* Instance;

    static constexpr int kMusicOnDecibels = -1;
    static constexpr int kSfxOnDecibels = -4;
    static constexpr int kOffDecibels = -80;
    // A stored level at or above this counts as switched on.
    static constexpr int kOnThresholdDecibels = -20;
    static constexpr float kBgmFadeSeconds = 0.3f;

    // Whether a stored mixer level means the switch is on.
    static bool IsOnLevel(float decibels) { return decibels >= kOnThresholdDecibels; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void PlaySound(std::string_view s);
    // Jump sound idx of the combo; past the last one, the last one.
    void PlayJumpComboSound(int idx);
    // Music volume to v (0..1) over kBgmFadeSeconds.
    void BGMFade(float v);
    void RePlayBGM();
    void ActiveSFX(bool b);
    void ActiveMusic(bool b);

    std::vector<AudioSource*> auGroups;
    AudioSource* nowAu = nullptr;
    std::shared_ptr<AudioMixer> music;
    std::shared_ptr<AudioMixer> sfx;

    // The music's volume as faded, before the focus mute.
    float BgmVolume() const { return bgmVolume_; }
    void SetBgmVolume(float volume);

  private:
    // A free effect source, else the one that started longest ago; nullptr without any.
    AudioSource* GetFreeAU();
    void PlayOnFreeSource(std::shared_ptr<AudioClip> clip);

    void ApplyBgmVolume();

    std::vector<uint64_t> startedAt_;  // per source, the play count when it last started
    uint64_t plays_ = 0;
    float bgmVolume_ = 1;
    bool focused_ = true;
    TweenHandle twn_bgmFade;
};

}  // namespace lava::game
