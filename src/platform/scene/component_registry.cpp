/*
 * Keeps component factories in a vector and maps each type name to its index there, so creating by
 * number skips the name lookup.
 */
#include "platform/scene/component_registry.h"

namespace lava {

ComponentRegistry::ComponentRegistry() {
    static uint64_t made = 0;
    identity_ = ++made;
}

void ComponentRegistry::Add(std::string name, Factory factory) {
    // The size before the push is the new factory's index. Entries are replaced but never removed,
    // so numbers already handed out stay valid.
    auto [it, added] = numbers_.try_emplace(std::move(name), factories_.size());
    if (added)
        factories_.push_back(std::move(factory));
    else
        factories_[it->second] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    size_t number = Number(name);
    return number == kUnknown ? nullptr : Create(number);
}

bool ComponentRegistry::Knows(std::string_view name) const {
    return Number(name) != kUnknown;
}

size_t ComponentRegistry::Number(std::string_view name) const {
    auto it = numbers_.find(name);
    return it == numbers_.end() ? kUnknown : it->second;
}

}  // namespace lava
