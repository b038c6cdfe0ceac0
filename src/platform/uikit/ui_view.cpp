#include "platform/uikit/ui_view.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/services.h"

namespace lava {

// The one place the UI takes its view from: the camera the world is drawn with, so that the HUD
// moves and zooms with it and world objects can fly onto UI objects.
ViewMapping MainView(const Services& services) {
    if (const Camera* camera = services.renderer->MainCamera()) return camera->View();
    ViewMapping view;
    ScreenSize screen = services.screen();
    if (screen.width > 0 && screen.height > 0) view.screen = screen;
    return view;
}

}  // namespace lava
