/*
 * Keeps one factory per name and calls it for every component asked for.
 */
#include "platform/scene/component_registry.h"

namespace lava {

void ComponentRegistry::Add(std::string name, Factory factory) {
    // Adding a name again replaces its earlier factory.
    factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    // The map's std::less<> allows this lookup without building a std::string.
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Knows(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

}  // namespace lava
