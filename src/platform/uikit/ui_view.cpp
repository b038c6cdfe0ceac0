#include "platform/uikit/ui_view.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace lava {

// The one place the UI takes its view from: the camera the world is drawn with, so that the HUD
// moves and zooms with it and world objects can fly onto UI objects.
ViewMapping MainView(Engine& engine) {
    if (const Camera* camera = engine.GetRenderer().MainCamera()) return camera->View();
    ViewMapping view;
    ScreenSize screen = engine.GetScreenSize();
    if (screen.width > 0 && screen.height > 0) view.screen = screen;
    return view;
}

}  // namespace lava
