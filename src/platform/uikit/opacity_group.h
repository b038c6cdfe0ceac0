// An opacity group fades everything under its object together and can switch off its input.
//
// Content fields: "alpha", "interactable", "blocksInput", "ignoreParentGroups".
#pragma once

#include "platform/scene/component.h"

namespace lava {

class OpacityGroup : public Component {
  public:
    void Configure(const Fields& fields) override;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    // Buttons and toggles under a non-interactable group ignore presses; they still catch them.
    bool interactable = true;
    // When false, pointers pass through everything under the group to what lies below.
    bool blocksInput = true;
    // Groups further up no longer count below this one.
    bool ignoreParentGroups = false;

  private:
    float alpha_ = 1;
};

// What the enabled groups on an object and its ancestors say, up to one that ignores its parents.
float GroupAlpha(const SceneObject& object);
bool GroupsAllowInteraction(const SceneObject& object);
bool GroupsBlockInput(const SceneObject& object);

}  // namespace lava
