// The base of every behaviour attached to a scene object, engine or game.
//
// Steps the engine calls, in the order of one frame (see Engine::RunFrame):
//   OnCreate        inside the create or clone call, after every field of the tree is set
//   OnFirstFrame    once, before the component's first OnFrame
//   OnInput         every frame, before the UI routes the frame's pointer events and before
//                   its physics steps: keys and pads act there, in the frame they arrive
//   OnPhysicsStep   every fixed physics step
//   OnCollisionBegin / OnTriggerEnter / OnTriggerExit   after the physics step that found them
//   OnFrame         every frame; a paused frame skips the components that stand still while
//                   paused (StandsStillWhilePaused), so only the screens and the like go on
//   OnEnabled / OnDisabled   when the component becomes active-and-enabled or stops being so
//   OnDestroyed     when its object is destroyed
// Inactive objects and disabled components get no steps and no contacts.
#pragma once

#include <string>

#include "platform/core/block_pool.h"
#include "platform/scene/object_ref.h"

namespace lava {

class Engine;
class Fields;
class Scene;
class SceneObject;
struct Services;

// Components live in pool blocks: a spawn reuses the memory of those destroyed before it.
class Component : public PoolAllocated {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Services& GetServices() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Reads the component's public fields from its entry in a content file.
    virtual void Configure(const Fields&) {}

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    // Not overriding a step costs nothing: the scene stops calling a step that did nothing, for
    // every component of the class. An override never calls these.
    virtual void OnInput() { noInputStep_ = true; }
    virtual void OnFrame() { noFrameStep_ = true; }
    virtual void OnPhysicsStep() { noPhysicsStep_ = true; }
    virtual void OnCollisionBegin(SceneObject& /*other*/) {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnTriggerExit(SceneObject& /*other*/) {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Within one step, components run by ascending step order, then by creation.
    int StepOrder() const { return stepOrder_; }

    // A part of the game's world stands still while game time is paused (see TimeScale): no
    // frame step, as no physics step. The others keep their frame steps; they are the default.
    bool StandsStillWhilePaused() const { return standsStillWhilePaused_; }

  protected:
    explicit Component(int stepOrder = 0) : stepOrder_(stepOrder) {}
    void SetStandsStillWhilePaused(bool still) { standsStillWhilePaused_ = still; }

  private:
    friend class Scene;
    friend class SceneObject;
    friend class StepList;
    template <class T>
    friend T* ComponentAs(Component* component);

    SceneObject* object_ = nullptr;
    uint32_t typeNumber_ = 0;  // see component_type.h
    int stepOrder_ = 0;
    uint64_t sequence_ = 0;
    size_t frameSlot_ = 0;  // positions in the scene's step lists
    size_t physicsSlot_ = 0;
    size_t inputSlot_ = 0;
    bool enabled_ = true;
    bool standsStillWhilePaused_ = false;
    bool created_ = false;
    bool startedFirstFrame_ = false;
    bool dueToStart_ = false;     // on the scene's list of components to start
    bool wasLive_ = false;        // active-and-enabled as last reported by OnEnabled / OnDisabled
    bool noFrameStep_ = false;    // OnFrame is not overridden
    bool noPhysicsStep_ = false;  // OnPhysicsStep is not overridden
    bool noInputStep_ = false;    // OnInput is not overridden
};

}  // namespace lava
