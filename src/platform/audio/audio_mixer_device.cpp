// The sound card through SDL_mixer: every voice is a mixer channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/audio/detail/clip_samples.h"
#include "platform/audio/detail/sound_stamps.h"

namespace lava {

namespace {

constexpr int kFirstChannelCount = 16;

// The open mixer; clips hold it too, so their samples are freed before it closes.
struct MixerSession {
    // The order matters: channels are halted and the card closed before the mix callback is
    // unhooked, and stamps, being a member, is freed after this body, when nothing can count into
    // it any more.
    ~MixerSession() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        if (stamps) Mix_SetPostMix(nullptr, nullptr);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::unique_ptr<SoundStamps> stamps;  // outlives the card's callback, which counts into it
};

// Maps a gain to SDL_mixer's 0 to 128 scale: 0.5 becomes 64, and gains above 1 are held at 128.
// Gains under about 0.004 round to 0 and are silent.
int ChannelVolume(float gain) {
    return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

class MixerAudioDevice final : public AudioDevice {
  public:
    explicit MixerAudioDevice(std::shared_ptr<MixerSession> session)
        : session_(std::move(session)) {
        // Asks what the card was really opened with; Load needs these values to turn byte counts
        // into seconds.
        Mix_QuerySpec(&frequency_, &format_, &channels_);
        owners_.assign(size_t(Mix_AllocateChannels(kFirstChannelCount)), 0);
        if (SoundStamps* stamps = session_->stamps.get())
            stamps->Opened(frequency_, channels_, SDL_AUDIO_BITSIZE(format_));
    }

    std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return nullptr;
        // Mix_LoadWAV converts the sound to the output format, so its length is measured with the
        // card's rate and sample size, not the file's.
        double bytesPerSecond = double(frequency_) * channels_ * (SDL_AUDIO_BITSIZE(format_) / 8);
        double seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
        // The samples share the session, so a clip that outlives this device keeps the mixer open
        // until its chunk is freed.
        return std::make_shared<AudioClip>(path, seconds,
                                           std::make_shared<ClipSamples>(chunk, session_));
    }

    // Returns 0, no voice, for a clip without samples, such as one made by the null device.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override {
        if (!clip || !clip->Samples()) return 0;
        int channel = FreeChannel();
        // Copies of one clip started in one frame would sound as one, as loud as their number
        // (coins picked up together, two walls touched at once) and past full scale: they share
        // the level of one instead.
        std::vector<VoiceId> together;
        // A looping start skips this search and keeps its full level. Copies that were already
        // stopped do not count.
        for (const auto& [id, v] : voices_)
            if (!loop && v.frame == frame_ && v.clip == clip && Playing(id)) together.push_back(id);
        // With two copies already sounding, the third start gives 1/3 to all three, lowering the
        // earlier ones from 1/2.
        const float share = 1.0f / float(together.size() + 1);
        for (VoiceId id : together) {
            voices_[id].share = share;
            ApplyVolume(id);
        }
        // Set before the channel starts, so that no buffer is mixed at the level left by its
        // previous voice.
        Mix_Volume(channel, ChannelVolume(gain * share));
        SoundStamps* stamps = session_->stamps.get();
        // The card's thread may mix a buffer while the channel starts, so the count is taken on
        // both sides and the stamp gives a range.
        const uint64_t before = stamps ? stamps->FramesMixed() : 0;
        if (Mix_PlayChannel(channel, clip->Samples()->chunk, loop ? -1 : 0) < 0) return 0;
        VoiceId id = nextId_++;
        if (stamps)
            stamps->Play(before, stamps->FramesMixed(), id, clip->Path(), gain * share, loop);
        // Taking over the channel disowns the voice that last used it; its id then no longer
        // reaches this channel through Owns.
        owners_[size_t(channel)] = id;
        voices_[id] = {channel, clip, loop, gain, share, frame_};
        return id;
    }

    void Stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        // The channel may have passed to a newer voice since this one ended, and halting it would
        // cut that one off.
        if (Owns(it->first, it->second.channel)) {
            // A voice that ended on its own since the last frame is not cut: no stamp for it.
            const bool sounding = Mix_Playing(it->second.channel);
            Mix_HaltChannel(it->second.channel);
            if (SoundStamps* stamps = session_->stamps.get(); stamps && sounding)
                stamps->Stop(voice);
        }
        voices_.erase(it);
    }

    // A busy channel is not enough: the voice must still own it, or a later sound there would make
    // an ended voice look alive.
    bool Playing(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && Owns(voice, it->second.channel) &&
               Mix_Playing(it->second.channel);
    }

    void SetGain(VoiceId voice, float gain) override {
        auto it = voices_.find(voice);
        // An unchanged gain is dropped here, so repeating it costs no volume call and adds no line
        // to the stamps.
        if (it == voices_.end() || it->second.gain == gain) return;
        it->second.gain = gain;
        ApplyVolume(voice);
    }

    void Advance(double) override {
        // Closes the group of copies that share a level: starts after this belong to a new frame.
        ++frame_;
        // Forgetting ended voices releases their hold on the clip. The next iterator is taken from
        // erase, as the erased one is no longer valid.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = Playing(it->first) ? std::next(it) : voices_.erase(it);
    }

    std::vector<PlayingSound> Playing() const override {
        std::vector<PlayingSound> out;
        // Reports the gain the caller asked for, without the share, so the null device lists the
        // same value.
        for (const auto& [id, v] : voices_)
            if (Playing(id)) out.push_back({v.clip->Path(), v.gain, v.loop});
        return out;
    }

  private:
    struct Voice {
        int channel;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float gain;
        float share;     // of the level, with copies of its clip started in the same frame
        uint64_t frame;  // started in
    };

    bool Owns(VoiceId voice, int channel) const { return owners_[size_t(channel)] == voice; }

    void ApplyVolume(VoiceId voice) {
        // The lookup would insert an empty voice for an unknown id, so callers pass only ids they
        // have found in voices_.
        const Voice& v = voices_[voice];
        if (!Owns(voice, v.channel)) return;
        Mix_Volume(v.channel, ChannelVolume(v.gain * v.share));
        if (SoundStamps* stamps = session_->stamps.get()) stamps->Gain(voice, v.gain * v.share);
    }

    // Takes the lowest idle channel. When all are busy it doubles their number rather than cutting
    // a sound: with 16 busy it asks for 32 and returns channel 16, the first new one.
    int FreeChannel() {
        for (size_t c = 0; c < owners_.size(); ++c)
            if (!Mix_Playing(int(c))) return int(c);
        size_t first = owners_.size();
        owners_.resize(size_t(Mix_AllocateChannels(int(first * 2))), 0);
        return int(first);
    }

    std::shared_ptr<MixerSession> session_;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::vector<VoiceId> owners_;  // the voice that last started on each channel
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    uint64_t frame_ = 0;  // frames advanced
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<SoundStamps> stamps = SoundStamps::FromEnvironment();
    if (stamps) Mix_SetPostMix(SoundStamps::CountMixed, stamps.get());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is read before the clean-up calls, which could replace it.
        error = Mix_GetError();
        // Unhooked before returning, because the local stamps that the callback points to are
        // freed on return.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made only once the card is open, as its destructor closes it; the failure paths above undo
    // their own steps instead.
    auto session = std::make_shared<MixerSession>();
    session->stamps = std::move(stamps);
    return std::make_unique<MixerAudioDevice>(std::move(session));
}

}  // namespace lava
