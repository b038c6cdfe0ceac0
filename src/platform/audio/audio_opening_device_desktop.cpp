// The sound card opened on a worker thread: the sound system's probing can take a tenth of a
// second and more, which the window, the first scene and its first frame need not wait for. What
// the game loads and plays meanwhile waits here; see detail/opening_audio_device.h.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/opening_audio_device.h"
#include "platform/core/log.h"

namespace lava {

namespace {

// Sounds asked for before the card opened get numbers of their own, far above any the card's
// device hands out, so that both kinds can be told apart for as long as the game holds them.
constexpr VoiceId kFirstWaitingVoice = VoiceId(1) << 63;

bool Waiting(VoiceId voice) {
    return voice >= kFirstWaitingVoice;
}

class OpeningAudioDevice final : public AudioDevice {
  public:
    explicit OpeningAudioDevice(std::function<OpenedAudioDevice()> open) : open_(std::move(open)) {}

    std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) override {
        if (device_) return device_->Load(path, file);
        // A file whose headers do not read as a sound is refused now, as the card would refuse it.
        const double seconds = ReadClipFileSeconds(file);
        if (seconds <= 0) return nullptr;
        auto clip = std::make_shared<AudioClip>(path, seconds, nullptr);
        clips_.push_back({clip, file});
        return clip;
    }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override {
        if (device_) return device_->Play(clip, loop, gain);
        if (!clip) return 0;
        const VoiceId id = nextWaiting_++;
        waiting_[id] = {clip, loop, gain, clip->LengthSeconds()};
        return id;
    }

    void Stop(VoiceId voice) override {
        if (!Waiting(voice)) {
            if (device_) device_->Stop(voice);
            return;
        }
        waiting_.erase(voice);
        if (auto it = started_.find(voice); it != started_.end()) {
            device_->Stop(it->second);
            started_.erase(it);
        }
    }

    bool Playing(VoiceId voice) const override {
        if (!Waiting(voice)) return device_ && device_->Playing(voice);
        if (!device_) return waiting_.contains(voice);
        auto it = started_.find(voice);
        return it != started_.end() && device_->Playing(it->second);
    }

    void SetGain(VoiceId voice, float gain) override {
        if (!Waiting(voice)) {
            if (device_) device_->SetGain(voice, gain);
            return;
        }
        if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.gain = gain;
        if (auto it = started_.find(voice); it != started_.end())
            device_->SetGain(it->second, gain);
    }

    void Advance(double seconds) override {
        if (device_) {
            device_->Advance(seconds);
            return;
        }
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            it->second.remaining -= seconds;
            if (!it->second.loop && it->second.remaining <= 1e-9)
                it = waiting_.erase(it);
            else
                ++it;
        }
        // The engine advances sound before it draws: the first Advance comes before the first
        // frame is shown, which the card's opening would compete with for the processor.
        if (!opening_.valid()) {
            if (advanced_) StartOpening();
            advanced_ = true;
            return;
        }
        if (opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) HandOver();
    }

    std::vector<PlayingSound> Playing() const override {
        if (device_) return device_->Playing();
        std::vector<PlayingSound> out;
        for (const auto& [id, v] : waiting_) out.push_back({v.clip->Path(), v.gain, v.loop});
        return out;
    }

    bool Audible() const override {
        if (!device_) HandOver();
        return device_->Audible();
    }

  private:
    struct LoadedClip {
        std::weak_ptr<AudioClip> clip;
        std::string file;
    };
    struct WaitingVoice {
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float gain;
        double remaining;  // seconds, for a sound that does not loop
    };

    void StartOpening() const { opening_ = std::async(std::launch::async, open_); }

    // Waits for the card if it is not open yet.
    void HandOver() const {
        if (!opening_.valid()) StartOpening();
        OpenedAudioDevice opened = opening_.get();
        if (!opened.device)
            Log::Warning("no sound: the audio device cannot be opened (" + opened.error + ")");
        device_ = opened.device ? std::move(opened.device) : MakeNullAudioDevice();
        for (const LoadedClip& loaded : clips_) {
            const std::shared_ptr<AudioClip> clip = loaded.clip.lock();
            if (!clip) continue;
            if (auto sound = device_->Load(clip->Path(), loaded.file))
                clip->TakeSoundOf(*sound);
            else
                Log::Error("sound " + loaded.file + " cannot be read");
        }
        clips_.clear();
        // In the order they were asked for: their numbers grow with it.
        for (const auto& [id, v] : waiting_)
            if (const VoiceId voice = device_->Play(v.clip, v.loop, v.gain)) started_[id] = voice;
        waiting_.clear();
    }

    std::function<OpenedAudioDevice()> open_;
    mutable std::future<OpenedAudioDevice> opening_;  // not valid until the card starts opening
    mutable std::unique_ptr<AudioDevice> device_;
    mutable std::vector<LoadedClip> clips_;
    mutable std::map<VoiceId, WaitingVoice> waiting_;
    mutable std::map<VoiceId, VoiceId> started_;  // on the card, by the number the game holds
    VoiceId nextWaiting_ = kFirstWaitingVoice;
    bool advanced_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeOpeningAudioDevice(std::function<OpenedAudioDevice()> open) {
    return std::make_unique<OpeningAudioDevice>(std::move(open));
}

std::unique_ptr<AudioDevice> OpenMixerDeviceInBackground() {
    return MakeOpeningAudioDevice([] {
        OpenedAudioDevice opened;
        opened.device = OpenMixerDevice(opened.error);
        // SDL keeps per-thread state (its error text) that only its own threads free.
        SDL_TLSCleanup();
        return opened;
    });
}

}  // namespace lava
