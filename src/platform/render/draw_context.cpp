#include "platform/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/detail/draw_target.h"
#include "platform/render/detail/frame_signature.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/picture.h"
#include "platform/render/software/copy_cache.h"
#include "platform/render/software/mesh_rects.h"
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

// Upright in whole pixels, on the software renderer: a plain copy of a ready copy, or the picture
// stretched, tinted and laid straight into the pixels when it has none.
void UprightPixels(DrawTarget& target, ScreenSize screen, const Picture& picture,
                   const SDL_Rect& source, const SDL_Rect& pixels, int flip, SDL_Color colour) {
    if (!OnScreen(screen, pixels.x, pixels.y, pixels.w, pixels.h)) return;
    const SDL_Rect whole{0, 0, screen.width, screen.height};
    SDL_Rect seen{};
    SDL_IntersectRect(&pixels, &whole, &seen);
    if (const ReadyCopy* ready = target.copies->Picture(picture, source, pixels.w, pixels.h,
                                                        Flip(flip), colour, seen.w * seen.h)) {
        CopyReady(*target.pixels, *ready, pixels.x, pixels.y);
        return;
    }
    target.pixels->Stretch(picture.Argb().data(), picture.Width(), picture.Opaque(), source, pixels,
                           flip, colour);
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
    SDL_Color col = ToSdl(colour);
    if (target.pixels) {
        UprightPixels(target, screen, picture, source, pixels, flip, col);
        return;
    }
    if (!OnScreen(screen, pixels.x, pixels.y, pixels.w, pixels.h)) return;
    const SDL_FRect area{float(pixels.x), float(pixels.y), float(pixels.w), float(pixels.h)};
    SDL_SetTextureBlendMode(
        texture, picture.Opaque() && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    SDL_RenderCopyExF(target.renderer, texture, &source, &area, 0, nullptr, SDL_RendererFlip(flip));
}

// A rectangle of a mesh, drawn as the software renderer draws one: the picture's part between
// the two corners' places on it copied over the corners' pixels, or the colour filled there.
void MeshRect(DrawTarget& target, ScreenSize screen, const Picture* picture, const SDL_Vertex& a,
              const SDL_Vertex& b) {
    SDL_FRect area{a.position.x, a.position.y, b.position.x - a.position.x,
                   b.position.y - a.position.y};
    if (picture) {
        int pw = picture->Width(), ph = picture->Height();
        SDL_Rect source{int(a.tex_coord.x * float(pw)), int(a.tex_coord.y * float(ph)), 0, 0};
        source.w = int(b.tex_coord.x * float(pw) - float(source.x));
        source.h = int(b.tex_coord.y * float(ph) - float(source.y));
        if (source.w != 0 && source.h != 0) {
            int flip = 0;
            if (source.w < 0) {
                flip |= int(Flip::Horizontal);
                source.w = -source.w;
                source.x -= source.w;
            }
            if (source.h < 0) {
                flip |= int(Flip::Vertical);
                source.h = -source.h;
                source.y -= source.h;
            }
            SDL_Rect whole{0, 0, pw, ph};
            SDL_FRect view{0, 0, float(screen.width), float(screen.height)};
            if (!SDL_IntersectRect(&source, &whole, &source) || !SDL_HasIntersectionF(&area, &view))
                return;
            SDL_Rect pixels{int(area.x), int(area.y), int(area.w), int(area.h)};
            if (flip) {
                UprightPixels(target, screen, *picture, source, pixels, flip, a.color);
                return;
            }
            // The renderer lays a copy of the same size, or one scaled into a scratch surface
            // first because it crosses the surface's edge, by its pixel-alpha blit unless
            // tinted; everything else by its generic blit.
            const SDL_Color& c = a.color;
            bool plain =
                (c.r & c.g & c.b & c.a) == 255 && ((source.w == pixels.w && source.h == pixels.h) ||
                                                   !target.pixels->InsideSurface(pixels));
            target.pixels->Stretch(picture->Argb().data(), pw, picture->Opaque(), source, pixels, 0,
                                   c, plain ? Mix::SdlPixelAlpha : Mix::SdlBlit);
            return;
        }
    }
    if (area.w == 0 || area.h == 0) return;
    SDL_Rect r{int(area.x), int(area.y), std::max(int(area.w), 1), std::max(int(area.h), 1)};
    target.pixels->Blend(r, a.color, Mix::SdlBlit);
}

// Whether the renderer would draw the mesh at all: whole triangles of its own vertices, each
// place on the picture inside it.
bool WellFormed(std::span<const SDL_Vertex> vertices, std::span<const int> indices, bool textured) {
    const int count = int(vertices.size());
    return indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(),
                       [&](int i) { return i >= 0 && i < count; }) &&
           (!textured || std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) {
               return v.tex_coord.x >= 0 && v.tex_coord.y >= 0 && v.tex_coord.x <= 1 &&
                      v.tex_coord.y <= 1;
           }));
}

