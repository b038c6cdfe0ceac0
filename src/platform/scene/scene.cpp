#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/template.h"

namespace lava {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Tear down root by root so destruction steps still see a consistent scene.
    while (!roots_.empty()) DestroyNow(roots_.back());
}

SceneObject* Scene::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.object) return nullptr;
    return slot.object.get();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new SceneObject(this, index, slot.generation, std::move(name)));
    SceneObject* object = slot.object.get();
    ++liveObjects_;
    roots_.push_back(object);
    if (parent) object->SetParent(parent, false);
    return object;
}

void Scene::Attach(Component* component) {
    component->sequence_ = nextSequence_++;
    pendingSteppers_.push_back(component);
    awaitingFirstFrame_.push_back(component);
    firstFrameDue_ = true;
    if (Building())
        deferredCreation_.push_back(component);
    else
        RefreshLive(*component);
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> created;
    created.swap(deferredCreation_);
    for (Component* c : created)
        if (c->object_ && !c->object_->destroying_) RefreshLive(*c);
}

void Scene::RefreshLive(Component& c) {
    if (Building() && !c.created_) return;
    bool live = c.IsActiveAndEnabled();
    if (live == c.wasLive_) return;
    c.wasLive_ = live;
    if (live) {
        firstFrameDue_ = true;
        // Creation waits until the object is first active, then runs once.
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
            if (!c.IsActiveAndEnabled() || !c.wasLive_) return;
        }
        c.OnEnabled();
    } else if (c.created_) {
        c.OnDisabled();
    }
}

void Scene::MergePendingSteppers() {
    if (pendingSteppers_.empty() && !hasHoles_) return;
    std::erase(steppers_, nullptr);
    hasHoles_ = false;
    for (Component* c : pendingSteppers_)
        if (c) steppers_.push_back(c);
    pendingSteppers_.clear();
    std::stable_sort(steppers_.begin(), steppers_.end(), [](Component* a, Component* b) {
        return a->stepOrder_ != b->stepOrder_ ? a->stepOrder_ < b->stepOrder_
                                              : a->sequence_ < b->sequence_;
    });
    for (size_t i = 0; i < steppers_.size(); ++i) steppers_[i]->slot_ = i;
}

void Scene::RunPhysicsSteps() {
    MergePendingSteppers();
    for (size_t i = 0, n = steppers_.size(); i < n; ++i) {
        Component* c = steppers_[i];
        if (!c || c->noPhysicsStep_ || !c->startedFirstFrame_ || !c->IsActiveAndEnabled()) continue;
        c->OnPhysicsStep();
        if (c->noPhysicsStep_) DropIfStepless(i);
    }
}

void Scene::DropIfStepless(size_t slot) {
    if (!steppers_[slot]->noFrameStep_ || !steppers_[slot]->noPhysicsStep_) return;
    steppers_[slot] = nullptr;
    hasHoles_ = true;
}

void Scene::RunFirstFrameSteps() {
    // A waiting component can start only once it has become live, which RefreshLive notes: until
    // then the ones left waiting by the last pass all stay so.
    if (awaitingFirstFrame_.empty() || !firstFrameDue_) return;
    firstFrameDue_ = false;
    std::vector<Component*>& waiting = firstFrameBatch_;
    waiting.swap(awaitingFirstFrame_);
    for (Component*& c : waiting) {
        if (!c) continue;
        if (c->IsActiveAndEnabled() && c->created_) {
            c->startedFirstFrame_ = true;
            c->OnFirstFrame();
            c = nullptr;
        }
    }
    // Components still inactive wait for a later frame; ones added meanwhile keep their place.
    for (Component* c : waiting)
        if (c && c->object_ && !c->object_->destroying_) awaitingFirstFrame_.push_back(c);
    waiting.clear();
}

void Scene::RunFrameSteps(bool paused) {
    MergePendingSteppers();
    for (size_t i = 0, n = steppers_.size(); i < n; ++i) {
        Component* c = steppers_[i];
        if (!c || c->noFrameStep_ || !c->startedFirstFrame_ || !c->IsActiveAndEnabled()) continue;
        if (paused && c->standsStillWhilePaused_) continue;
        c->OnFrame();
        if (c->noFrameStep_) DropIfStepless(i);
    }
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0)
        delayedDestroys_.push_back({object->Ref(), delaySeconds});
    else
        destroyQueue_.push_back(object->Ref());
}

void Scene::FlushDestroys(float frameSeconds) {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        it->remaining -= frameSeconds;
        if (it->remaining <= 0) {
            destroyQueue_.push_back(it->object);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Destruction steps may ask for more destroys; those go in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectRef> queue;
        queue.swap(destroyQueue_);
        for (const ObjectRef& ref : queue)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
    }
}

