/*
 * Loads the icon picture and hands its size and pixels to the backend, or does nothing when the
 * load gives none.
 */
#include "app/window_identity.h"

#include "platform/engine/engine.h"
#include "platform/render/picture.h"

namespace lava {

void ShowAppIcon(Engine& engine) {
    if (auto icon = engine.GetResources().Load<Picture>("Pictures/UI/app_icon"))
        engine.GetBackend().SetIcon(icon->Width(), icon->Height(), icon->Argb());
}

}  // namespace lava
