/*
 * Turns pictures, filled rectangles and triangle meshes into calls on one SDL renderer. A quad
 * given as rectangle, pivot, flip and rotation is first reduced to four corners, and the corners
 * then decide the route: an upright quad becomes a plain texture copy, a turned or mirrored one
 * goes through the mesh path. Textures come from a cache, and their tint and blend mode stay on
 * them between draws, so each route sets both before it draws. A null picture, a colour without
 * alpha or a texture the cache cannot supply ends a quad early, with nothing drawn.
 */
#include "platform/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/picture.h"
#include "platform/texture_cache.h"

namespace lava {

namespace {

// Moving corners to their place on screen leaves small rounding errors, so an exact comparison
// would push quads that are in fact upright onto the slower mesh path.
constexpr float kAlignSlack = 0.01f;  // pixels

Uint8 Channel(float v) {
    // The clamp comes first because converting an out-of-range float to Uint8 is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Rgba c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

bool Near(float a, float b) {
    return std::abs(a - b) <= kAlignSlack;
}

}  // namespace

// The renderer is borrowed: the defaulted destructor leaves it to its owner.
DrawContext::DrawContext(SDL_Renderer* renderer, TextureCache& textures, ScreenSize screen)
    : renderer_(renderer), textures_(textures), screen_(screen) {}

DrawContext::~DrawContext() = default;

void DrawContext::Quad(const Picture* picture, const PixelRect& d, const QuadStyle& style) {
    if (!picture) return;
    PixelRect uv{0, 0, 1, 1};
    // The source is in picture pixels, while the corners take fractions of the picture: x 16 and w
    // 32 in a picture 64 wide become 0.25 and 0.5. Without a source the whole picture is used.
    if (style.source) {
        float pw = float(picture->Width()), ph = float(picture->Height());
        uv = {style.source->x / pw, style.source->y / ph, style.source->w / pw,
              style.source->h / ph};
    }
    // Corners are laid out around the pivot as zero, so that the rotation below turns about it.
    // With pivot 0.5 and width 100, left is -50 and right is 50.
    float left = -style.pivot.x * d.w, top = -style.pivot.y * d.h;
    std::array<Vec2, 4> c{Vec2{left, top}, Vec2{left + d.w, top}, Vec2{left + d.w, top + d.h},
                          Vec2{left, top + d.h}};
    // The flip is read as bits, so both directions may be set at once. Swapping positions while
    // the texture coordinates stay with their index mirrors the picture inside the same rectangle.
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
    // Where the pivot lies on screen. Subtracting left and top here cancels them in the corners,
    // so an unrotated quad lands exactly on d.
    Vec2 origin{d.x - left, d.y - top};
    // Since y grows downwards on screen, a positive angle turns the quad clockwise.
    for (Vec2& p : c) p = Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs} + origin;
    QuadCorners(picture, c, uv, style.colour);
}

void DrawContext::QuadCorners(const Picture* picture, const std::array<Vec2, 4>& c,
                              const PixelRect& uv, Rgba colour) {
    if (!picture || colour.a <= 0) return;
    SDL_Texture* texture = textures_.Get(renderer_, *picture);
    if (!texture) return;
    // Blending is skipped only where it could not change the result: an opaque picture at full
    // alpha.
    SDL_SetTextureBlendMode(
        texture, picture->Opaque() && colour.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Upright and unmirrored: a plain copy, by far the cheapest path in the software renderer.
    bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) &&
                   Near(c[1].x, c[2].x) && c[1].x > c[0].x && c[3].y > c[0].y;
    // Aligned edges alone would also accept a quad turned by 180 degrees or mirrored; the two
    // order tests send those to the mesh path, as a plain copy would lose the turn.
    if (upright) {
        SDL_Color col = ToSdl(colour);
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        float pw = float(picture->Width()), ph = float(picture->Height());
        // The copy takes whole source pixels. At least one is kept each way, because a thin slice
        // such as 0.01 of 32 pixels rounds to 0 and would draw nothing.
        SDL_Rect src{int(std::lround(uv.x * pw)), int(std::lround(uv.y * ph)),
                     std::max(1, int(std::lround(uv.w * pw))),
                     std::max(1, int(std::lround(uv.h * ph)))};
        SDL_FRect dst{c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y};
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // On this path the tint travels in the corner colours instead of on the texture.
    MeshVertex v[4] = {{c[0], colour, {uv.x, uv.y}},
                       {c[1], colour, {uv.x + uv.w, uv.y}},
                       {c[2], colour, {uv.x + uv.w, uv.y + uv.h}},
                       {c[3], colour, {uv.x, uv.y + uv.h}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Mesh(v, kIndices, picture);
}

void DrawContext::FillRect(const PixelRect& rect, Rgba colour) {
    if (colour.a <= 0) return;
    SDL_Color col = ToSdl(colour);
    // Opacity is judged after rounding to a byte, so an alpha of 0.999 already counts as 255 and
    // skips blending.
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void DrawContext::Mesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                       const Picture* picture) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (picture) {
        texture = textures_.Get(renderer_, *picture);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Blending stays on even for opaque pictures, because any vertex may carry a partial
        // alpha.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        // Geometry without a texture takes the renderer's own blend mode, which an opaque FillRect
        // may have left at none.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The buffer is a member so that its storage is reused from one mesh to the next.
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& m = vertices[i];
        scratch_[i] = SDL_Vertex{{m.position.x, m.position.y}, ToSdl(m.colour), {m.uv.x, m.uv.y}};
    }
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), int(scratch_.size()), indices.data(),
                       int(indices.size()));
}

void DrawContext::SetClip(const PixelRect& rect) {
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.w)),
               int(std::ceil(rect.h))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawContext::ClearClip() {
    // A null rectangle switches clipping off altogether.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace lava
