// The marker of a screen edge: the character touching it is carried across to the x of its
// target, on the other side of the row.
#pragma once

#include "platform/scene/component.h"

namespace lava {
class SceneObject;
}

namespace lava::game {

class LREdge : public Component {
  public:
    // Field: "targetTPtrans", the path of the target object in the same tree.
    void Configure(const Fields& fields) override;

    SceneObject* targetTPtrans = nullptr;
};

}  // namespace lava::game
