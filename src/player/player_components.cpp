#include "player/player_components.h"

namespace lava::game {

void RegisterPlayerComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace lava::game
