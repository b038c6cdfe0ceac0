/*
 * Keeps the engine reference; its update does nothing.
 */
#include "platform/audio.h"

namespace lava {

Audio::Audio(Engine& engine) : engine_(engine) {}
Audio::~Audio() = default;

void Audio::Update() {}

}  // namespace lava