// The renderer's triangles are its slowest path, and it reads rectangles out of them by drawing
// each through a fresh copy: the engine draws both itself, as the renderer would, and leaves it
// the other triangles, in their order.
void SoftwareMesh(DrawTarget& target, ScreenSize screen, const Picture* picture,
                  SDL_Texture* texture, std::span<const int> indices) {
    const std::vector<SDL_Vertex>& vertices = target.scratch.vertices;
    SplitMesh(vertices, indices, target.scratch.pieces);
    const int pw = picture ? picture->Width() : 0, ph = picture ? picture->Height() : 0;
    auto triangles = [&](int first, int n) {
        if (n <= 0) return;
        if (picture) {
            SDL_RenderGeometry(target.renderer, texture, vertices.data(), int(vertices.size()),
                               indices.data() + size_t(first) * 3, n * 3);
            return;
        }
        // Each of them one by one, in whole pixels, as the renderer takes them.
        for (int t = first; t < first + n; ++t) {
            SDL_Point corners[3];
            SDL_Color colours[3];
            for (int k = 0; k < 3; ++k) {
                const SDL_Vertex& v = vertices[size_t(indices[size_t(t) * 3 + size_t(k)])];
                corners[k] = {int(v.position.x), int(v.position.y)};
                colours[k] = v.color;
            }
            target.pixels->FillTriangle(corners, colours);
        }
    };
    for (const MeshPiece& piece : target.scratch.pieces) {
        if (piece.rectangle) {
            MeshRect(target, screen, picture, vertices[size_t(piece.topLeft)],
                     vertices[size_t(piece.bottomRight)]);
            continue;
        }
        // Two triangles of the run that fill a rectangle go as one.
        int pending = piece.first, end = piece.first + piece.count;
        for (int t = piece.first; t < end;) {
            TriangleRect rect;
            if (t + 1 >= end ||
                !TrianglesAsRect(vertices, indices.data() + size_t(t) * 3, pw, ph, rect)) {
                ++t;
                continue;
            }
            triangles(pending, t - pending);
            if (picture)
                target.pixels->MapTriangles(picture->Argb().data(), pw, rect.from, rect.to,
                                            rect.area, rect.colour);
            else
                target.pixels->Blend(rect.area, rect.colour, Mix::SdlPixelAlpha);
            t += 2;
            pending = t;
        }
        triangles(pending, end - pending);
    }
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

uint64_t SerialOf(const Picture* picture) {
    return picture ? picture->Serial() : 0;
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
    if (FrameSignature* told = target_.signature) {
        told->Add(uint8_t(1));
        told->Add(picture->Serial());
        told->Add(c);
        told->Add(uv);
        told->Add(colour);
        return;
    }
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
    if (FrameSignature* told = target_.signature) {
        told->Add(uint8_t(2));
        told->Add(rect);
        told->Add(colour);
        return;
    }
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
    if (FrameSignature* told = target_.signature) {
        told->Add(uint8_t(3));
        told->Add(SerialOf(picture));
        told->Add(sampling);
        told->AddAll(vertices);
        told->AddAll(indices);
        return;
    }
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
    target_.scratch.vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& m = vertices[i];
        target_.scratch.vertices[i] =
            SDL_Vertex{{m.position.x, m.position.y}, ToSdl(m.colour), {m.uv.x, m.uv.y}};
    }
    if (!target_.pixels || !WellFormed(target_.scratch.vertices, indices, picture != nullptr)) {
        // What the renderer would refuse to draw, it is left to refuse.
        SDL_RenderGeometry(target_.renderer, texture, target_.scratch.vertices.data(),
                           int(target_.scratch.vertices.size()), indices.data(),
                           int(indices.size()));
        return;
    }
    SoftwareMesh(target_, screen_, picture, texture, indices);
}

void DrawContext::SetClip(const PixelRect& rect) {
    if (FrameSignature* told = target_.signature) {
        told->Add(uint8_t(4));
        told->Add(rect);
        return;
    }
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.w)),
               int(std::ceil(rect.h))};
    SDL_RenderSetClipRect(target_.renderer, &r);
    if (target_.pixels) target_.pixels->SetClip(&r);
}

void DrawContext::ClearClip() {
    if (FrameSignature* told = target_.signature) {
        told->Add(uint8_t(5));
        return;
    }
    SDL_RenderSetClipRect(target_.renderer, nullptr);
    if (target_.pixels) target_.pixels->SetClip(nullptr);
}

}  // namespace lava
