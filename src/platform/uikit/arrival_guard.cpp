/*
 * Stamps the guard whenever it is enabled, and tests presses against that time.
 */
#include "platform/uikit/arrival_guard.h"

#include "platform/core/frame_time.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

void ArrivalGuard::Configure(const Fields& fields) {
    fields.Read("settleSeconds", settleSeconds);
}

void ArrivalGuard::OnEnabled() {
    arrivedAt_ = GetServices().time->realTime;
}

bool GuardsAllowPress(const SceneObject& object, double pressedAt) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* guard = ComponentAs<ArrivalGuard>(c.get());
            // Compares when the press began, not when it is released: enabled at 12.0 with 0.5 s
            // to settle, a press at 12.3 is refused and one at 12.5 passes.
            if (guard && guard->IsActiveAndEnabled() &&
                pressedAt < guard->ArrivedAt() + guard->settleSeconds)
                return false;
        }
    }
    return true;
}

}  // namespace lava
