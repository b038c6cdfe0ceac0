#include "gameplay/gameplay_components.h"

namespace lava::game {

void RegisterGameplayComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace lava::game
