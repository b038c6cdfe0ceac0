// Generational handles to scene objects and components. A handle outlives its object safely:
// once the object is destroyed, Get() answers nullptr instead of a dangling pointer.
#pragma once

#include <cstdint>

namespace lava {

class Scene;
class SceneObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const Scene* scene, uint32_t index, uint32_t generation)
        : scene_(scene), index_(index), generation_(generation) {}

    SceneObject* Get() const;
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    bool operator==(const ObjectRef&) const = default;

  private:
    const Scene* scene_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A component lives exactly as long as its object, so its handle is the object's handle.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* component);  // NOLINT: a component converts to its handle
    T* Get() const { return owner_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return owner_ == o.owner_ && ptr_ == o.ptr_; }

  private:
    ObjectRef owner_;
    T* ptr_ = nullptr;
};

}  // namespace lava
