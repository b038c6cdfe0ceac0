// One object of the scene: a name, tag and layer, an active flag, a place in the hierarchy,
// a transform and its components. Objects are owned by the Scene; hold an ObjectRef across frames.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object_ref.h"

namespace lava {

class Scene;
class SceneObject;
struct ObjectTemplate;

// Lists that every object keeps, in pool blocks like the objects themselves.
using ObjectList = std::vector<SceneObject*, PoolAllocator<SceneObject*>>;
using ComponentList =
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

// Something that mirrors an object's world pose elsewhere (a physics body). Scene::DeliverMoves
// tells it of every change that may have moved, turned or scaled the object in the world; it
// takes note and changes nothing in the scene from there.
class TransformFollower {
  public:
    virtual void ObjectMoved() = 0;

  protected:
    ~TransformFollower() = default;
};

class SceneObject : public PoolAllocated {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& GetScene() const { return *scene_; }
    ObjectRef Ref() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been asked for; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world; otherwise its local values are kept.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    const ObjectList& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A descendant by "/"-separated names of children, e.g. "floor/spr_floor"; nullptr if any
    // segment is missing. Inactive children are found too.
    SceneObject* FindChild(std::string_view path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // The template file this object's tree was built from, when the content named one (a node's
    // "template", or a path given to Instantiate): more of the same can be made from it.
    const std::shared_ptr<const ObjectTemplate>& SourceTemplate() const { return template_; }
    void SetSourceTemplate(std::shared_ptr<const ObjectTemplate> source) {
        template_ = std::move(source);
    }

    // Transform. Rotations compose through the hierarchy in full 3D.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TransformChanged();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        TransformChanged();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::Euler(degrees);
        TransformChanged();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        TransformChanged();
    }

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Quat WorldRotation() const;
    void SetWorldRotation(Quat q);
    Vec3 WorldEulerAngles() const { return WorldRotation().ToEuler(); }
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return WorldRotation().Rotate(local); }
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    // Moves along the object's own axes (rotation and scale of itself excluded from the length).
    void TranslateLocal(Vec3 delta) {
        SetWorldPosition(WorldPosition() + TransformDirection(delta));
    }

    // A follower hears of changes to the local transform or the parent of this object or of
    // any of its ancestors. It must be removed before it goes. Moving an object with no
    // follower on it or below it is not noted at all.
    void AddFollower(TransformFollower& follower);
    void RemoveFollower(TransformFollower& follower);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    const ComponentList& Components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    // On this object or its descendants, depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Hands each of those to visit in the same order, without making a list of them: visit must
    // leave the hierarchy and its components as they are.
    template <class T, class Visit>
    void VisitComponentsInChildren(Visit&& visit, bool includeInactive = false) const;

  private:
    friend class Scene;
    SceneObject(Scene* scene, uint32_t index, uint32_t generation, std::string name);

    void RefreshActiveInHierarchy();
    // Most objects have no follower: their moves cost one test.
    void TransformChanged() {
        if (followersBelow_ != 0) ListAsMoved();
    }
    void ListAsMoved();
    void Detach();
    void AddFollowersBelow(int count);
    template <class T>
    T* FindComponent() const;

    // One address per component type asked for, to remember lookups by; written never, and not
    // const so that no two types' keys can be folded into one.
    template <class T>
    static inline char lookupKey = 0;
    // The last few GetComponent answers, misses too: the same few lookups come every frame, and
    // even without a cast, walking the components costs more than this. A new component forgets
    // them all; components leave only with their object.
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;
    };
    mutable std::array<Lookup, 4> lookups_{};
    mutable size_t nextLookup_ = 0;

    Scene* scene_;
    uint32_t index_;
    uint32_t generation_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    ObjectList children_;
    std::shared_ptr<const ObjectTemplate> template_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    bool listedAsMoved_ = false;
    // Before the components, which may hold some.
    std::vector<TransformFollower*, PoolAllocator<TransformFollower*>> followers_;
    int followersBelow_ = 0;  // on this object and all its descendants
    ComponentList components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::FindComponent() const {
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponent() const {
    const void* key = &lookupKey<T>;
    for (const Lookup& lookup : lookups_)
        if (lookup.key == key) return static_cast<T*>(lookup.found);
    T* found = FindComponent<T>();
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = (nextLookup_ + 1) % lookups_.size();
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T, class Visit>
void SceneObject::VisitComponentsInChildren(Visit&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(c.get())) visit(t);
    for (SceneObject* child : children_)
        child->VisitComponentsInChildren<T>(visit, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponentsInChildren<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
}

template <class T>
Ref<T>::Ref(T* component)
    : owner_(component ? component->Object().Ref() : ObjectRef()), ptr_(component) {}

}  // namespace lava
