// Registers the components of this folder under the type names the content files use.
#pragma once

#include "platform/scene/component_registry.h"

namespace lava::game {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace lava::game
