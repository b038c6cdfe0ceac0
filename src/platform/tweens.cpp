/*
 * Stores the engine reference; Update ignores both of its times.
 */
#include "platform/tweens.h"

namespace lava {

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() = default;

void Tweens::Update(float, float) {}

}  // namespace lava
