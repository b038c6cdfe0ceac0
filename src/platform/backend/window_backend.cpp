// The window backend: a portrait, resizable, high-DPI aware SDL window with a vsynced renderer.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/backend/detail/draw_surface.h"
#include "platform/backend/detail/gl_rasteriser.h"
#include "platform/backend/detail/keyboard_present.h"
#include "platform/backend/detail/window_viewable.h"
#include "platform/backend/key_names.h"
#include "platform/backend/window_size.h"
#include "platform/core/frame_time.h"
#include "platform/core/log.h"

namespace lava {

namespace {

// In a browser the window is the page's canvas, which is always there and which the page scales to
// fit; and the page's animation frames set the pace: a frame limiter would only stall the page.
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
#else
constexpr bool kInPage = false;
#endif

// The shape the game is made for; see WindowBackend::Size.
constexpr int kPortraitWidth = 9;
constexpr int kPortraitHeight = 16;
// The frame rate of a window nobody sees: its game goes on, at a pace that costs next to nothing.
constexpr int kHiddenFrameRate = 30;
// What is left of a frame's wait after sleeping, spun away for an exact pace: more than a
// sleep's usual overshoot on a desktop.
constexpr double kSpinMs = 0.25;
// A window that stops being seen in a way SDL misses sleeps within half a second.
constexpr int kViewableChecksPerSecond = 2;

Key TranslateKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F1:
            return Key::F1;
        default:
            break;
    }
    // Letters and digits by name, so every one of them can be bound to an action.
    if (code >= SDLK_a && code <= SDLK_z) return KeyFromName(std::string(1, char(code - 32)));
    if (code >= SDLK_0 && code <= SDLK_9) return KeyFromName(std::string(1, char(code)));
    return Key::Unknown;
}

GamepadButton TranslateButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::Unknown;
    }
}

GamepadAxis TranslateAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::Unknown;
    }
}

