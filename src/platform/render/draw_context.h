// Drawing in screen pixels, for the world pass and for whatever draws over the world (the UI).
//
// Pixels count from the top left of the game's screen (Engine::GetScreenSize), y down. A screen
// layer is the hook for drawing after the world:
//
//     class MyUi : public lava::ScreenLayer {
//         void DrawScreen(lava::DrawContext& ctx) override {
//             ctx.FillRect({0, 0, 540, 80}, lava::Rgba::Hex(0x000000, 0.5f));
//             ctx.Quad(icon.get(), {20, 20, 40, 40}, {.rotationDegrees = 15, .colour = tint});
//         }
//     };
//     engine.GetRenderer().SetScreenLayer(&myUi);
//
// Pictures become textures on first draw; a texture is freed when its picture goes. A null
// picture draws nothing; nothing here fails loudly.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/backend/backend.h"
#include "platform/core/math.h"

namespace lava {

class Picture;
struct DrawTarget;  // engine-internal: detail/draw_target.h

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class Flip : unsigned char { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// A mesh corner: position in screen pixels, colour, and place on the picture (0..1 each way).
struct MeshVertex {
    Vec2 position;
    Rgba colour = Rgba::White();
    Vec2 uv;
};

// How a picture drawn larger or smaller than its pixels is sampled.
enum class Sampling : unsigned char {
    Default,  // smoothed where a GPU does it for free; nearest pixels in the software renderer
    Nearest,  // always the nearest pixel: text rendered at the screen's size stays crisp
};

struct QuadStyle {
    float rotationDegrees = 0;          // clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};             // as a fraction of the destination from its top left
    Rgba colour = Rgba::White();        // multiplies the picture; alpha fades it
    Flip flip = Flip::None;             // mirrors the picture inside the destination
    std::optional<PixelRect> source{};  // part of the picture in its pixels; all of it when empty
};

class DrawContext {
  public:
    // Made by the renderer for each frame it draws.
    DrawContext(DrawTarget& target, ScreenSize screen);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    ScreenSize Screen() const { return screen_; }

    // A picture stretched over the destination rectangle.
    void Quad(const Picture* picture, const PixelRect& destination, const QuadStyle& style = {});
    // A picture (its uv part) over any four corners: top left, top right, bottom right and bottom
    // left of the picture, in that order. Turned or mirrored corners draw it turned or mirrored.
    void QuadCorners(const Picture* picture, const std::array<Vec2, 4>& corners,
                     const PixelRect& uv, Rgba colour);
    void FillRect(const PixelRect& rect, Rgba colour);
    // Triangles, three indices each; untextured when picture is null.
    void Mesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
              const Picture* picture = nullptr, Sampling sampling = Sampling::Default);

    // Later drawing stays inside the rectangle (scroll views) until ClearClip.
    void SetClip(const PixelRect& rect);
    void ClearClip();

  private:
    DrawTarget& target_;
    ScreenSize screen_;
};

// Whatever draws in pixels after the world and under the UI (overlays, tests, benchmarks).
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual void DrawScreen(DrawContext& context) = 0;
};

}  // namespace lava
