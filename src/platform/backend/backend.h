// What a backend owes the engine: events, the screen's size, frame timing and presenting.
//
// Two backends stand behind this face:
//   - window (window_backend.cpp): an SDL window and renderer, the page's canvas in a browser;
//     real clock; frame limiter (the browser paces frames itself).
//   - headless (headless_backend_desktop.cpp): no window and no audio device; every frame lasts
//     exactly 1 / kHeadlessFrameRate seconds of simulated real time, so runs repeat exactly. In a
//     browser (headless_backend_web.cpp) the same, but every few frames are drawn on the canvas.
// A call a backend cannot serve does nothing (and logs once where that matters).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/input_events.h"

namespace lava {

class DrawSurface;  // engine-internal: detail/draw_surface.h

constexpr int kHeadlessFrameRate = 120;

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct BackendConfig {
    ScreenSize size{540, 960};
    bool sizeAskedFor = false;  // a window otherwise takes its size from the screen
    std::string title = "Lava Leap";
    bool offscreenRendering = false;  // headless: still render frames (for screenshots)
    bool fullscreen = false;          // a window opens filling the screen
    // A window's renderer is made by StartDrawing (or the first draw) instead of with the window:
    // making it (a GPU driver's start, a tenth of a second on a software one) can then overlap
    // with loading the first scene, whose pictures decode on worker threads meanwhile.
    bool drawingStartsLater = false;
    // Headless: whether the machine it stands for has keys (a phone's touch screen has none).
    bool keyboard = true;
};

// A window as the player left it: what a later start opens again.
struct WindowState {
    bool fullscreen = false;
    ScreenSize size;  // the window's size while not fullscreen, in window points
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual bool Headless() const = 0;
    // Appends everything that happened since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Drawable size in pixels (high-DPI aware).
    virtual ScreenSize Size() const = 0;
    // Real seconds since the previous call.
    virtual double RealFrameSeconds() = 0;
    // Sleeps as needed so frames come no faster than the target rate; headless never waits.
    virtual void LimitFrameRate(int targetFps) = 0;
    // Shows the frame drawn since the last present.
    virtual void Present() = 0;
    // False while the window is minimised or hidden: a frame drawn would show nowhere, so the
    // engine draws none, and the frame limiter sleeps, woken early by anything that happens.
    virtual bool Shown() const { return true; }
    // What frames are drawn into, or nullptr when nothing is drawn.
    virtual DrawSurface* Drawing() = 0;
    // Makes what frames are drawn with, if that was put off (BackendConfig::drawingStartsLater);
    // false with the reason when it cannot be made.
    virtual bool StartDrawing(std::string& /*error*/) { return true; }
    virtual void ToggleFullscreen() {}
    // Headless answers a window of its screen's size, never fullscreen.
    virtual WindowState Window() const { return {false, Size()}; }
    virtual void SetFullscreen(bool) {}
    // Kept within the screen; leaves fullscreen first.
    virtual void SetWindowSize(ScreenSize) {}
    // The picture a window shows in its title bar and in task lists, row by row from the top,
    // each pixel 0xAARRGGBB. Nothing to show it on does nothing.
    virtual void SetIcon(int /*width*/, int /*height*/, std::span<const uint32_t> /*argb*/) {}
    // Whether the player can be expected to have keys to press: not on a touch screen that has
    // no mouse either, as a phone's browser reports it.
    virtual bool HasKeyboard() const { return true; }
};

// No frame is ever drawn: a headless backend that draws nowhere (a verify, a headless run without
// a screenshot). Work whose only use is a picture may be left out then.
inline bool DrawsNothing(Backend& backend) {
    return backend.Headless() && !backend.Drawing();
}

// Whether a window would show on a real display (always, in a browser). False when none is named,
// and false with the reason when the one named cannot be reached: SDL would fall back to a window
// nobody sees. A video driver asked for by name (SDL_VIDEODRIVER) is taken as given. A display
// found reachable stays connected, for the window to open on, until the program ends.
bool DisplayReachable(std::string& why);

// The class (X11) or app id (Wayland) of every window this program opens: what docks match with
// the launcher's desktop file, to show its icon and group the window with it. Before the display
// is first reached; a class set in the environment wins.
void SetWindowClass(const std::string& appId);
std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig& config, std::string& error);
std::unique_ptr<Backend> MakeHeadlessBackend(const BackendConfig& config);

}  // namespace lava
