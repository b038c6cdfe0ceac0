/*
 * Plays music on source 0 and effects on the remaining sources, and sets the mixer levels. Effects
 * pass through GetFreeAU, which picks the source and stamps it with a running count. The music
 * volume is held in bgmVolume_, which the fade changes, while ApplyBgmVolume alone decides what
 * the source gets.
 */
#include "support/sfx_ctrl.h"

#include <algorithm>

#include "data/player_servers.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "support/game_tools.h"

namespace lava::game {

SFXCtrl* SFXCtrl::Instance = nullptr;

namespace {
constexpr int kMusicVolumeType = 0;
constexpr int kSfxVolumeType = 1;
}  // namespace

void SFXCtrl::OnCreate() {
    Instance = this;
    auGroups = Object().GetComponentsInChildren<AudioSource>();
    // Runs parallel to auGroups: the same index means the same source in both.
    startedAt_.assign(auGroups.size(), 0);
    if (!auGroups.empty()) {
        bgmVolume_ = auGroups[0]->Volume();
        if (!auGroups[0]->IsPlaying()) auGroups[0]->Play();
    }
    Audio& audio = GetEngine().GetAudio();
    music = audio.LoadMixer("music");
    sfx = audio.LoadMixer("sfx");
}

void SFXCtrl::OnFrame() {
    for (const InputEvent& event : GetEngine().Events()) {
        if (event.type == InputEvent::Type::FocusLost) focused_ = false;
        if (event.type == InputEvent::Type::FocusGained) focused_ = true;
    }
    ApplyBgmVolume();
}

void SFXCtrl::OnDestroyed() {
    twn_bgmFade.Kill();
    // A controller created later may have taken over Instance, and must not be unset by the older
    // one going away.
    if (Instance == this) Instance = nullptr;
}

AudioSource* SFXCtrl::GetFreeAU() {
    AudioSource* chosen = nullptr;
    size_t chosenIndex = 0;
    for (size_t i = 1; i < auGroups.size(); ++i) {
        if (!auGroups[i]->IsPlaying()) {
            chosen = auGroups[i];
            chosenIndex = i;
            break;
        }
        // The test for no choice yet is needed: chosenIndex starts at the music's slot, whose
        // stamp stays 0, and no stamp is below that. With sources 1 and 2 both busy and stamped 7
        // and 5, source 2 is taken.
        if (!chosen || startedAt_[i] < startedAt_[chosenIndex]) {
            chosen = auGroups[i];
            chosenIndex = i;
        }
    }
    if (chosen) startedAt_[chosenIndex] = ++plays_;
    nowAu = chosen;
    return chosen;
}

void SFXCtrl::PlayOnFreeSource(std::shared_ptr<AudioClip> clip) {
    AudioSource* source = GetFreeAU();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void SFXCtrl::PlaySound(std::string_view s) {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& cache =
        GameTools::Init().gameSounds;
    auto cached = cache.find(s);
    if (cached == cache.end()) {
        // A missing sound is cached as nullptr, so asking for it again does not repeat the load.
        cached = cache.emplace(std::string(s), GameTools::GetSoundRes(s)).first;
    }
    if (!cached->second) return;
    PlayOnFreeSource(cached->second);
}

void SFXCtrl::PlayJumpComboSound(int idx) {
    const std::vector<std::shared_ptr<AudioClip>>& clips = GameTools::Init().keySFX_5;
    if (clips.empty()) return;
    const int last = static_cast<int>(clips.size()) - 1;
    // With eight clips, -1 plays the first and 12 the eighth. The empty check above keeps the
    // upper bound from falling below the lower one.
    const std::shared_ptr<AudioClip>& clip = clips[static_cast<size_t>(std::clamp(idx, 0, last))];
    if (!clip) return;
    PlayOnFreeSource(clip);
}

void SFXCtrl::SetBgmVolume(float volume) {
    bgmVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyBgmVolume();
}

void SFXCtrl::ApplyBgmVolume() {
    // Only the source is muted; bgmVolume_ keeps its value, so a fade can run on unheard and the
    // music returns at the level it has reached.
    if (!auGroups.empty()) auGroups[0]->SetVolume(focused_ ? bgmVolume_ : 0.0f);
}

void SFXCtrl::BGMFade(float v) {
    // Two running fades would both write the volume, so the earlier one ends first.
    twn_bgmFade.Kill();
    // On real time: the fade that a pause asks for must play while the game stands.
    twn_bgmFade = GetEngine().GetTweens().Play(
        TweenTo(MakeTarget<&SFXCtrl::BgmVolume, &SFXCtrl::SetBgmVolume>(*this), v, kBgmFadeSeconds,
                {.clock = Clock::Real}));
}

void SFXCtrl::RePlayBGM() {
    if (auGroups.empty()) return;
    auGroups[0]->Stop();
    auGroups[0]->Play();
}

void SFXCtrl::ActiveSFX(bool b) {
    const int level = b ? kSfxOnDecibels : kOffDecibels;
    if (sfx) sfx->SetParameter("sfx", static_cast<float>(level));
    // The level is stored even when the mixer did not load. IsOnLevel reads -4 back as on and -80
    // as off.
    PlayerServers::Init().SetMandSVolume(kSfxVolumeType, level);
}

void SFXCtrl::ActiveMusic(bool b) {
    const int level = b ? kMusicOnDecibels : kOffDecibels;
    if (music) music->SetParameter("music", static_cast<float>(level));
    PlayerServers::Init().SetMandSVolume(kMusicVolumeType, level);
}

}  // namespace lava::game
