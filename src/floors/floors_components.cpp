#include "floors/floors_components.h"

namespace lava::game {

void RegisterFloorsComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace lava::game
