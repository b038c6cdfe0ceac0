// The frames from a press to the first drawn frame that shows its jump, a key's against a
// touch's, on the real scene drawn offscreen at 540 x 960 as a window draws it (a frame is
// presented at the end of the frame that draws it).
//
// Each press is played in a session of its own: the same seed and the same frames up to a run
// where the character waits on the ground, then the press, arriving in one frame as the window
// delivers it. One more session without any press is the reference; a frame shows the jump when
// the pixels around the character differ from the reference's in the same frame. 0 frames: the
// very frame the press arrived in shows it.
//
//   key_frame_bench
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ctrl_mode.h"
#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "player/button_plus.h"
#include "player/player_ctrl.h"
#include "player/shown_control.h"
#include "session/game_session.h"
#include "ui/main_ui_mgr.h"

namespace lava {
namespace {

using T = InputEvent::Type;

constexpr ScreenSize kScreen{540, 960};
// Frames into the run before the press: the character is on the ground and may jump.
constexpr int kFramesBefore = 30;
// Frames looked at from the press on.
constexpr int kFramesLooked = 4;

struct Press {
    const char* name;
    std::function<std::vector<InputEvent>(Engine&)> events;
    // Frames after the reference's first that the events arrive in: a press held back shows
    // that the count counts.
    int late = 0;
};

// The character's box in the reference's frame: a world unit round its middle.
struct Box {
    int left, top, right, bottom;
};

class Session {
  public:
    Session() {
        BackendConfig backend;
        backend.size = kScreen;
        backend.offscreenRendering = true;
        game_ = std::make_unique<session::GameSession>(
            session::SessionConfig{.backend = MakeHeadlessBackend(backend), .seed = 5});
        std::string error;
        if (!game_->Load(error)) {
            std::fprintf(stderr, "key_frame_bench: %s\n", error.c_str());
            std::exit(1);
        }
        Step();
        game::PlayerServers::Init().SetCtrlMode(game::CtrlMode::Button);
        game::GameCtrl::Instance->ChangeCtrlMode();
        game::MainUIMgr::Instance->GameStart();
        Step(kFramesBefore);
        if (!game::GameCtrl::Instance->Player()->CanJump()) {
            std::fprintf(stderr, "key_frame_bench: the character cannot jump yet\n");
            std::exit(1);
        }
    }

    Engine& GetEngine() { return game_->GetEngine(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) GetEngine().RunFrame();
    }

    // The frame drawn last, as the player sees it.
    std::shared_ptr<Picture> Shot() {
        const std::string file = "/tmp/key_frame_bench_" + std::to_string(getpid()) + ".png";
        if (!GetEngine().GetRenderer().SaveScreenshot(file)) return nullptr;
        auto shot = Picture::LoadFile(file);
        if (shot) shot->Decode();
        std::remove(file.c_str());
        return shot;
    }

    Box CharacterBox() {
        ViewMapping view = GetEngine().GetRenderer().MainCamera()->View();
        Vec2 at = view.WorldToScreen(game::GameCtrl::Instance->Player()->Object().WorldPosition());
        int half = int(view.PixelsPerUnit());
        return {int(at.x) - half, int(at.y) - half, int(at.x) + half, int(at.y) + half};
    }

  private:
    std::unique_ptr<session::GameSession> game_;
};

bool Differ(const Picture& a, const Picture& b, const Box& box) {
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, kScreen.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, kScreen.width); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return true;
    return false;
}

}  // namespace
}  // namespace lava

int main() {
    using namespace lava;
    const std::vector<Press> presses = {
        {"touch on the left button",
         [](Engine& engine) {
             Vec2 at = game::ScreenCentre(engine, game::MainUIMgr::Instance->touchBtn_L->Object());
             return std::vector{InputEvent::Pointer(T::PointerDown, 1, at.x, at.y),
                                InputEvent::Pointer(T::PointerUp, 1, at.x, at.y)};
         }},
        {"left arrow key",
         [](Engine&) { return std::vector{InputEvent::KeyEvent(T::KeyDown, Key::Left)}; }},
        {"(check) the key, counted from the frame before it arrives",
         [](Engine&) { return std::vector{InputEvent::KeyEvent(T::KeyDown, Key::Left)}; }, 1},
    };

    Session reference;
    std::vector<std::shared_ptr<Picture>> frames;
    std::vector<Box> boxes;
    for (int i = 0; i < kFramesLooked; ++i) {
        reference.Step();
        frames.push_back(reference.Shot());
        boxes.push_back(reference.CharacterBox());
    }
    std::printf("| press | frames from its event to the first drawn frame showing its jump |\n");
    std::printf("|---|---|\n");
    for (const Press& press : presses) {
        Session session;
        int shown = -1;
        for (int i = 0; i < kFramesLooked && shown < 0; ++i) {
            if (i == press.late)
                for (const InputEvent& e : press.events(session.GetEngine()))
                    session.GetEngine().InjectEvent(e);
            session.Step();
            auto shot = session.Shot();
            if (shot && frames[size_t(i)] && Differ(*shot, *frames[size_t(i)], boxes[size_t(i)]))
                shown = i;
        }
        if (shown < 0)
            std::printf("| %s | not within %d frames |\n", press.name, kFramesLooked);
        else
            std::printf("| %s | %d |\n", press.name, shown);
    }
    return 0;
}
