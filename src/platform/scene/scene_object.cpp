/*
 * Keeps an object's place in the tree, its transform and its components in step with the Scene
 * that owns it. World values are not stored but worked out on request by walking up the parents.
 * Reparenting, reordering, a change of effective activity and a new component raise the scene's
 * structureVersion_; a changed transform lists the object as moved if a follower sits on it or
 * below it. Those follower counts are summed up the ancestors, so a move between parents must take
 * them out of one branch and add them to the other.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace lava {

SceneObject* ObjectRef::Get() const {
    return scene_ ? scene_->Resolve(index_, generation_) : nullptr;
}

SceneObject::SceneObject(Scene* scene, uint32_t index, uint32_t generation, std::string name)
    : scene_(scene), index_(index), generation_(generation), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

ObjectRef SceneObject::Ref() const {
    return ObjectRef(scene_, index_, generation_);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's stored flag, so a parent must be refreshed before its children. An
    // unchanged result ends the walk: a child that is itself switched off shields its subtree when
    // the parent is toggled.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ++scene_->structureVersion_;
    for (auto& c : components_) scene_->RefreshLive(*c);
    // The list may change under a handler; walk a copy.
    ObjectList children = children_;
    for (SceneObject* child : children) child->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::Child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    ++scene_->structureVersion_;
    list.erase(it);
    // Checked after the erase, so the size leaves this object out: among four siblings, 3 means
    // the end of the remaining three, and so do -1 and 9.
    if (index < 0 || size_t(index) > list.size()) index = int(list.size());
    list.insert(list.begin() + index, this);
}

void SceneObject::Detach() {
    if (parent_) {
        // Must run while parent_ still leads to the ancestors whose counts go down.
        parent_->AddFollowersBelow(-followersBelow_);
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    } else {
        scene_->RemoveRoot(this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsDescendantOf(*this)) return;  // would make a loop
    // Taken before Detach, since these walk up the old parents.
    Vec3 worldPos = WorldPosition();
    Quat worldRot = WorldRotation();
    Vec3 worldScale = LossyScale();
    Detach();
    ++scene_->structureVersion_;
    parent_ = parent;
    if (parent_) parent_->AddFollowersBelow(followersBelow_);
    // Needed without keepWorld too: the same local values under another parent give another world
    // pose.
    TransformChanged();
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    if (keepWorld) {
        SetWorldPosition(worldPos);
        SetWorldRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Undoes LossyScale per axis: world scale 6 under a parent scale of 2 gives local 3. Under
        // a parent scale of 0 the world figure is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so that whatever reacts to the change finds parent, lists and transform in
    // place.
    RefreshActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives the object
        // itself.
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (SceneObject* child : at->children_) {
            if (child->name_ == segment && !child->destroying_) {
                // The first match is final: if two children are named "a" and only the second
                // holds "b", "a/b" finds nothing.
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::ListAsMoved() {
    // The flag keeps an object to one entry in moved_ however often it is changed.
    if (listedAsMoved_) return;
    listedAsMoved_ = true;
    scene_->moved_.push_back(Ref());
}

void SceneObject::AddFollower(TransformFollower& follower) {
    followers_.push_back(&follower);
    AddFollowersBelow(1);
}

void SceneObject::RemoveFollower(TransformFollower& follower) {
    // std::erase returns how many entries went, so a follower added twice lowers the counts by 2
    // and an unknown one by 0.
    AddFollowersBelow(-int(std::erase(followers_, &follower)));
}

void SceneObject::AddFollowersBelow(int count) {
    for (SceneObject* o = this; o; o = o->parent_) o->followersBelow_ += count;
}

Vec3 SceneObject::WorldPosition() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetWorldPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat SceneObject::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
}

void SceneObject::SetWorldRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? parent_->WorldRotation().Inverse() * q : q);
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then translation: with no rotation, scale 2 and position x = 5, a
    // local x of 1 becomes 7.
    Vec3 p = localRotation_.Rotate(local.Scaled(localScale_)) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first. An axis with scale 0 has lost
    // its coordinate and yields 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse().Rotate(p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->typeNumber_ = component_type_detail::NumberOf(typeid(*raw));
    components_.push_back(std::move(component));
    ++scene_->structureVersion_;
    // A remembered miss for this type would hide the new component. Forgotten before Attach, so
    // that lookups made from there find it.
    lookups_ = {};
    scene_->Attach(raw);
    return raw;
}

}  // namespace lava
