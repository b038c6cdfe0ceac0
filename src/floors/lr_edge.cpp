/*
 * Takes the edge's target object from the component's configured fields.
 */
#include "floors/lr_edge.h"

#include "platform/scene/template.h"

namespace lava::game {

void LREdge::Configure(const Fields& fields) {
    targetTPtrans = fields.Object("targetTPtrans");
}

}  // namespace lava::game
