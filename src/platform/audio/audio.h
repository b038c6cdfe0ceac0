// Audio: clips, sources and the mixers they play into, on SDL_mixer.
//
// Headless engines, and windowed ones whose sound card cannot be opened (logged once), play on a
// null device: nothing is heard, but what plays is tracked and clips end by simulated time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lava {

class AudioClip;
class AudioDevice;
class AudioMixer;
class AudioSource;
class ComponentRegistry;
struct Services;

struct PlayingSound {
    std::string clip;  // resource path
    float gain = 1;    // the source's volume times its mixer's gain
    bool loop = false;
};

class Audio {
  public:
    explicit Audio(const Services& services);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Advances the device and hands every source its current gain.
    void Update();

    // True when nothing can be heard (headless, or no sound card); waits for the card to open.
    bool Muted() const;

    // "Sounds/coin_picup" loads Sounds/coin_picup.wav, else .ogg; nullptr when neither exists.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    // "music" loads music.mixer.json: { "parameter": "music", "decibels": 0 }.
    std::shared_ptr<AudioMixer> LoadMixer(std::string_view path);

    // What plays now, for tests and diagnostics.
    std::vector<PlayingSound> Playing() const;

    AudioDevice& Device() { return *device_; }

  private:
    friend class AudioSource;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    const Services& services_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace lava
