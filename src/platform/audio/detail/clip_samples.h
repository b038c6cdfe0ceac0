// Internal to the audio service: a clip's decoded samples on the sound card's mixer, freed with
// the clip while the mixer it was decoded for is still open.
#pragma once

#include <SDL_mixer.h>

#include <memory>

namespace lava {

struct ClipSamples {
    ClipSamples(Mix_Chunk* chunk, std::shared_ptr<void> keepOpen)
        : chunk(chunk), keepOpen(std::move(keepOpen)) {}
    ~ClipSamples() { Mix_FreeChunk(chunk); }
    ClipSamples(const ClipSamples&) = delete;
    ClipSamples& operator=(const ClipSamples&) = delete;

    Mix_Chunk* chunk;
    std::shared_ptr<void> keepOpen;  // the open mixer
};

}  // namespace lava