void Scene::CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (SceneObject* child : object->children_) CollectSubtree(child, out);
}

void Scene::DestroyNow(SceneObject* object) {
    if (!object || object->destroying_) return;
    std::vector<SceneObject*> doomed;
    CollectSubtree(object, doomed);
    for (SceneObject* o : doomed) o->destroying_ = true;
    // Every destruction step runs while the whole subtree still exists.
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->wasLive_) {
                c->wasLive_ = false;
                c->OnDisabled();
            }
            if (c->created_) c->OnDestroyed();
        }
    }
    object->Detach();
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->slot_ < steppers_.size() && steppers_[c->slot_] == c.get()) {
                steppers_[c->slot_] = nullptr;
                hasHoles_ = true;
            }
            std::replace(pendingSteppers_.begin(), pendingSteppers_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(awaitingFirstFrame_.begin(), awaitingFirstFrame_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(firstFrameBatch_.begin(), firstFrameBatch_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(deferredCreation_.begin(), deferredCreation_.end(), c.get(),
                         static_cast<Component*>(nullptr));
        }
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        Slot& slot = slots_[(*it)->index_];
        ++slot.generation;
        freeSlots_.push_back((*it)->index_);
        --liveObjects_;
        slot.object.reset();
    }
}

void Scene::DeliverMoves() {
    delivering_.swap(moved_);
    for (const ObjectRef& ref : delivering_) {
        if (SceneObject* object = ref.Get()) {
            object->listedAsMoved_ = false;
            TellFollowersBelow(*object);
        }
    }
    delivering_.clear();
}

void Scene::TellFollowersBelow(const SceneObject& object) {
    if (object.followersBelow_ == 0) return;
    for (TransformFollower* follower : object.followers_) follower->ObjectMoved();
    for (const SceneObject* child : object.children_) TellFollowersBelow(*child);
}

void Scene::RemoveRoot(SceneObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

namespace {
SceneObject* FindIn(const std::vector<SceneObject*>& list, auto&& match) {
    for (SceneObject* o : list) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (match(*o)) return o;
        if (SceneObject* found = FindIn(o->Children(), match)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
    return FindIn(roots_, [&](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindIn(roots_, [&](const SceneObject& o) { return o.Tag() == tag; });
}

SceneObject* Scene::FindPath(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->Name() != first || root->IsDestroying()) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Scene::LayerIndex(std::string_view name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    if (layers_.size() >= 32) {
        Log::Error("too many physics layers; " + std::string(name) + " goes to Default");
        return 0;
    }
    layers_.emplace_back(name);
    return int(layers_.size() - 1);
}

const std::string& Scene::LayerName(int index) const {
    static const std::string none;
    return index >= 0 && size_t(index) < layers_.size() ? layers_[size_t(index)] : none;
}

uint32_t Scene::LayerMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= 1u << LayerIndex(n);
    return mask;
}

SceneObject* Scene::Instantiate(const ObjectTemplate* tmpl, SceneObject* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    SceneObject* root = BuildNode(*this, tmpl->root, parent, tmpl->path, &tmpl->parts);
    EndBuild();
    return root;
}

SceneObject* Scene::Instantiate(const ObjectTemplate* tmpl, Vec3 worldPosition, Quat worldRotation,
                                SceneObject* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    SceneObject* root = BuildNode(*this, tmpl->root, parent, tmpl->path, &tmpl->parts);
    if (root) {
        root->SetWorldPosition(worldPosition);
        root->SetWorldRotation(worldRotation);
    }
    EndBuild();
    return root;
}

SceneObject* Scene::Instantiate(std::string_view templatePath, Vec3 worldPosition,
                                Quat worldRotation, SceneObject* parent) {
    auto tmpl = engine_.GetResources().Load<ObjectTemplate>(templatePath);
    SceneObject* root = Instantiate(tmpl.get(), worldPosition, worldRotation, parent);
    if (root) root->SetSourceTemplate(std::move(tmpl));
    return root;
}

bool Scene::LoadScene(std::string_view scenePath) {
    auto file = engine_.GetResources().Load<ObjectTemplate>(scenePath);
    if (!file) return false;
    const nlohmann::json& objects =
        file->root.contains("objects") ? file->root["objects"] : nlohmann::json::array();
    if (!objects.is_array()) {
        Log::Error("scene " + file->path + ": \"objects\" is not a list");
        return false;
    }
    BeginBuild();
    BuildNodes(*this, objects, file->path, &file->parts);
    EndBuild();
    return true;
}

}  // namespace lava
