#include "support/support_components.h"

namespace lava::game {

void RegisterSupportComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace lava::game
