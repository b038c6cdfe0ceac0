#include "platform/render/software/mesh_rects.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lava {

namespace {

using Triangle = std::array<int, 3>;

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The corner of the three that is at or above and at or left of the other two, as SDL picks it
// (and, flipped, the one at or below and right); the third when neither of the first two is.
int Extreme(std::span<const SDL_Vertex> v, const Triangle& t, bool topLeft) {
    auto before = [&](int a, int b) {
        const SDL_FPoint &p = v[size_t(a)].position, &q = v[size_t(b)].position;
        return topLeft ? p.x <= q.x && p.y <= q.y : p.x >= q.x && p.y >= q.y;
    };
    if (before(t[0], t[1])) return before(t[0], t[2]) ? t[0] : t[2];
    return before(t[1], t[2]) ? t[1] : t[2];
}

int Third(const Triangle& t, int a, int b) {
    for (int k : t)
        if (k != a && k != b) return k;
    return t[2];
}

// Whether a, b and c are the corners of an upright rectangle's half, a at its top left.
bool RightCorner(std::span<const SDL_Vertex> v, int a, int b, int c) {
    const SDL_FPoint &p = v[size_t(a)].position, &q = v[size_t(b)].position,
                     &r = v[size_t(c)].position;
    return (p.x == r.x && q.y == r.y) || (p.y == r.y && q.x == r.x);
}

}  // namespace

void SplitMesh(std::span<const SDL_Vertex> v, std::span<const int> indices,
               std::vector<MeshPiece>& pieces) {
    pieces.clear();
    auto triangle = [&](int i) {
        return Triangle{indices[size_t(i) * 3], indices[size_t(i) * 3 + 1],
                        indices[size_t(i) * 3 + 2]};
    };
    auto addTriangle = [&](int i) {
        if (!pieces.empty() && !pieces.back().rectangle &&
            pieces.back().first + pieces.back().count == i)
            ++pieces.back().count;
        else
            pieces.push_back({false, 0, 0, i, 1});
    };
    const int count = int(indices.size() / 3);
    int held = -1;  // the triangle waiting for a partner
    for (int i = 0; i < count; ++i) {
        if (held < 0) {
            held = i;
            continue;
        }
        Triangle before = triangle(held), now = triangle(i);
        int shared = 0;
        for (int k : before) shared += k == now[0] || k == now[1] || k == now[2];
        bool rectangle = shared == 2;
        int a = 0, b = 0;
        if (rectangle) {
            a = Extreme(v, now, true);
            b = Extreme(v, now, false);
            int c = Third(now, a, b), c2 = Third(before, a, b);
            rectangle = RightCorner(v, a, b, c) && RightCorner(v, a, b, c2) &&
                        SameColour(v[size_t(a)].color, v[size_t(b)].color) &&
                        SameColour(v[size_t(a)].color, v[size_t(c)].color) &&
                        SameColour(v[size_t(a)].color, v[size_t(c2)].color);
        }
        if (rectangle) {
            pieces.push_back({true, a, b, 0, 0});
            held = -1;
        } else {
            addTriangle(held);
            held = i;
        }
    }
    if (held >= 0) addTriangle(held);
}

bool TrianglesAsRect(std::span<const SDL_Vertex> v, const int* six, int pictureWidth,
                     int pictureHeight, TriangleRect& rect) {
    // SDL's triangles stand on whole pixels, each place cut towards zero, and sample the
    // picture at whole pixels too.
    SDL_Point at[6], source[6];
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& corner = v[size_t(six[i])];
        at[i] = {int(corner.position.x), int(corner.position.y)};
        source[i] = {int(corner.tex_coord.x * float(pictureWidth)),
                     int(corner.tex_coord.y * float(pictureHeight))};
        if (!SameColour(corner.color, v[size_t(six[0])].color)) return false;
    }
    int left = at[0].x, right = at[0].x, top = at[0].y, bottom = at[0].y;
    for (const SDL_Point& p : at) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (left == right || top == bottom) return false;
    // Every corner a corner of the rectangle, the source the same along each of its sides.
    int column[2] = {-1, -1}, row[2] = {-1, -1};
    for (int i = 0; i < 6; ++i) {
        bool onLeft = at[i].x == left, onTop = at[i].y == top;
        if (!onLeft && at[i].x != right) return false;
        if (!onTop && at[i].y != bottom) return false;
        int& c = column[onLeft ? 0 : 1];
        int& r = row[onTop ? 0 : 1];
        if ((c >= 0 && c != source[i].x) || (r >= 0 && r != source[i].y)) return false;
        c = source[i].x;
        r = source[i].y;
    }
    // Each triangle has three corners of its own, both turn the same way, and they meet along a
    // diagonal: each pixel of the rectangle is then drawn by exactly one of them.
    auto cross = [&](int a) {
        const SDL_Point &p = at[a], &q = at[a + 1], &r = at[a + 2];
        return int64_t(q.x - p.x) * (r.y - p.y) - int64_t(q.y - p.y) * (r.x - p.x);
    };
    int64_t first = cross(0), second = cross(3);
    if (first == 0 || second == 0 || (first > 0) != (second > 0)) return false;
    int shared = 0;
    SDL_Point meet[2];
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (at[i].x == at[j].x && at[i].y == at[j].y && shared++ < 2) meet[shared - 1] = at[i];
    if (shared != 2 || meet[0].x == meet[1].x || meet[0].y == meet[1].y) return false;
    // SDL reads up to the last source pixel, not past it.
    auto last = [](int& a, int& b) {
        if (a < b) --b;
        if (b < a) --a;
    };
    last(column[0], column[1]);
    last(row[0], row[1]);
    rect = {{left, top, right - left, bottom - top},
            v[size_t(six[0])].color,
            {column[0], row[0]},
            {column[1], row[1]}};
    return true;
}

}  // namespace lava
