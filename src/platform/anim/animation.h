// Puts the animation parts into the engine: their component type names for content files
// ("Animator", "ClipPlayer") and the loaders of their resources (clips, state machines, override
// sets).
#pragma once

namespace lava {

class ComponentRegistry;
class Resources;

void RegisterAnimation(ComponentRegistry& components, Resources& resources);

}  // namespace lava
