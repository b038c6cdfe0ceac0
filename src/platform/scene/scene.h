// The scene: owns every object, answers lookups, runs the components' steps and destroys objects
// at the end of the frame. Objects live in generational slots so handles detect destruction.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/detail/step_list.h"
#include "platform/scene/scene_object.h"

namespace lava {

class Engine;
struct ObjectTemplate;
struct Services;

class Scene {
  public:
    Scene(Engine& engine, const Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The engine, for the game above it; the engine's own services reach one another through
    // GetServices, which names no engine.
    Engine& GetEngine() const { return engine_; }
    const Services& GetServices() const { return services_; }

    // A new empty object, active, at the parent's origin (or the world origin).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

    // Builds an object tree from a template: every component is created and configured first,
    // then the creation steps run, all before this call returns. nullptr for a null template.
    SceneObject* Instantiate(const ObjectTemplate* tmpl, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate* tmpl, Vec3 worldPosition, Quat worldRotation,
                             SceneObject* parent = nullptr);
    // The same, with the template loaded by resource path ("Prefab/Floor").
    SceneObject* Instantiate(std::string_view templatePath, Vec3 worldPosition,
                             Quat worldRotation = {}, SceneObject* parent = nullptr);

    // Loads a scene file (same format as a template, with a list of root objects). Creation steps
    // run in the order the objects stand in the file, depth first.
    bool LoadScene(std::string_view scenePath);

    // Lookups answer nullptr when nothing matches.
    SceneObject* Find(std::string_view name) const;        // an active object by name
    SceneObject* FindPath(std::string_view path) const;    // "Root/child/grandchild", inactive too
    SceneObject* FindWithTag(std::string_view tag) const;  // an active object by tag
    const ObjectList& Roots() const { return roots_; }
    size_t ObjectCount() const { return liveObjects_; }
    // Changes whenever an object is made, destroyed, moved in the hierarchy (parent or sibling
    // order), switched on or off there, or given a component: what the UI's layout hangs on.
    uint64_t StructureVersion() const { return structureVersion_; }

    // Destroy at the end of this frame (delay 0) or after delaySeconds of game time.
    void Destroy(SceneObject* object, float delaySeconds = 0);
    // Destroy at once, with its descendants. Prefer Destroy inside steps.
    void DestroyNow(SceneObject* object);

    // Tells the followers of every object whose transform or parent changed since the last
    // delivery, and those of all the objects below it, that their object moved. Physics runs
    // it before each step.
    void DeliverMoves();

    // Physics layers by name, numbered on first use; at most 32.
    int LayerIndex(std::string_view name);
    const std::string& LayerName(int index) const;
    uint32_t LayerMask(std::initializer_list<std::string_view> names);

    // Steps of the frame, run by Engine::RunFrame in its order.
    void RunInputSteps();
    void RunPhysicsSteps();
    void RunFirstFrameSteps();
    // A paused frame skips the components that stand still while paused.
    void RunFrameSteps(bool paused);
    void FlushDestroys(float frameSeconds);

    SceneObject* Resolve(uint32_t index, uint32_t generation) const;

    // While a build is open, components get their fields but no creation step; closing the
    // outermost build runs the creation steps of everything added, in the order it was added.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

  private:
    friend class SceneObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct DelayedDestroy {
        ObjectRef object;
        float remaining;
    };

    // One pass of a step over its list: the live members in order (on a paused frame, not those
    // that stand still while paused), each found running the step's empty default leaving it.
    template <void (Component::*Step)(), bool Component::*Stepless>
    void RunSteps(StepList& list, bool paused);
    void Attach(Component* component);
    void RefreshLive(Component& component);
    // A component not started yet that has become live is started by the next first-frame pass,
    // or by the one under way if it would have reached it there.
    void DueToStart(Component& component);
    void RemoveRoot(SceneObject* object);
    void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out);
    static void TellFollowersBelow(const SceneObject& object);
    bool Building() const { return buildDepth_ > 0; }

    Engine& engine_;
    const Services& services_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    ObjectList roots_;
    size_t liveObjects_ = 0;
    uint64_t structureVersion_ = 1;

    StepList physicsSteps_{&Component::physicsSlot_};
    StepList frameSteps_{&Component::frameSlot_};
    StepList inputSteps_{&Component::inputSlot_};
    // Components not started that became live since the last first-frame pass. The others wait
    // on no list: becoming live puts them here.
    std::vector<Component*> dueToStart_;
    // The pass under way: its components by sequence (kept to reuse its storage), where it
    // stands, and the first sequence it leaves to the next pass (0 between passes).
    std::vector<Component*> startBatch_;
    size_t startAt_ = 0;
    uint64_t startingNow_ = 0;
    uint64_t startBefore_ = 0;
    uint64_t nextSequence_ = 1;
    int buildDepth_ = 0;
    std::vector<Component*> deferredCreation_;
    std::vector<std::vector<Component*>> spareCreationLists_;

    std::vector<ObjectRef> destroyQueue_;
    std::vector<ObjectRef> flushing_;  // the queue being flushed, kept to reuse its storage
    std::vector<std::vector<SceneObject*>> spareSubtrees_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::string> layers_{"Default"};
    std::vector<ObjectRef> moved_;       // each object at most once between deliveries
    std::vector<ObjectRef> delivering_;  // kept to reuse its storage
};

}  // namespace lava
