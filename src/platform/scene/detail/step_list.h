// The components one step of the frame calls, in the order they run: by step order, then by
// creation. A component joins when it starts (its first frame) and only if it overrides the
// step; one that turns out not to leaves at its first call, one destroyed leaves at once.
//
// Overriding is a matter of the class: once one component is found not to, every other of its
// class leaves too, inactive ones included (they would wait for a call until they came back),
// and none of the class joins again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace lava {

class StepList {
  public:
    // Where in this list a component stands, kept by the component itself.
    using Place = size_t Component::*;
    explicit StepList(Place place) : place_(place) {}

    // Joins at the next Merge, so a pass under way keeps its length.
    void Join(Component& component) {
        if (!Stepless(component)) joining_.push_back(&component);
    }
    void Leave(Component& component);
    // The component at this index of Members, which a pass may be walking, ran the step's empty
    // default: it leaves, with every other of its class.
    void DropStepless(size_t index);
    // In order, with nullptr where one left since the last Merge.
    const std::vector<Component*>& Members() const { return members_; }
    // Closes the holes and brings the joining components in.
    void Merge();

  private:
    static bool RunsBefore(const Component* a, const Component* b);
    bool Stepless(const Component& component) const;
    void Drop(size_t index) {
        members_[index] = nullptr;
        hasHoles_ = true;
    }

    Place place_;
    std::vector<Component*> members_;
    std::vector<Component*> joining_;
    bool hasHoles_ = false;
    // By component class number (see component_type.h): true for a class that does not override
    // the step.
    std::vector<bool> steplessClasses_;
};

}  // namespace lava