std::string Text(ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class WindowBackend final : public Backend, public DrawSurface {
  public:
    bool Open(const BackendConfig& config, std::string& error) {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
        // A window taller than the screen opens with its title bar out of reach and the
        // game's top and bottom cut off; it is sized and centred in the usable area instead.
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        const ScreenSize area = known ? ScreenSize{usable.w, usable.h} : ScreenSize{};
        const ScreenSize size = kInPage               ? config.size
                                : config.sizeAskedFor ? FitWindowSize(config.size, area)
                                                      : DefaultWindowSize(area);
        if (size != config.size && config.sizeAskedFor) {
            Log::Warning("the window is " + Text(size) + " instead of " + Text(config.size) +
                         " to fit the screen's usable " + Text(area));
        }
        const int x = known ? usable.x + (usable.w - size.width) / 2 : SDL_WINDOWPOS_CENTERED;
        const int y = known ? usable.y + (usable.h - size.height) / 2 : SDL_WINDOWPOS_CENTERED;
        window_ = SDL_CreateWindow(config.title.c_str(), x, y, size.width, size.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, std::min(270, size.width), std::min(480, size.height));
        if (!config.drawingStartsLater && !StartDrawing(error)) return false;
        usable_ = area;
        if (config.fullscreen) SetFullscreen(true);
        last_ = SDL_GetPerformanceCounter();
        frameStart_ = last_;
        nextViewableCheck_ = last_ + SDL_GetPerformanceFrequency() / kViewableChecksPerSecond;
        return true;
    }

    bool StartDrawing(std::string& error) override {
        if (renderer_) return true;
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // GL with no GPU under it rasterises each frame in software, at several times the cost
        // of the engine's own pixel path: that path draws instead. The page keeps its WebGL.
        const std::string gl = kInPage ? std::string() : GlRendererName(renderer_);
        const bool softwareGl = SoftwareRasteriser(gl);
        if (softwareGl) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) {
            // No GPU (a virtual display): draw in software, without wrapping it in GL.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        if (softwareGl)
            Log::Info("drawing with the engine's pixels in software: the only GL is " + gl +
                      ", a software rasteriser");
        else if (info.flags & SDL_RENDERER_SOFTWARE)
            Log::Info("drawing with the engine's pixels in software: no GPU renderer");
        else
            Log::Info(std::string("drawing with the ") + (info.name ? info.name : "GPU") +
                      " renderer" + (gl.empty() ? "" : " on " + gl));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }

    ~WindowBackend() override {
        for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    bool Headless() const override { return false; }

    // The game's screen: the drawable area, letterboxed to portrait. On a window wider than
    // 9:16 (a landscape monitor, fullscreen) the game keeps a 9:16 screen of the full height,
    // centred between black bars: its view is sized by width, so a wider screen would only cut
    // the climb's view short. Windows taller than 9:16 (phones) give the game all of their area.
    ScreenSize Size() const override {
        ScreenSize out = OutputSize();
        int portraitWidth = out.height * kPortraitWidth / kPortraitHeight;
        if (out.width > portraitWidth) out.width = std::max(portraitWidth, 1);
        return out;
    }

    void PollEvents(std::vector<InputEvent>& out) override {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Translate(ev, out);
        // What SDL does not report (see window_viewable.h) is asked of the display now and then.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (fullscreenCheckAt_ && now >= fullscreenCheckAt_) {
            fullscreenCheckAt_ = 0;
            KeepFullscreenOnlyIfGranted();
        }
        if (now >= nextViewableCheck_) {
            unviewable_ = !WindowViewable(window_);
            nextViewableCheck_ = now + SDL_GetPerformanceFrequency() / kViewableChecksPerSecond;
        }
        if (Hidden()) frameLost_ = true;
    }

    // The first frame counts the start as the longest frame the game allows, however long the
    // start took: the home screen's first picture (where the idle character has got to) is then
    // the same on every start and every machine.
    double RealFrameSeconds() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds = double(now - last_) / double(SDL_GetPerformanceFrequency());
        last_ = now;
        if (!counted_) {
            counted_ = true;
            return kMaxFrameSeconds;
        }
        return seconds;
    }

    void LimitFrameRate(int targetFps) override {
        if (kInPage || targetFps <= 0) return;
        const double freq = double(SDL_GetPerformanceFrequency());
        const int fps = Hidden() ? std::min(targetFps, kHiddenFrameRate) : targetFps;
        const Uint64 period = Uint64(freq / fps);
        Uint64 deadline = frameStart_ + period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < deadline) {
            double ms = double(deadline - now) * 1000.0 / freq;
            // Nothing to show: no spinning to the exact moment, and an event may end the wait.
            if (Hidden()) {
                SDL_WaitEventTimeout(nullptr, int(std::ceil(ms)));
                frameStart_ = deadline;
                return;
            }
            // Slept to just short of the deadline, not to a whole millisecond short of it: a
            // spin of one to two milliseconds a frame is a sixth of a core at 120 fps.
            if (ms > kSpinMs)
                std::this_thread::sleep_for(
                    std::chrono::duration<double, std::milli>(ms - kSpinMs));
            while (SDL_GetPerformanceCounter() < deadline) {
            }
            frameStart_ = deadline;
        } else {
            frameStart_ = now;  // late: start counting afresh rather than rushing to catch up
        }
    }

    void Present() override {
        if (!renderer_) return;
        SDL_RenderPresent(renderer_);
        frameLost_ = false;
    }
    bool Shown() const override { return !Hidden(); }
    // A renderer not made yet is made here, for a window whose maker did not ask for it earlier.
    DrawSurface* Drawing() override {
        if (!renderer_ && !rendererRefused_) {
            std::string error;
            rendererRefused_ = !StartDrawing(error);
            if (rendererRefused_) Log::Error(error + "; nothing is drawn");
        }
        return renderer_ ? this : nullptr;
    }
    SDL_Renderer* Renderer() override { return renderer_; }
    bool KeepsLastFrame() override { return !frameLost_; }
    // The software renderer draws into the window's surface, made anew when the window resizes.
    SDL_Surface* SoftwarePixels() override {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
            return nullptr;
        return SDL_GetWindowSurface(window_);
    }

    void ToggleFullscreen() override { SetFullscreen(!Fullscreen()); }

    WindowState Window() const override {
        if (Fullscreen()) return {true, windowed_};
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {false, {w, h}};
    }

    // The windowed size is noted on the way into fullscreen, so leaving it (or quitting from it)
    // finds the window the player had.
    void SetFullscreen(bool on) override {
        if (on == Fullscreen()) return;
        if (on) {
            SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            fullscreenCheckAt_ =
                SDL_GetPerformanceCounter() +
                Uint64(kFullscreenGrantSeconds * double(SDL_GetPerformanceFrequency()));
            return;
        }
        fullscreenCheckAt_ = 0;
        SDL_SetWindowFullscreen(window_, 0);
        // SDL leaves its note of the window at the display's size; the display may agree or not.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    }

    void SetIcon(int width, int height, std::span<const uint32_t> argb) override {
        if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return;
        // SDL copies the pixels: the surface only lends them for the call.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height,
                                               32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) return;
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    void SetWindowSize(ScreenSize size) override {
        SetFullscreen(false);
        const ScreenSize fitted = FitWindowSize(size, usable_);
        // Under a window manager SDL waits up to a tenth of a second for a move to be answered,
        // and a window asked to stay where it is never answers: a start that reopens the window
        // at the size it already has would wait that long for nothing.
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        if (fitted == ScreenSize{width, height}) return;
        SDL_SetWindowSize(window_, fitted.width, fitted.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    bool HasKeyboard() const override { return KeyboardPresent(); }

  private:
    // A window manager answers a fullscreen request within a few frames; one that has not by then
    // never will.
    static constexpr double kFullscreenGrantSeconds = 0.5;

    // SDL draws a fullscreen window at the display's size whatever the display did: a window left
    // at its old size would show only the corner of the picture, a black bar. It goes back to
    // the window the player had instead, and says why.
    void KeepFullscreenOnlyIfGranted() {
        if (!Fullscreen()) return;
        int width = 0, height = 0, onDisplayWidth = 0, onDisplayHeight = 0;
        SDL_GetWindowSize(window_, &width, &height);
        if (!WindowSizeOnDisplay(window_, onDisplayWidth, onDisplayHeight)) return;
        if (onDisplayWidth == width && onDisplayHeight == height) return;
        Log::Warning("fullscreen was not granted (the window stayed " +
                     Text(ScreenSize{onDisplayWidth, onDisplayHeight}) + " of the display's " +
                     Text(ScreenSize{width, height}) +
                     "; a window manager that supports fullscreen grants it); the game stays in "
                     "its window");
        SetFullscreen(false);
    }

    bool Hidden() const { return hidden_ || unviewable_; }
    bool Fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

    // Drawable pixels (high-DPI aware): the renderer's output, or the window's pixels before it
    // is made.
    ScreenSize OutputSize() const {
        int w = 0, h = 0;
        if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {w, h};
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return {w, h};
    }

    // Mouse and touch positions come in window points; the game works in its screen's pixels,
    // which start after the left letterbox bar.
    void ToPixels(float& x, float& y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        ScreenSize out = OutputSize(), game = Size();
        x = x * float(out.width) / float(std::max(ww, 1)) - float(out.width - game.width) / 2;
        y = y * float(out.height) / float(std::max(wh, 1)) - float(out.height - game.height) / 2;
    }

    void Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
        using T = InputEvent::Type;
        switch (ev.type) {
            case SDL_QUIT:
                out.push_back(InputEvent{});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                InputEvent e = InputEvent::KeyEvent(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp,
                                                    TranslateKey(ev.key.keysym.sym));
                e.repeat = ev.key.repeat != 0;
                e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                if (ev.type == SDL_KEYDOWN && !e.repeat &&
                    (e.key == Key::F11 || (e.key == Key::Enter && e.alt))) {
                    ToggleFullscreen();
                    break;
                }
                out.push_back(e);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                float x = float(ev.button.x), y = float(ev.button.y);
                ToPixels(x, y);
                out.push_back(InputEvent::Pointer(
                    ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0, x, y));
                break;
            }
            case SDL_MOUSEMOTION: {
                float x = float(ev.motion.x), y = float(ev.motion.y);
                ToPixels(x, y);
                out.push_back(InputEvent::Pointer(T::PointerMove, 0, x, y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                float x = ev.tfinger.x * float(ww), y = ev.tfinger.y * float(wh);
                ToPixels(x, y);
                T type = ev.type == SDL_FINGERDOWN ? T::PointerDown
                         : ev.type == SDL_FINGERUP ? T::PointerUp
                                                   : T::PointerMove;
                out.push_back(InputEvent::Pointer(type, 1 + int(ev.tfinger.fingerId % 1000), x, y));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
                    pads_.push_back(pad);
                break;
            // A pad pulled out mid-run is let go of; plugged in again it arrives as a new one.
            case SDL_CONTROLLERDEVICEREMOVED:
                std::erase_if(pads_, [&](SDL_GameController* pad) {
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) !=
                        ev.cdevice.which)
                        return false;
                    SDL_GameControllerClose(pad);
                    return true;
                });
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                InputEvent e;
                e.type =
                    ev.type == SDL_CONTROLLERBUTTONDOWN ? T::GamepadButtonDown : T::GamepadButtonUp;
                e.button = TranslateButton(ev.cbutton.button);
                e.gamepad = int(ev.cbutton.which);
                out.push_back(e);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                InputEvent e;
                e.type = T::GamepadAxisMotion;
                e.axis = TranslateAxis(ev.caxis.axis);
                e.value = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
                e.gamepad = int(ev.caxis.which);
                out.push_back(e);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.push_back(InputEvent{T::FocusGained});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.push_back(InputEvent{T::FocusLost});
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        hidden_ = true;
                        // A hidden page is a phone's app sent away, often with no blur: its
                        // game is told as a window losing focus is, and pauses the run.
                        if (kInPage) out.push_back(InputEvent{T::FocusLost});
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        if (kInPage && hidden_) out.push_back(InputEvent{T::FocusGained});
                        [[fallthrough]];
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_EXPOSED:
                        hidden_ = false;
                        unviewable_ = false;
                        frameLost_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        frameLost_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_GameController*> pads_;
    ScreenSize usable_;
    ScreenSize windowed_{540, 960};
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
    bool hidden_ = false;      // as SDL reports it
    bool unviewable_ = false;  // as the display says, asked now and then
    Uint64 nextViewableCheck_ = 0;
    Uint64 fullscreenCheckAt_ = 0;  // when to see whether fullscreen was granted; 0: no check due
    bool rendererRefused_ = false;
    // What was presented last is gone from the window or was never there: drawn in full next.
    bool frameLost_ = true;
    bool counted_ = false;  // a frame's seconds have been counted
};

}  // namespace

bool DisplayReachable(std::string& why) {
    why.clear();
    if (kInPage) return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    // Only the kinds of display that are named are tried, so a failed try of the other kind
    // adds nothing to the terminal.
    struct Kind {
        const char* variable;
        const char* driver;
    };
    std::string named;
    for (const Kind& kind : {Kind{"DISPLAY", "x11"}, Kind{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(kind.variable);
        if (!value || !*value) continue;
        // The video started on the display stays for the window to open on: a second
        // connection would repeat the handshake, which the display is slow to answer right after
        // this program's first connection closed.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, kind.driver);
        const bool reached = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (reached) return true;
        if (!named.empty()) named += " ";
        named += std::string(kind.variable) + "=" + value;
    }
    if (!named.empty()) why = "the display (" + named + ") cannot be reached";
    return false;
}

// SDL reads the class from its environment as its video driver starts.
void SetWindowClass(const std::string& appId) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig& config, std::string& error) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->Open(config, error)) return nullptr;
    return backend;
}

}  // namespace lava
