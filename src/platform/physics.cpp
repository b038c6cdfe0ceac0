/*
 * Stores a reference to the engine it is given, without owning it.
 */
#include "platform/physics.h"

namespace lava {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::Step(float) {}
void Physics::DeliverContacts() {}

}  // namespace lava
