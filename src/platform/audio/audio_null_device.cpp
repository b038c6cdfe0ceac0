// The null device: nothing is heard, everything is tracked.
#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_device.h"

namespace lava {

namespace {

class NullAudioDevice final : public AudioDevice {
  public:
    std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) override {
        if (!std::ifstream(file)) return nullptr;
        // A file that does not read as a sound is refused, as the real device refuses it.
        const double seconds = ReadClipFileSeconds(file);
        if (seconds <= 0) return nullptr;
        return std::make_shared<AudioClip>(path, seconds, nullptr);
    }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override {
        if (!clip) return 0;
        VoiceId id = nextId_++;
        voices_.push_back({id, clip, loop, gain, clip->LengthSeconds()});
        return id;
    }

    void Stop(VoiceId voice) override {
        if (auto it = Find(voice); it != voices_.end()) voices_.erase(it);
    }
    bool Audible() const override { return false; }
    bool Playing(VoiceId voice) const override {
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.id == voice; });
    }

    void SetGain(VoiceId voice, float gain) override {
        if (auto it = Find(voice); it != voices_.end()) it->gain = gain;
    }

    void Advance(double seconds) override {
        std::erase_if(voices_, [&](Voice& v) {
            v.remaining -= seconds;
            return !v.loop && v.remaining <= 1e-9;
        });
    }

    std::vector<PlayingSound> Playing() const override {
        std::vector<PlayingSound> out;
        for (const Voice& v : voices_) out.push_back({v.clip->Path(), v.gain, v.loop});
        return out;
    }

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float gain;
        double remaining;
    };
    std::vector<Voice>::iterator Find(VoiceId voice) {
        return std::find_if(voices_.begin(), voices_.end(),
                            [&](const Voice& v) { return v.id == voice; });
    }
    // In the order they started, which is the order of their ids: a list that keeps its storage
    // as sounds start and end.
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() {
    return std::make_unique<NullAudioDevice>();
}

}  // namespace lava
