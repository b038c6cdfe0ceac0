// The null device: nothing is heard, everything is tracked.
#include <fstream>
#include <map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_device.h"

namespace lava {

namespace {

// Stands in for the card by keeping a map of voices with the time each has left. A voice is
// playing exactly as long as it is in the map: Play adds it, while Stop or Advance removes it.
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
        // The countdown starts at the clip's full length; ids start at 1, leaving 0 to mean no
        // voice.
        voices_[id] = {clip, loop, gain, clip->LengthSeconds()};
        return id;
    }

    // Erasing an unknown or already ended id does nothing, so callers may stop a voice twice.
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool Audible() const override { return false; }
    bool Playing(VoiceId voice) const override { return voices_.contains(voice); }

    void SetGain(VoiceId voice, float gain) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
    }

    void Advance(double seconds) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            it->second.remaining -= seconds;
            // Looping voices count down too but stay until stopped. The small tolerance absorbs
            // rounding: 60 steps of 1/120 s may leave a 0.5 s clip a tiny remainder, which would
            // otherwise hold it for one more frame.
            if (!it->second.loop && it->second.remaining <= 1e-9)
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    std::vector<PlayingSound> Playing() const override {
        std::vector<PlayingSound> out;
        for (const auto& [id, v] : voices_) out.push_back({v.clip->Path(), v.gain, v.loop});
        return out;
    }

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float gain;
        double remaining;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() {
    return std::make_unique<NullAudioDevice>();
}

}  // namespace lava
