// Makes components from the type names used in content files ("FloorCtrl", "BoxCollider").
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace lava {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // A registered name as a number, so that a copy of a template made many times looks each
    // type name up once. A name registered again keeps its number and takes the new factory.
    static constexpr size_t kUnknown = SIZE_MAX;

    ComponentRegistry();

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);
    // nullptr for a name nobody registered.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Knows(std::string_view name) const;

    // kUnknown for a name nobody registered (yet).
    size_t Number(std::string_view name) const;
    // number: one that Number answered on this registry.
    std::unique_ptr<Component> Create(size_t number) const { return factories_[number](); }
    // Tells registries apart for what was looked up on one of them, unlike addresses, which a
    // later registry may reuse.
    uint64_t Identity() const { return identity_; }

  private:
    std::map<std::string, size_t, std::less<>> numbers_;
    std::vector<Factory> factories_;
    uint64_t identity_;
};

}  // namespace lava
