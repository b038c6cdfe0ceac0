// The components one step of the frame calls, in the order they run: by step order, then by
// creation. A component joins when it starts (its first frame) and only if it overrides the
// step; one that turns out not to leaves at its first call, one destroyed leaves at once.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/component.h"

namespace lava {

class StepList {
  public:
    // Where in this list a component stands, kept by the component itself.
    using Place = size_t Component::*;
    explicit StepList(Place place) : place_(place) {}

    // Joins at the next Merge, so a pass under way keeps its length.
    void Join(Component& component) { joining_.push_back(&component); }
    void Leave(Component& component);
    // Leaves the component at this index of Members, which a pass may be walking.
    void Drop(size_t index) {
        members_[index] = nullptr;
        hasHoles_ = true;
    }
    // Closes the holes and brings the joining components in.
    void Merge();
    // In order, with nullptr where one left since the last Merge.
    const std::vector<Component*>& Members() const { return members_; }

  private:
    static bool RunsBefore(const Component* a, const Component* b);

    Place place_;
    std::vector<Component*> members_;
    std::vector<Component*> joining_;
    bool hasHoles_ = false;
};

}  // namespace lava
