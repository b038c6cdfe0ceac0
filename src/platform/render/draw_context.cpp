#include "platform/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/detail/draw_target.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/picture.h"
#include "platform/render/software/copy_cache.h"
#include "platform/render/software/pixel_target.h"

namespace lava {

namespace {

constexpr float kAlignSlack = 0.01f;  // pixels
// Cosine of the angle between a quad's sides below which it counts as a rectangle.
constexpr float kSquareSlack = 1e-3f;
// Opaque middles smaller than this go with the rest: a cut costs more than it saves.
constexpr int kLeastOpaqueCut = 256;  // pixels

Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Rgba c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

bool Near(float a, float b) {
    return std::abs(a - b) <= kAlignSlack;
}

bool OnScreen(ScreenSize screen, int x, int y, int w, int h) {
    return w > 0 && h > 0 && x < screen.width && y < screen.height && x + w > 0 && y + h > 0;
}

// The opaque middle goes without blending; only the rest of the copy pays for the blend.
void CopyReady(PixelTarget& pixels, const ReadyCopy& copy, int x, int y) {
    const SDL_Surface& from = *copy.surface;
    const OpaqueArea& o = copy.opaque;
    int w = from.w, h = from.h;
    auto part = [&](int px, int py, int pw, int ph, bool blend) {
        if (pw > 0 && ph > 0) pixels.Copy(from, {px, py, pw, ph}, x + px, y + py, blend);
    };
    if (o.Pixels() == w * h || o.Pixels() < kLeastOpaqueCut) {
        part(0, 0, w, h, o.Pixels() != w * h);
        return;
    }
    int bottom = o.y + o.height, right = o.x + o.width;
    part(o.x, o.y, o.width, o.height, false);
    part(0, 0, w, o.y, true);
    part(0, bottom, w, h - bottom, true);
    part(0, o.y, o.x, o.height, true);
    part(right, o.y, w - right, o.height, true);
}

// Upright, perhaps mirrored: a plain copy, by far the cheapest path in the software renderer.
void Upright(DrawTarget& target, ScreenSize screen, SDL_Texture* texture, const Picture& picture,
             const SDL_Rect& source, const std::array<Vec2, 4>& c, Rgba colour) {
    int flip =
        (c[1].x < c[0].x ? int(Flip::Horizontal) : 0) | (c[3].y < c[0].y ? int(Flip::Vertical) : 0);
    // Whole pixels from the edges, not from the corner and the size cut apart: rectangles that
    // share an edge (tiles, cells of a strip) meet with no column or row left bare between them.
    const int left = int(std::floor(std::min(c[0].x, c[1].x)));
    const int right = int(std::floor(std::max(c[0].x, c[1].x)));
    const int top = int(std::floor(std::min(c[0].y, c[3].y)));
    const int bottom = int(std::floor(std::max(c[0].y, c[3].y)));
    SDL_Rect pixels{left, top, right - left, bottom - top};
    if (!OnScreen(screen, pixels.x, pixels.y, pixels.w, pixels.h)) return;
    const SDL_FRect area{float(pixels.x), float(pixels.y), float(pixels.w), float(pixels.h)};
    SDL_Color col = ToSdl(colour);
    if (target.copies) {
        if (const ReadyCopy* ready =
                target.copies->Picture(picture, source, pixels.w, pixels.h, Flip(flip), col)) {
            CopyReady(*target.pixels, *ready, pixels.x, pixels.y);
            return;
        }
    }
    SDL_SetTextureBlendMode(
        texture, picture.Opaque() && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    SDL_RenderCopyExF(target.renderer, texture, &source, &area, 0, nullptr, SDL_RendererFlip(flip));
}

// A turned rectangle, mirrored when its corners run the other way round.
void Turned(DrawTarget& target, SDL_Texture* texture, const Picture& picture,
            const SDL_Rect& source, const std::array<Vec2, 4>& c, Rgba colour) {
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    float w = u.Length(), h = v.Length();
    Vec2 centre = (c[0] + c[2]) * 0.5f;
    SDL_FRect area{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_FPoint pivot{w / 2, h / 2};
    // Screen y points down, so this angle turns clockwise, as the renderer counts it.
    double degrees = std::atan2(-v.x, v.y) * 180.0 / std::numbers::pi;
    bool mirrored = u.x * v.y - u.y * v.x < 0;
    SDL_Color col = ToSdl(colour);
    SDL_SetTextureBlendMode(
        texture, picture.Opaque() && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    SDL_RenderCopyExF(target.renderer, texture, &source, &area, degrees, &pivot,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace

DrawContext::DrawContext(DrawTarget& target, ScreenSize screen)
    : target_(target), screen_(screen) {}

void DrawContext::Quad(const Picture* picture, const PixelRect& d, const QuadStyle& style) {
    if (!picture) return;
    PixelRect uv{0, 0, 1, 1};
    if (style.source) {
        float pw = float(picture->Width()), ph = float(picture->Height());
        uv = {style.source->x / pw, style.source->y / ph, style.source->w / pw,
              style.source->h / ph};
    }
    float left = -style.pivot.x * d.w, top = -style.pivot.y * d.h;
    std::array<Vec2, 4> c{Vec2{left, top}, Vec2{left + d.w, top}, Vec2{left + d.w, top + d.h},
                          Vec2{left, top + d.h}};
    int flip = int(style.flip);
    if (flip & int(Flip::Horizontal)) {
        std::swap(c[0], c[1]);
        std::swap(c[3], c[2]);
    }
    if (flip & int(Flip::Vertical)) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    float rad = style.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 origin{d.x - left, d.y - top};
    for (Vec2& p : c) p = Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs} + origin;
    QuadCorners(picture, c, uv, style.colour);
}

void DrawContext::QuadCorners(const Picture* picture, const std::array<Vec2, 4>& c,
                              const PixelRect& uv, Rgba colour) {
    if (!picture || colour.a <= 0) return;
    SDL_Texture* texture = target_.textures.Get(target_.renderer, *picture);
    if (!texture) return;
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    bool parallelogram = Near(c[2].x, c[1].x + v.x) && Near(c[2].y, c[1].y + v.y);
    bool upright = parallelogram && Near(u.y, 0) && Near(v.x, 0) && u.x != 0 && v.y != 0;
    bool rightAngled =
        parallelogram && std::abs(u.x * v.x + u.y * v.y) <= kSquareSlack * u.Length() * v.Length();
    if (upright || rightAngled) {
        // The picture's part in whole pixels, kept inside the picture as the renderer would.
        int pw = picture->Width(), ph = picture->Height();
        int sx = std::clamp(int(std::lround(uv.x * float(pw))), 0, pw - 1);
        int sy = std::clamp(int(std::lround(uv.y * float(ph))), 0, ph - 1);
        SDL_Rect source{sx, sy, std::clamp(int(std::lround(uv.w * float(pw))), 1, pw - sx),
                        std::clamp(int(std::lround(uv.h * float(ph))), 1, ph - sy)};
        if (upright)
            Upright(target_, screen_, texture, *picture, source, c, colour);
        else
            Turned(target_, texture, *picture, source, c, colour);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    MeshVertex v4[4] = {{c[0], colour, {uv.x, uv.y}},
                        {c[1], colour, {uv.x + uv.w, uv.y}},
                        {c[2], colour, {uv.x + uv.w, uv.y + uv.h}},
                        {c[3], colour, {uv.x, uv.y + uv.h}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Mesh(v4, kIndices, picture);
}

void DrawContext::FillRect(const PixelRect& rect, Rgba colour) {
    if (colour.a <= 0) return;
    SDL_Color col = ToSdl(colour);
    if (target_.pixels) {
        // Whole pixels as the renderer takes them: at least one each way.
        SDL_Rect r{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
        if (col.a == 255)
            target_.pixels->Fill(r, col);
        else
            target_.pixels->Blend(r, col);
        return;
    }
    SDL_SetRenderDrawBlendMode(target_.renderer,
                               col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_.renderer, col.r, col.g, col.b, col.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(target_.renderer, &r);
}

void DrawContext::Mesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                       const Picture* picture, Sampling sampling) {
    if (vertices.empty() || indices.empty()) return;
    // Clear everywhere, it would blend to what is already there: half-screen touch areas, faded
    // widgets. The test is on the alpha the renderer is given, so a nearly clear mesh still draws.
    if (std::all_of(vertices.begin(), vertices.end(),
                    [](const MeshVertex& v) { return Channel(v.colour.a) == 0; }))
        return;
    SDL_Texture* texture = nullptr;
    if (picture) {
        texture = target_.textures.Get(target_.renderer, *picture, sampling == Sampling::Nearest);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(target_.renderer, SDL_BLENDMODE_BLEND);
    }
    target_.scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& m = vertices[i];
        target_.scratch[i] =
            SDL_Vertex{{m.position.x, m.position.y}, ToSdl(m.colour), {m.uv.x, m.uv.y}};
    }
    SDL_RenderGeometry(target_.renderer, texture, target_.scratch.data(),
                       int(target_.scratch.size()), indices.data(), int(indices.size()));
}

void DrawContext::SetClip(const PixelRect& rect) {
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.w)),
               int(std::ceil(rect.h))};
    SDL_RenderSetClipRect(target_.renderer, &r);
    if (target_.pixels) target_.pixels->SetClip(&r);
}

void DrawContext::ClearClip() {
    SDL_RenderSetClipRect(target_.renderer, nullptr);
    if (target_.pixels) target_.pixels->SetClip(nullptr);
}

}  // namespace lava
