#include "ui/ui_components.h"

namespace lava::game {

void RegisterUiComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace lava::game
