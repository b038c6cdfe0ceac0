// The sound card opened on a worker thread: the sound system's probing can take a tenth of a
// second and more, which the window, the first scene and its first frame need not wait for.
// The first call that needs the card waits for it; frames only advance it once it is open. A
// card that cannot be opened leaves the null device in its place, as when opened at once.
#include <SDL.h>

#include <future>

#include "platform/audio/detail/audio_device.h"
#include "platform/core/log.h"

namespace lava {

namespace {

struct Opened {
    std::unique_ptr<AudioDevice> device;
    std::string error;
};

class OpeningAudioDevice final : public AudioDevice {
  public:
    OpeningAudioDevice()
        : opening_(std::async(std::launch::async, [] {
              Opened opened;
              opened.device = OpenMixerDevice(opened.error);
              // SDL keeps per-thread state (its error text) that only its own threads free.
              SDL_TLSCleanup();
              return opened;
          })) {}

    std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) override {
        return Ready().Load(path, file);
    }
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override {
        return Ready().Play(clip, loop, gain);
    }
    void Stop(VoiceId voice) override { Ready().Stop(voice); }
    bool Playing(VoiceId voice) const override { return Ready().Playing(voice); }
    void SetGain(VoiceId voice, float gain) override { Ready().SetGain(voice, gain); }
    // Nothing plays before the card is open: nothing to advance until then.
    void Advance(double seconds) override {
        if (device_ || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            Ready().Advance(seconds);
    }
    std::vector<PlayingSound> Playing() const override { return Ready().Playing(); }
    bool Audible() const override { return Ready().Audible(); }

  private:
    AudioDevice& Ready() const {
        if (!device_) {
            Opened opened = opening_.get();
            if (!opened.device)
                Log::Warning("no sound: the audio device cannot be opened (" + opened.error + ")");
            device_ = opened.device ? std::move(opened.device) : MakeNullAudioDevice();
        }
        return *device_;
    }

    mutable std::future<Opened> opening_;
    mutable std::unique_ptr<AudioDevice> device_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDeviceInBackground() {
    return std::make_unique<OpeningAudioDevice>();
}

}  // namespace lava
