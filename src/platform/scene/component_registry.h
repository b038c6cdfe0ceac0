// Makes components from the type names used in content files ("FloorCtrl", "BoxCollider").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace lava {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);
    // nullptr for a name nobody registered.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Knows(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace lava
