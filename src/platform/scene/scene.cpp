/*
 * Owns the object tree in numbered slots and takes each component from creation through its steps
 * to destruction. An attached component waits for the outermost build to close, gets its creation
 * step once it is live, is queued for the first-frame pass and joins the step lists only there.
 * Steps can call back into the scene, so the queues of creations, starts, destroys and moves are
 * swapped aside before they are walked, and new entries land in a fresh list. Destroy only queues
 * a handle; FlushDestroys resolves it and DestroyNow does the work.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

Scene::Scene(Engine& engine, const Services& services) : engine_(engine), services_(services) {}

Scene::~Scene() {
    // Tear down root by root so destruction steps still see a consistent scene.
    while (!roots_.empty()) DestroyNow(roots_.back());
}

// A slot's generation goes up when its object is freed, so an old handle to a reused slot fails
// the comparison. An object whose destruction steps are running still resolves.
SceneObject* Scene::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.object) return nullptr;
    return slot.object.get();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation its last destruction left, which is what sets the new
        // object's handles apart from the old ones.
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
    ++structureVersion_;
    if (parent) {
        // SetParent for an object with no place yet, no transform to keep and no follower.
        ++structureVersion_;
        object->parent_ = parent;
        parent->children_.push_back(object);
        object->RefreshActiveInHierarchy();
    } else {
        roots_.push_back(object);
    }
    return object;
}

void Scene::Attach(Component* component) {
    // Numbers are handed out once and only rise, so they give creation order without ties; the
    // start pass and the step lists both sort by them.
    component->sequence_ = nextSequence_++;
    if (Building())
        deferredCreation_.push_back(component);
    else
        RefreshLive(*component);
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // A creation step may build more; the lists of those builds reuse storage kept from before.
    std::vector<Component*> created;
    // Taken out before any creation step runs, because a step that instantiates a template opens a
    // build of its own and fills deferredCreation_ again.
    created.swap(deferredCreation_);
    if (!spareCreationLists_.empty()) {
        deferredCreation_.swap(spareCreationLists_.back());
        spareCreationLists_.pop_back();
    }
    for (Component* c : created)
        if (c->object_ && !c->object_->destroying_) RefreshLive(*c);
    created.clear();
    spareCreationLists_.push_back(std::move(created));
}

void Scene::RefreshLive(Component& c) {
    // Only components without their creation step are held back by an open build; one already
    // created is still switched on or off at once.
    if (Building() && !c.created_) return;
    bool live = c.IsActiveAndEnabled();
    if (live == c.wasLive_) return;
    c.wasLive_ = live;
    if (live) {
        if (!c.startedFirstFrame_) DueToStart(c);
        // Creation waits until the object is first active, then runs once.
        if (!c.created_) {
            // Set before the call, so that a liveness change during OnCreate that comes back here
            // cannot run the creation step a second time.
            c.created_ = true;
            c.OnCreate();
            // A creation step may leave its own component switched off, and then OnEnabled must
            // not follow.
            if (!c.IsActiveAndEnabled() || !c.wasLive_) return;
        }
        c.OnEnabled();
    } else if (c.created_) {
        c.OnDisabled();
    }
}

void Scene::DueToStart(Component& c) {
    if (c.dueToStart_) return;
    c.dueToStart_ = true;
    // The pass under way looks at every component waiting when it began, in order.
    if (c.sequence_ >= startBefore_ || c.sequence_ <= startingNow_) {
        dueToStart_.push_back(&c);
        return;
    }
    auto later = [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; };
    // The search starts past startAt_, so nothing already visited moves. With the pass at sequence
    // 5 and startBefore_ at 9, a component numbered 7 is inserted here, while 3 and 12 wait for
    // the next pass. Between passes startBefore_ is 0, which sends every component to the waiting
    // list.
    startBatch_.insert(
        std::upper_bound(startBatch_.begin() + long(startAt_) + 1, startBatch_.end(), &c, later),
        &c);
}

namespace {

// IsActiveAndEnabled for a component on an object, without a call: the step loops ask it of
// every member at every pass.
bool LiveOnItsObject(const Component& c) {
    const SceneObject& o = c.Object();
    return c.Enabled() && o.ActiveInHierarchy() && !o.IsDestroying();
}

}  // namespace

template <void (Component::*Step)(), bool Component::*Stepless>
void Scene::RunSteps(StepList& list, bool paused) {
    list.Merge();
    const std::vector<Component*>& members = list.Members();
    for (size_t i = 0, n = members.size(); i < n; ++i) {
        Component* c = members[i];
        // Asked right before each call, so a component switched off by an earlier member of the
        // same pass is already skipped.
        if (!c || !LiveOnItsObject(*c)) continue;
        if (paused && c->standsStillWhilePaused_) continue;
        (c->*Step)();
        if (c->*Stepless) list.DropStepless(i);
    }
}

// Input and physics steps pass false for paused, so standsStillWhilePaused_ holds back OnFrame
// alone.
void Scene::RunInputSteps() {
    RunSteps<&Component::OnInput, &Component::noInputStep_>(inputSteps_, false);
}

void Scene::RunPhysicsSteps() {
    RunSteps<&Component::OnPhysicsStep, &Component::noPhysicsStep_>(physicsSteps_, false);
}

void Scene::RunFirstFrameSteps() {
    // Components start in the order they were created, each once it is live.
    if (dueToStart_.empty()) return;
    startBatch_.swap(dueToStart_);
    std::sort(startBatch_.begin(), startBatch_.end(),
              [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
    // Components created during the pass wait for the next one.
    startBefore_ = nextSequence_;
    // Walked by index, with the size read anew each turn, because DueToStart can insert into the
    // batch during OnFirstFrame and DestroyNow can erase from it.
    for (startAt_ = 0; startAt_ < startBatch_.size(); ++startAt_) {
        Component* c = startBatch_[startAt_];
        startingNow_ = c->sequence_;
        c->dueToStart_ = false;
        // One that is not live at its turn simply falls off the list; startedFirstFrame_ stays
        // false, so RefreshLive queues it again when it next becomes live.
        if (!c->IsActiveAndEnabled() || !c->created_) continue;
        c->startedFirstFrame_ = true;
        // Joined before OnFirstFrame, while the component surely exists: if that step destroys it,
        // Leave finds it among the joining ones and takes it out.
        physicsSteps_.Join(*c);
        frameSteps_.Join(*c);
        inputSteps_.Join(*c);
        c->OnFirstFrame();
    }
    startBatch_.clear();
    startBefore_ = 0;
}

void Scene::RunFrameSteps(bool paused) {
    RunSteps<&Component::OnFrame, &Component::noFrameStep_>(frameSteps_, paused);
}

// The same object may be queued several times: the first destruction makes the other handles
// resolve to nullptr. A negative delay counts as none.
void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0)
        delayedDestroys_.push_back({object->Ref(), delaySeconds});
    else
        destroyQueue_.push_back(object->Ref());
}

void Scene::FlushDestroys(float frameSeconds) {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The time is taken off before the test, so a delay of 0.05 with frames of 0.02 runs out
        // in the third flush, at about -0.01.
        it->remaining -= frameSeconds;
        if (it->remaining <= 0) {
            destroyQueue_.push_back(it->object);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Destruction steps may ask for more destroys; those go in the same flush.
    // The two lists trade storage, so that neither grows again once it has held a flush.
    while (!destroyQueue_.empty()) {
        flushing_.swap(destroyQueue_);
        // A handle answers nullptr here if its object already went as a descendant of an earlier
        // entry.
        for (const ObjectRef& ref : flushing_)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
        flushing_.clear();
    }
}

// Lists a parent before its children, an order DestroyNow relies on when it frees the list from
// the back.
void Scene::CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (SceneObject* child : object->children_) CollectSubtree(child, out);
}

void Scene::DestroyNow(SceneObject* object) {
    if (!object || object->destroying_) return;
    ++structureVersion_;
    // A destruction step may destroy another tree at once: each level takes its own list, from
    // those kept from earlier destructions.
    std::vector<SceneObject*> doomed;
    if (!spareSubtrees_.empty()) {
        doomed.swap(spareSubtrees_.back());
        spareSubtrees_.pop_back();
    }
    CollectSubtree(object, doomed);
    // The whole subtree is marked before any step runs, so a Destroy or DestroyNow that a step
    // asks for within it returns at once instead of starting over.
    for (SceneObject* o : doomed) o->destroying_ = true;
    // Every destruction step runs while the whole subtree still exists.
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->wasLive_) {
                c->wasLive_ = false;
                c->OnDisabled();
            }
            // A component that never became live had no creation step, so it gets no destruction
            // step either.
            if (c->created_) c->OnDestroyed();
        }
    }
    object->Detach();
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            physicsSteps_.Leave(*c);
            frameSteps_.Leave(*c);
            inputSteps_.Leave(*c);
            // A flagged component in startBatch_ stands after startAt_, since the pass clears the
            // flag on arrival. Erasing it therefore leaves the index of the running pass right.
            if (c->dueToStart_) {
                std::erase(dueToStart_, c.get());
                std::erase(startBatch_, c.get());
            }
            std::replace(deferredCreation_.begin(), deferredCreation_.end(), c.get(),
                         static_cast<Component*>(nullptr));
        }
    }
    // Children are freed before their parents. The generation goes up before the object is reset,
    // so a handle used while its destructor runs already answers nullptr.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        Slot& slot = slots_[(*it)->index_];
        ++slot.generation;
        freeSlots_.push_back((*it)->index_);
        --liveObjects_;
        slot.object.reset();
    }
    doomed.clear();
    spareSubtrees_.push_back(std::move(doomed));
}

void Scene::DeliverMoves() {
    delivering_.swap(moved_);
    for (const ObjectRef& ref : delivering_) {
        if (SceneObject* object = ref.Get()) {
            // Cleared before the followers are told, so that a move made in answer can list the
            // object again, for the next delivery.
            object->listedAsMoved_ = false;
            TellFollowersBelow(*object);
        }
    }
    delivering_.clear();
}

void Scene::TellFollowersBelow(const SceneObject& object) {
    // The count has to cover the object's own followers as well as those further down, because a
    // zero skips both loops.
    if (object.followersBelow_ == 0) return;
    for (TransformFollower* follower : object.followers_) follower->ObjectMoved();
    for (const SceneObject* child : object.children_) TellFollowersBelow(*child);
}

void Scene::RemoveRoot(SceneObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

namespace {
// Searches depth first, each object before its children. An inactive object hides everything below
// it, even from a search for a descendant's name.
SceneObject* FindIn(const ObjectList& list, auto&& match) {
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

// For "/Hud/Bar/Fill" the root must be named Hud, and "Bar/Fill" goes to its FindChild. Roots may
// share a name: if one lacks the rest of the path, the next is tried.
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
    // LayerMask gives each layer one bit of a uint32_t, so an index of 32 or more would shift out
    // of range.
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

// Asking for a mask also registers unknown names. In a new scene, "Default" and one new name get
// indices 0 and 1, hence the mask 1 | 2 = 3.
uint32_t Scene::LayerMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= 1u << LayerIndex(n);
    return mask;
}

SceneObject* Scene::Instantiate(const ObjectTemplate* tmpl, SceneObject* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    SceneObject* root = BuildTemplate(*this, *tmpl, parent);
    EndBuild();
    return root;
}

SceneObject* Scene::Instantiate(const ObjectTemplate* tmpl, Vec3 worldPosition, Quat worldRotation,
                                SceneObject* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    SceneObject* root = BuildTemplate(*this, *tmpl, parent);
    if (root) {
        // Placed while the build is still open, so the creation steps run by EndBuild already see
        // the object where it belongs.
        root->SetWorldPosition(worldPosition);
        root->SetWorldRotation(worldRotation);
    }
    EndBuild();
    return root;
}

SceneObject* Scene::Instantiate(std::string_view templatePath, Vec3 worldPosition,
                                Quat worldRotation, SceneObject* parent) {
    auto tmpl = services_.resources->Load<ObjectTemplate>(templatePath);
    SceneObject* root = Instantiate(tmpl.get(), worldPosition, worldRotation, parent);
    // A failed load ends in a null root above, so only a built object is given its template.
    if (root) root->SetSourceTemplate(std::move(tmpl));
    return root;
}

bool Scene::LoadScene(std::string_view scenePath) {
    auto file = services_.resources->Load<ObjectTemplate>(scenePath);
    if (!file) return false;
    // The file's own list, not a copy: its plan is kept by the file.
    static const nlohmann::json kNoObjects = nlohmann::json::array();
    auto listed = file->root.find("objects");
    // A file without "objects" counts as an empty scene and loads successfully; only a value that
    // is not a list is refused.
    const nlohmann::json& objects = listed != file->root.end() ? *listed : kNoObjects;
    if (!objects.is_array()) {
        Log::Error("scene " + file->path + ": \"objects\" is not a list");
        return false;
    }
    BeginBuild();
    BuildTemplateNodes(*this, *file, objects);
    EndBuild();
    return true;
}

}  // namespace lava
