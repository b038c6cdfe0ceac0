#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/backend/backend.h"
#include "platform/core/frame_time.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/content_json.h"
#include "platform/scene/resources.h"
#include "platform/scene/services.h"
#include "platform/storage/bounded_file.h"

namespace lava {

namespace {

// The game's longest sound, its music, takes 1.3 MB.
constexpr size_t kMostSoundBytes = size_t{64} << 20;

std::shared_ptr<AudioMixer> ReadMixer(Resources& resources, const std::string& path) {
    const std::optional<nlohmann::json> read = LoadContentJson(resources, path, ".mixer.json");
    if (!read) return nullptr;
    const nlohmann::json& file = *read;
    // The parameter is named after the mixer unless the file says otherwise.
    std::string parameter = path.substr(path.find_last_of('/') + 1);
    float decibels = 0;
    if (auto it = file.find("parameter"); it != file.end() && it->is_string())
        parameter = it->get<std::string>();
    if (auto it = file.find("decibels"); it != file.end() && it->is_number())
        decibels = it->get<float>();
    return std::make_shared<AudioMixer>(path, parameter, decibels);
}

}  // namespace

Audio::Audio(const Services& services) : services_(services) {
    // A WAV cut short is refused, and so logged, rather than played in part without a word.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    device_ = services_.backend->Headless() ? MakeNullAudioDevice() : OpenMixerDeviceInBackground();

    Resources& resources = *services_.resources;
    resources.SetLoader<AudioClip>([this](Resources& r, const std::string& path) {
        for (const char* extension : {".wav", ".ogg"}) {
            std::string file = r.FilePath(path, extension);
            // A pipe or a device in a sound's place would hold the start up or fill the memory.
            const BoundedFileRead look = LookAtBoundedFile(file, kMostSoundBytes);
            if (look.kind == BoundedFileRead::Kind::Missing) continue;
            if (look.kind != BoundedFileRead::Kind::Read) {
                Log::Error("sound " + file + " cannot be read: " + look.why);
                continue;
            }
            if (auto clip = device_->Load(path, file)) return clip;
            Log::Error("sound " + file + " cannot be read");
        }
        return std::shared_ptr<AudioClip>();
    });
    resources.SetLoader<AudioMixer>(ReadMixer);
}

Audio::~Audio() = default;

bool Audio::Muted() const {
    return !device_->Audible();
}

void Audio::Update() {
    device_->Advance(services_.time->realDeltaTime);
    // Mixer levels may have changed since the last frame; sources follow them here.
    for (AudioSource* source : sources_) source->PushGain();
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    return services_.resources->Load<AudioClip>(path);
}

std::shared_ptr<AudioMixer> Audio::LoadMixer(std::string_view path) {
    return services_.resources->Load<AudioMixer>(path);
}

std::vector<PlayingSound> Audio::Playing() const {
    return device_->Playing();
}

// The source must be taken out with Remove before it is destroyed, or Update would call through a
// dangling pointer.
void Audio::Add(AudioSource* source) {
    sources_.push_back(source);
}

// Removing a source that was not added does nothing.
void Audio::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace lava
