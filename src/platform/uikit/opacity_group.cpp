/*
 * Folds the opacity groups on an object and its ancestors into one answer. The three free
 * functions share one upward walk: alphas are multiplied, while the two flags hold only if every
 * group visited agrees. An object without groups gets 1 or true.
 */
#include "platform/uikit/opacity_group.h"

#include <algorithm>

#include "platform/scene/component_type.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

void OpacityGroup::Configure(const Fields& fields) {
    fields.Read("alpha", alpha_);
    fields.Read("interactable", interactable);
    fields.Read("blocksInput", blocksInput);
    fields.Read("ignoreParentGroups", ignoreParentGroups);
    // The value was read in unclamped, so it is passed through the setter to bring it into 0 to 1.
    SetAlpha(alpha_);
}

void OpacityGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {

// Calls visit for every group that counts for the object, nearest first.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // Most objects have no group: the object's remembered lookup says so without casting
        // each of its components.
        if (!o->GetComponent<OpacityGroup>()) continue;
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* group = ComponentAs<OpacityGroup>(c.get());
            // A disabled group neither counts nor ends the walk, even if it ignores its parents.
            if (!group || !group->Enabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after the whole object, so all enabled groups on it count, whatever their order.
        if (stop) return;
    }
}

}  // namespace

float GroupAlpha(const SceneObject& object) {
    float alpha = 1;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroup(object, [&](const OpacityGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const OpacityGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool GroupsBlockInput(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const OpacityGroup& g) { blocks = blocks && g.blocksInput; });
    return blocks;
}

}  // namespace lava
