// Paints every picture of the game in code and writes them as PNG files under the content folder
// given as the first argument, and the desktop icon at its sizes under the second, when given.
// Shapes are signed distance fields: a pixel's coverage comes from its distance to the edge, so
// every edge is anti-aliased, and outlines, glows and soft shadows are the same field grown,
// blurred or faded. Nothing here is random at run time: the same source always paints the same
// pixels.
//
// World art is painted at 64 pixels per world unit; UI art at the 1080 x 1920 reference canvas.
// Effect particles (dot, star, smoke) are white so the game can tint them with a skin's colour.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pictures are composed from three kinds of value: a Shape (distance function and bounding box), a
// Paint (colour from a point and its distance) and a Canvas of premultiplied pixels. The painting
// functions combine shapes, then lay them down with Draw, so the order of calls is the layering.
// In main, SDL starts first, PaintEverything then holds every canvas in memory, and WriteAll
// converts each to straight alpha and saves it. The icon set is painted only when a second folder
// is given and the first set was written. Varied details take their values from Hash, and Skins
// lists the characters.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPixelsPerUnit = 64;

// ---------------------------------------------------------------- maths and colour

struct Vec {
    float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec a) {
    return std::sqrt(Dot(a, a));
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends, and holds those values beyond
// them. The two edges must differ, since their difference is the divisor. Smooth(0, 4, 1) has t =
// 0.25 and gives 0.0625 * 2.5 = 0.156.
float Smooth(float e0, float e1, float v) {
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// With y pointing down, a positive angle turns clockwise on the picture: the point (0, -1),
// straight above the origin, moves to the right. The signs of every ear, foot and letter tilt
// below depend on this.
Vec Rotate(Vec p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};
Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color Mix(Color c0, Color c1, float t) {
    return {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
            c0.a + (c1.a - c0.a) * t};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// The white it mixes towards carries the colour's own alpha, so only the red, green and blue move
// and a translucent colour stays just as translucent. Darker works the same way towards the
// outline plum.
Color Lighter(Color c, float t) {
    return Mix(c, WithAlpha(Rgb(255, 255, 255), c.a), t);
}
Color Darker(Color c, float t) {
    return Mix(c, WithAlpha(Rgb(43, 24, 56), c.a), t);
}

// Integer hash: the only source of variety, so pictures are the same on every run.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so overflow is simply part of the mixing and gives
    // the same result on every platform. Changing a constant, a shift or a caller's seed changes
    // the layout of the pictures that use it, though each would still be repeatable.
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // Keeps 24 bits because a float holds every integer of that size exactly. The result covers 0
    // to 1 with both ends included, so code that turns it into an index would have to handle
    // exactly 1.
    return (Hash(x, y, seed) & 0xffffffu) / float(0xffffff);
}

// Value noise whose lattice wraps every `period` cells, so textures built on it tile.
float PeriodicNoise(Vec p, int period, uint32_t seed) {
    float fx = std::floor(p.x), fy = std::floor(p.y);
    float tx = p.x - fx, ty = p.y - fy;
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again. With a period of 4, cell -1 gives -1, then 3, and stays 3: the last
    // cell, as tiling needs. Negative cells do occur, because PaintLavaBody shifts its sample
    // points both ways.
    auto wrap = [period](float v) { return uint32_t(((int(v) % period) + period) % period); };
    auto at = [&](float dx, float dy) { return Hash01(wrap(fx + dx), wrap(fy + dy), seed); };
    // This weight has zero first and second derivatives at 0 and 1, so neighbouring cells meet
    // without visible creases along the lattice lines. A plain linear weight would show the grid.
    float sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10),
          sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}
// Fractal noise over a square of `size` pixels that tiles, starting with `cells` cells across.
float TilingFbm(Vec pixel, float size, int cells, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave doubles the number of cells across the same square, so each one still wraps
        // exactly at its edge. For a size of 256 and 4 cells, the first octave has 64-pixel cells
        // and the fourth has 32 cells of 8 pixels. The seed moves on with the octave so that the
        // layers do not repeat one another's values.
        int period = cells << i;
        sum += amplitude * PeriodicNoise(pixel * (period / size), period, seed + uint32_t(i));
        total += amplitude;
        amplitude *= 0.5f;
    }
    // Four octaves add up weights of 0.5, 0.25, 0.125 and 0.0625, 0.9375 in all. Dividing by that
    // sum keeps the result within 0 to 1 for whatever number of octaves is asked, so colour
    // thresholds need no adjusting. At least one octave is needed, or the divisor is zero.
    return sum / total;
}

// ---------------------------------------------------------------- shapes

struct Box {
    float x0, y0, x1, y1;
};
Box Grown(Box b, float r) {
    return {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r};
}
Box Joined(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A signed distance in pixels (negative inside) and a box that holds the whole inside.
struct Shape {
    // Need not be the exact distance everywhere: ellipses, combined shapes and unevenly scaled
    // poses give approximations. The sign decides what is inside, while the size matters near the
    // edge, where Draw, Grow and Rimmed use it as a length in pixels.
    std::function<float(Vec)> dist;
    // May be larger than the shape but not smaller, because Draw visits no pixel outside it beyond
    // a small margin. Gradients in DrawPressable and DrawIcon are also laid along this box, so a
    // loose box there shifts the colours.
    Box bounds;
};

Shape Circle(Vec c, float r) {
    return {[=](Vec p) { return Length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}
Shape Ring(Vec c, float r, float width) {
    // The absolute value folds the circle's inside and outside together, leaving a band centred on
    // the radius. A radius of 14.5 with a width of 2 covers 13.5 to 15.5 pixels from the centre.
    return {[=](Vec p) { return std::abs(Length(p - c) - r) - width / 2; },
            Grown({c.x - r, c.y - r, c.x + r, c.y + r}, width / 2)};
}
Shape Ellipse(Vec c, Vec radii) {
    return {[=](Vec p) {
                Vec q = p - c;
                // An ellipse has no simple exact distance, so this divides the implicit value by
                // the length of its gradient, which is accurate near the outline. k0 is 1 on the
                // outline, below 1 inside and above 1 outside. At the exact centre k1 is zero and
                // the division is impossible, so the smaller radius is returned as the depth.
                float k0 = Length({q.x / radii.x, q.y / radii.y});
                float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
            },
            {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}};
}
Shape RoundRect(Vec c, Vec half, float radius) {
    return {[=](Vec p) {
                // Works on one quarter by symmetry, against a rectangle shrunk by the corner
                // radius. Past the shrunk corner the length term gives round corners; inside it
                // the larger of the two negative offsets gives the depth. Taking the radius off at
                // the end grows the rectangle back. The radius should not exceed either half size.
                float qx = std::abs(p.x - c.x) - half.x + radius;
                float qy = std::abs(p.y - c.y) - half.y + radius;
                float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}};
}
float SegmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Projects the point onto the segment and clamps to its ends, which is what makes the caps
    // round. A segment of zero length would divide by zero, so it falls back to its start and the
    // result is the distance to a point.
    float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}
// A round-capped stroke along a polyline.
Shape Stroke(std::vector<Vec> points, float radius) {
    // The box starts as the first point alone and widens to hold the others, so the list must not
    // be empty. It is worked out before the points are moved into the function below, since they
    // are gone from the parameter afterwards.
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec p : points) b = Joined(b, {p.x, p.y, p.x, p.y});
    return {[points = std::move(points), radius](Vec p) {
                // Starting from the first point as a segment of zero length gives a one-point list
                // a meaning: a round dot of the given radius.
                float d = SegmentDistance(p, points[0], points[0]);
                for (size_t i = 1; i < points.size(); ++i)
                    d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
                return d - radius;
            },
            Grown(b, radius)};
}
Shape Capsule(Vec a, Vec b, float radius) {
    return Stroke({a, b}, radius);
}
// Points on a circular arc from angle a0 to a1 (radians, y down so positive turns clockwise).
std::vector<Vec> ArcPoints(Vec c, float r, float a0, float a1, int steps = 24) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so 24 steps give 25 points. With y down, an arc from pi to two
        // pi passes over the top of its circle: that makes the bag's handle and the padlock's bow,
        // while 0.15 to 0.85 of pi runs underneath and makes a smile.
        float a = a0 + (a1 - a0) * float(i) / float(steps);
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return points;
}
Shape Polygon(std::vector<Vec> v) {
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (Vec p : v) b = Joined(b, {p.x, p.y, p.x, p.y});
    return {[v = std::move(v)](Vec p) {
                // Keeps the squared distance through the loop and takes a single root at the end.
                // The list must hold at least one corner, and no two neighbouring corners may
                // coincide, because an edge's squared length is a divisor below. The last corner
                // joins back to the first, so callers do not repeat it.
                float d = Dot(p - v[0], p - v[0]);
                float sign = 1;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    Vec e = v[j] - v[i], w = p - v[i];
                    Vec q = w - e * Clamp01(Dot(w, e) / Dot(e, e));
                    d = std::min(d, Dot(q, q));
                    // Counts how often a level line from the point crosses the outline: each
                    // crossing flips the sign, and an odd number means inside. Using >= at one end
                    // and < at the other counts a corner at the point's own height once. The
                    // result does not depend on the direction the corners run in, which lets
                    // PaintArrow mirror its points.
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            b};
}
std::vector<Vec> StarPoints(Vec c, float outer, float inner, int tips, float turn = 0) {
    std::vector<Vec> v;
    for (int i = 0; i < tips * 2; ++i) {
        // The first tip points straight up and outer and inner points alternate from there. Four
        // tips give eight corners 45 degrees apart; a turn of a quarter of pi puts the tips of a
        // second star between those of the first.
        float a = -kPi / 2 + turn + kPi * float(i) / float(tips);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}
Shape Union(Shape a, Shape b) {
    Box bounds = Joined(a.bounds, b.bounds);
    // The smaller distance is exact outside both shapes, so growing a union gives one even outline
    // with no line where its parts meet. Inside, it can understate the depth where the parts
    // overlap, which can bring a rim in along an inner seam.
    return {[a = std::move(a.dist), b = std::move(b.dist)](Vec p) { return std::min(a(p), b(p)); },
            bounds};
}
Shape Union(std::vector<Shape> parts) {
    // Needs at least one part. Each step wraps the previous result in another function, so a
    // point's distance evaluates every part: the cost of a drawing grows with the length of the
    // list.
    Shape all = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) all = Union(all, parts[i]);
    return all;
}
Shape Intersect(Shape a, Shape b) {
    // Shapes whose boxes do not meet give a box with its left beyond its right, and Draw's loops
    // then find no pixel to fill. PaintPlatform leans on this: its last stripe starts at x = 216,
    // past the slab's end at 191, and draws nothing.
    Box bounds{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
               std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[a = std::move(a.dist), b = std::move(b.dist)](Vec p) { return std::max(a(p), b(p)); },
            bounds};
}
Shape Subtract(Shape a, Shape b) {
    Box bounds = a.bounds;
    // Negating the second distance turns that shape inside out, and the larger value keeps only
    // points inside the first and outside the second. The first box still holds the result, since
    // cutting cannot enlarge it. The order of the arguments matters, unlike in Union and
    // Intersect.
    return {[a = std::move(a.dist), b = std::move(b.dist)](Vec p) { return std::max(a(p), -b(p)); },
            bounds};
}
// Grows (r > 0) or shrinks the shape; growing a sharp polygon also rounds its corners.
Shape Grow(Shape s, float r) {
    // A shrunk shape keeps its old box, which is larger than needed but still holds it. Growing
    // rounds corners only where the distance is a true one: a shape made by Intersect measures by
    // its nearer limit, so its corners stay sharp, as on the rocket's hull.
    Box bounds = Grown(s.bounds, std::max(r, 0.0f));
    return {[d = std::move(s.dist), r](Vec p) { return d(p) - r; }, bounds};
}
Shape Moved(Shape s, Vec by) {
    Box b{s.bounds.x0 + by.x, s.bounds.y0 + by.y, s.bounds.x1 + by.x, s.bounds.y1 + by.y};
    return {[d = std::move(s.dist), by](Vec p) { return d(p - by); }, b};
}

// Maps a drawing's own frame onto the picture: scale about `pivot`, then turn, then move.
// Distances are scaled by the smaller factor, close enough for the gentle squash of a pose.
struct Pose {
    Vec pivot;
    Vec scale{1, 1};
    float angle = 0;
    Vec offset;
    Vec Apply(Vec p) const {
        // The steps run in this order: scale about the pivot, turn, then move. The pivot therefore
        // stays where it is apart from the offset, which keeps an ear's root or a character's feet
        // in place while the rest leans.
        Vec q = p - pivot;
        q = Rotate({q.x * scale.x, q.y * scale.y}, angle);
        return q + pivot + offset;
    }
    Vec Invert(Vec p) const {
        // Undoes Apply step by step in reverse: move back, turn back, then unscale. Neither scale
        // factor may be zero. Both functions have to change together, because Posed places the box
        // with Apply but samples the shape with Invert, and a mismatch would clip the drawing.
        Vec q = Rotate(p - pivot - offset, -angle);
        return Vec{q.x / scale.x, q.y / scale.y} + pivot;
    }
};
Shape Posed(Shape s, Pose pose) {
    Box b = s.bounds;
    // Starts as an inside-out box so that the first corner replaces it entirely. All four corners
    // are needed, since after a turn any of them can be the outermost one.
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec corner : {Vec{b.x0, b.y0}, Vec{b.x1, b.y0}, Vec{b.x0, b.y1}, Vec{b.x1, b.y1}}) {
        Vec q = pose.Apply(corner);
        out = Joined(out, {q.x, q.y, q.x, q.y});
    }
    // Distances were measured in the drawing's own units, so they are scaled back into picture
    // pixels. For a scale of 0.9 by 1.08 the factor is 0.9: lengths along the stretched axis come
    // out a little short, so an outline is never thinner than asked because of the pose.
    float k = std::min(pose.scale.x, pose.scale.y);
    return {[d = std::move(s.dist), pose, k](Vec p) { return d(pose.Invert(p)) * k; }, out};
}

// ---------------------------------------------------------------- paints

// A paint gives the colour at a point; it also sees the point's signed distance to the edge, so
// rims and inner shadows need no extra shapes.
using Paint = std::function<Color(Vec p, float d)>;

Paint Solid(Color c) {
    return [c](Vec, float) { return c; };
}
Paint Linear(Vec p0, Color c0, Vec p1, Color c1) {
    return [=](Vec p, float) {
        Vec axis = p1 - p0;
        // Projects the point onto the line from p0 to p1, and beyond either end the end colour
        // holds. For a vertical run from 8 to 44, y = 26 gives 18 / 36, an even mix. The two
        // points must differ, or the divisor is zero.
        return Mix(c0, c1, Clamp01(Dot(p - p0, axis) / Dot(axis, axis)));
    };
}
Paint Vertical(float y0, Color c0, float y1, Color c1) {
    return Linear({0, y0}, c0, {0, y1}, c1);
}
// A rim: `rim` near the edge fading to the base paint `width` pixels inside.
Paint Rimmed(Paint base, Color rim, float width) {
    return [base = std::move(base), rim, width](Vec p, float d) {
        // The distance is negative inside, so it is negated to get a depth. At the edge the rim
        // colour is pure, and from `width` pixels inwards the base is. The base receives the same
        // point and distance, so rims can be nested.
        return Mix(rim, base(p, d), Smooth(0, width, -d));
    };
}

// Carries shapes and paints from a drawing's own frame onto the picture: first through `inner`
// (the drawing's pose), then through `outer` (where the drawing is placed).
struct Placement {
    Pose inner, outer;
    // The inner pose goes on first and the outer one acts on its result. Outlines added after this
    // call, as DrawPart does, are measured in picture pixels: the character has a 3-pixel line at
    // every size it is drawn.
    Shape operator()(Shape s) const { return Posed(Posed(std::move(s), inner), outer); }
    Paint operator()(Paint paint) const {
        // The placed shape's distance has been multiplied by both pose factors, so the paint
        // divides them out and gets back the distance in the drawing's own units. Without that, a
        // rim made for the 96-pixel frame would take up a different share of the figure when drawn
        // larger. The point goes back through the poses in reverse order for the same reason.
        float k = std::min(inner.scale.x, inner.scale.y) * std::min(outer.scale.x, outer.scale.y);
        return [paint = std::move(paint), *this, k](Vec p, float d) {
            return paint(inner.Invert(outer.Invert(p)), d / k);
        };
    }
};

// ---------------------------------------------------------------- the canvas

class Canvas {
  public:
    // Every pixel starts as zero in all four components, which is fully transparent. Pixels are
    // stored row by row, and none of the accessors checks its coordinates, so callers must stay
    // within the picture; Draw clips its loops for that.
    Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width * height)) {}
    int Width() const { return w_; }
    int Height() const { return h_; }

    // Blends a straight colour over the pixel with the given coverage.
    void Blend(int x, int y, Color c, float coverage) {
        // The source-over rule with a premultiplied destination and a straight source.
        // Half-covered white on an empty pixel stores 0.5 in all four components; WritePng later
        // divides by the alpha and gets full white back, so edges do not darken.
        float a = c.a * coverage;
        if (a <= 0) return;
        Color& d = px_[size_t(y * w_ + x)];
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    Color Premultiplied(int x, int y) const { return px_[size_t(y * w_ + x)]; }
    void SetPremultiplied(int x, int y, Color c) { px_[size_t(y * w_ + x)] = c; }

  private:
    int w_, h_;
    std::vector<Color> px_;  // premultiplied
};

// Fills a shape; `soft` widens the anti-aliased edge into a blur of that many pixels.
void Draw(Canvas& cv, const Shape& s, const Paint& paint, float soft = 1, Vec at = {}) {
    // The margin takes in the outer half of the soft edge, which reaches soft / 2 pixels past the
    // outline. The limits are then cut to the canvas, so shapes may hang over the sides or lie
    // wholly outside.
    Box b = Grown(s.bounds, soft + 1);
    int x0 = std::max(0, int(std::floor(b.x0 + at.x))),
        x1 = std::min(cv.Width(), int(b.x1 + at.x) + 1);
    int y0 = std::max(0, int(std::floor(b.y0 + at.y))),
        y1 = std::min(cv.Height(), int(b.y1 + at.y) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel's centre and takes the placement off, so shape and paint are
            // both evaluated in the shape's own position. A gradient therefore travels with each
            // shifted copy, which DrawWrapped needs for seamless edges.
            Vec p = Vec{x + 0.5f, y + 0.5f} - at;
            float d = s.dist(p);
            // The edge itself is half covered. With soft = 1 coverage falls from 1 to 0 between
            // half a pixel inside and half a pixel outside; with soft = 14 the same ramp spans 7
            // pixels each way. `soft` must be above zero because it divides. A shape thinner than
            // the ramp does not reach full coverage.
            float coverage = Clamp01(0.5f - d / soft);
            if (coverage > 0) cv.Blend(x, y, paint(p, d), coverage);
        }
    }
}
void Draw(Canvas& cv, const Shape& s, Color c, float soft = 1) {
    Draw(cv, s, Solid(c), soft);
}

// Draws a shape as if the picture repeated on every side, so textures tile without seams.
void DrawWrapped(Canvas& cv, const Shape& s, const Paint& paint, float soft = 1) {
    // Nine copies, one per neighbouring tile and the picture itself. What spills over the right
    // side reappears on the left, and a corner piece shows at all four corners. Copies that miss
    // the canvas cost little, because Draw's limits leave them no pixels. A shape may reach at
    // most one picture size beyond an edge.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            Draw(cv, s, paint, soft, {float(ox * cv.Width()), float(oy * cv.Height())});
}

// A soft light around (and under) a shape, fading over about `radius` pixels.
void Glow(Canvas& cv, const Shape& s, Color c, float radius) {
    Shape halo{s.dist, Grown(s.bounds, radius * 2.5f)};
    Draw(
        cv, halo,
        [c, radius](Vec, float d) {
            float k = d <= 0 ? 1 : std::exp(-(d / radius) * (d / radius));
            return WithAlpha(c, c.a * k);
        },
        1);
}

// Outline, fill and a soft drop shadow: the look every solid object of the game shares.
void Outlined(Canvas& cv, const Shape& s, const Paint& fill, Color line, float width) {
    // The outline is a larger copy underneath, not a stroke, so the fill must come second. All of
    // `width` lies outside the shape: the shape keeps its size and the canvas needs that much
    // spare room around it.
    Draw(cv, Grow(s, width), Solid(line));
    Draw(cv, s, fill);
}
void DropShadow(Canvas& cv, const Shape& s, Vec by, float blur, float alpha) {
    Draw(cv, Moved(s, by), Solid(Rgb(20, 8, 30, alpha)), blur);
}

// Runs a per-pixel painter over the whole picture, blended over what is there.
void ShadeAll(Canvas& cv, const std::function<Color(Vec)>& shader) {
    // The shader's alpha alone decides how much shows, since coverage is always 1. An opaque
    // shader serves as a background and must run first; a nearly clear one, like the warm light in
    // PaintBackground, is a wash over finished work.
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x) cv.Blend(x, y, shader({x + 0.5f, y + 0.5f}), 1);
}

// Fades the whole picture and pulls its colours towards grey (a switched-off look).
void FadeAndGrey(Canvas& cv, float alpha, float grey) {
    for (int y = 0; y < cv.Height(); ++y) {
        for (int x = 0; x < cv.Width(); ++x) {
            Color c = cv.Premultiplied(x, y);
            // Works directly on premultiplied colour. The brightness sum and the mix are both
            // linear, so the result is the same as unpacking first. Afterwards the alpha factor
            // has to scale all four components; scaling only the alpha would break the
            // premultiplied form and brighten the saved colours.
            float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {c.r + (l - c.r) * grey, c.g + (l - c.g) * grey, c.b + (l - c.b) * grey, c.a};
            cv.SetPremultiplied(x, y, {c.r * alpha, c.g * alpha, c.b * alpha, c.a * alpha});
        }
    }
}

// Cuts see-through diagonal slits across the picture, so a spent thing reads as broken by its
// shape, not only by its greyer colour.
void Slit(Canvas& cv, float period, float width) {
    for (int y = 0; y < cv.Height(); ++y) {
        for (int x = 0; x < cv.Width(); ++x) {
            // x + y is constant along a diagonal, so whole slanted lines are cleared together. A
            // period of 22 and a width of 7 empty 7 pixels of every 22 in each row. Pixels are set
            // outright, because blending a clear colour over them would change nothing.
            if (std::fmod(float(x + y), period) >= width) continue;
            cv.SetPremultiplied(x, y, {0, 0, 0, 0});
        }
    }
}

// ---------------------------------------------------------------- palette

const Color kInk = Rgb(43, 24, 56);  // every outline: a deep plum that reads on every colour
const Color kWhite = Rgb(255, 255, 255);
const Color kShaftDark = Rgb(27, 20, 52);
const Color kShaft = Rgb(40, 29, 74);
const Color kShaftLight = Rgb(62, 47, 106);
const Color kLavaDeep = Rgb(176, 28, 36);
const Color kLavaRed = Rgb(232, 62, 30);
const Color kLavaOrange = Rgb(255, 128, 32);
const Color kLavaYellow = Rgb(255, 214, 72);
const Color kLavaHot = Rgb(255, 246, 190);
const Color kMintLight = Rgb(190, 250, 222);
const Color kMint = Rgb(92, 214, 176);
const Color kTeal = Rgb(38, 150, 140);
const Color kTealDeep = Rgb(24, 92, 100);
const Color kGoldLight = Rgb(255, 242, 160);
const Color kGold = Rgb(255, 204, 64);
const Color kGoldDeep = Rgb(222, 140, 26);
const Color kGoldRim = Rgb(176, 96, 18);
const Color kOrangeUi = Rgb(255, 140, 56);
const Color kGreenUi = Rgb(76, 206, 128);
const Color kCream = Rgb(255, 246, 228);
const Color kBlush = Rgb(255, 120, 150);
const Color kPortal = Rgb(110, 240, 255);
const Color kPortalPink = Rgb(240, 120, 255);

// ---------------------------------------------------------------- world pictures

// A floor platform: every column below the corners is the same, so the picture stretches along x
// without visible change; the rounded corners stay at the ends.
Canvas PaintPlatform(bool moving) {
    const int w = 3 * kPixelsPerUnit, h = 48;
    Canvas cv(w, h);
    // The slab spans x 1 to 191 and y 4 to 46 in a picture of 192 by 48. The body is 3 pixels
    // smaller all round, so the ink shows as a border without growing past the picture.
    Shape slab = RoundRect({w / 2.0f, 25}, {w / 2.0f - 1, 21}, 10);
    Draw(cv, Moved(slab, {0, 2}), Rgb(20, 8, 30, 0.35f), 3);
    Draw(cv, Grow(slab, 0), kInk);
    Shape body = Grow(slab, -3);
    Draw(cv, body, Vertical(8, kMint, 44, kTealDeep));
    if (moving) {
        // Warning stripes along the side face: they repeat every 24 px across the whole width.
        for (int i = -1; i < w / 24 + 2; ++i) {
            // The width of 192 holds exactly eight 24-pixel steps. Each stripe leans 14 pixels to
            // the right, so the loop starts one step early to fill the left end, and the
            // intersection trims whatever passes the slab's rounded corners.
            float x = float(i * 24);
            Shape stripe = Polygon({{x, 46}, {x + 12, 46}, {x + 26, 16}, {x + 14, 16}});
            Draw(cv, Intersect(stripe, Grow(slab, -4)), Rgb(255, 196, 70, 0.9f));
        }
    }
    // A square-cornered band from y = 2 to 18, cut by the body, becomes the walking surface. It
    // has to come after the stripes, whose upper ends reach y = 16: it covers them, so they show
    // only on the side face. The dark line at 18.5 then hides the joint.
    Shape top = Intersect(body, RoundRect({w / 2.0f, 10}, {w / 2.0f, 8}, 0));
    Draw(cv, top, Vertical(6, kMintLight, 17, Lighter(kMint, 0.3f)));
    Draw(cv, RoundRect({w / 2.0f, 8.5f}, {w / 2.0f - 14, 1.5f}, 1.5f), WithAlpha(kWhite, 0.7f));
    Draw(cv, Intersect(body, RoundRect({w / 2.0f, 18.5f}, {w / 2.0f, 1.2f}, 0)),
         WithAlpha(kTealDeep, 0.6f));
    return cv;
}

// The earth under a reached floor: cobbles packed in dark soil, tiling both ways.
Canvas PaintGround() {
    const int size = 4 * kPixelsPerUnit;
    Canvas cv(size, size);
    ShadeAll(cv, [&](Vec p) {
        return Mix(Rgb(34, 20, 46), Rgb(52, 32, 64), TilingFbm(p, size, 4, 4, 11));
    });
    const int cells = 4;
    const float cell = float(size) / cells;
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            uint32_t id = uint32_t(row * cells + col);
            // Odd rows move half a cell to the right, like brickwork. The number of rows is even,
            // so the last row is shifted and the first is not, and the pattern carries on
            // correctly across the tile's top and bottom.
            Vec c{(col + (row % 2 ? 0.5f : 0.0f) + 0.5f) * cell, (row + 0.5f) * cell};
            // Moves the centre by up to 4 pixels each way. Together with a radius between 0.36 and
            // 0.44 of a 64-pixel cell, this makes the cobbles uneven while each stays about its
            // own cell.
            c = c + Vec{Hash01(id, 1, 13) - 0.5f, Hash01(id, 2, 13) - 0.5f} * 8;
            std::vector<Vec> outline;
            for (int k = 0; k < 7; ++k) {
                // One angle, taken from the stone's number, turns all seven corners together,
                // while each corner gets its own radius. The corners thus keep their order around
                // the centre and the outline cannot cross itself. The growth of 5 pixels
                // afterwards rounds them.
                float a = k * 2 * kPi / 7 + Hash01(id, 3, 13);
                float r = cell * (0.36f + 0.08f * Hash01(id, uint32_t(10 + k), 13));
                outline.push_back(c + Vec{std::cos(a) * r * 1.08f, std::sin(a) * r * 0.9f});
            }
            Shape stone = Grow(Polygon(outline), 5);
            Color face = Mix(Rgb(92, 60, 100), Rgb(122, 86, 122), Hash01(id, 4, 13));
            DrawWrapped(cv, Moved(stone, {0, 4}), Solid(Rgb(18, 8, 26, 0.6f)), 3);
            DrawWrapped(cv, stone,
                        Rimmed(Linear(c - Vec{cell * 0.3f, cell * 0.3f}, Lighter(face, 0.18f),
                                      c + Vec{cell * 0.3f, cell * 0.3f}, Darker(face, 0.2f)),
                               Darker(face, 0.4f), 3));
            // Despite its name this is the part left without highlight: the shrunken stone cut by
            // a copy of itself moved 4 pixels down and right. Subtracting it from the stone leaves
            // a light crescent, thickest at the upper left, matching the direction of the face's
            // gradient.
            Shape shine = Intersect(Grow(stone, -5), Moved(Grow(stone, -5), {4, 4}));
            DrawWrapped(cv, Subtract(Grow(stone, -4), shine),
                        Solid(WithAlpha(Lighter(face, 0.35f), 0.5f)), 2);
            if (Hash01(id, 5, 13) > 0.6f) {
                Vec a = c + Vec{-cell * 0.15f, -cell * 0.2f};
                DrawWrapped(cv, Stroke({a, a + Vec{8, 9}, a + Vec{6, 18}}, 1.1f),
                            Solid(WithAlpha(Darker(face, 0.5f), 0.8f)));
            }
        }
    }
    return cv;
}

// A side wall of one floor: teal-capped stone blocks, tiling vertically.
Canvas PaintWall() {
    const int w = kPixelsPerUnit, h = 5 * kPixelsPerUnit;
    Canvas cv(w, h);
    Draw(cv, RoundRect({w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0), kInk);
    const int rows = 10;
    const float rowH = float(h) / rows;
    for (int r = 0; r < rows; ++r) {
        float y = r * rowH + rowH / 2;
        // Rows alternate between one full block and two halves. Ten rows of 32 pixels make an even
        // count, so the alternation survives where one copy of the wall meets the next.
        bool split = r % 2 == 1;
        for (int k = 0; k < (split ? 2 : 1); ++k) {
            float cx = split ? (k == 0 ? w * 0.25f : w * 0.75f) : w / 2.0f;
            // Half widths less the mortar: 64 * 0.25 - 3 = 13 for a split block and 32 - 4 = 28
            // for a full one. The gaps are not drawn; they are the ink laid down first.
            float hw = split ? w * 0.25f - 3 : w / 2.0f - 4;
            Shape block = RoundRect({cx, y}, {hw, rowH / 2 - 3}, 5);
            float tone = Hash01(uint32_t(r), uint32_t(k), 21) * 0.12f;
            Draw(cv, block,
                 Rimmed(Vertical(y - rowH / 2, Lighter(kTeal, 0.25f + tone), y + rowH / 2,
                                 Darker(kTeal, 0.3f)),
                        Darker(kTeal, 0.45f), 3));
            Draw(cv, RoundRect({cx, y - rowH / 2 + 6}, {hw - 5, 1.5f}, 1.5f),
                 WithAlpha(kMintLight, 0.6f));
        }
    }
    return cv;
}

// The teleporting edge: a band of light with drifting sparks, tiling vertically.
Canvas PaintWallTeleport() {
    const int w = kPixelsPerUnit / 2, h = 5 * kPixelsPerUnit;
    Canvas cv(w, h);
    ShadeAll(cv, [&](Vec p) {
        float across = std::abs(p.x - w / 2.0f) / (w / 2.0f);
        // Four whole waves fit the height, so the colours at the top and bottom agree and the
        // strip repeats without a step. A fractional count would show as a line at every joint.
        float wave = 0.5f + 0.5f * std::sin(p.y / h * 2 * kPi * 4 + 0.0f);
        float core = std::exp(-across * across * 9);
        Color c = Mix(kPortalPink, kPortal, wave);
        c = Mix(c, kWhite, core * 0.8f);
        // At the middle the sum is 1.25 and is clamped to solid. At either side `across` nears 1,
        // the core is almost nothing and so is the second term, so the band fades out before the
        // picture ends instead of stopping at a hard edge.
        return WithAlpha(c, Clamp01(core * 0.9f + (1 - across) * 0.35f));
    });
    for (int i = 0; i < 14; ++i) {
        Vec c{w / 2.0f + (Hash01(uint32_t(i), 1, 31) - 0.5f) * w * 0.6f,
              Hash01(uint32_t(i), 2, 31) * h};
        float r = 1.5f + Hash01(uint32_t(i), 3, 31) * 2.0f;
        DrawWrapped(cv, Circle(c, r * 2.5f), Solid(WithAlpha(kWhite, 0.25f)), r * 2);
        DrawWrapped(cv, Circle(c, r), Solid(kWhite));
    }
    return cv;
}

Shape CloudShape(float w, float h) {
    // The rounded slab reaches lower than any of the three puffs: at a height of 96 its bottom is
    // at about 79, while the lowest puff ends near 68. The puffs shape only the top, and the cloud
    // keeps a level underside.
    float base = h * 0.72f;
    return Union({RoundRect({w / 2, base - h * 0.1f}, {w * 0.42f, h * 0.2f}, h * 0.2f),
                  Circle({w * 0.3f, base - h * 0.25f}, h * 0.24f),
                  Circle({w * 0.52f, base - h * 0.36f}, h * 0.32f),
                  Circle({w * 0.72f, base - h * 0.24f}, h * 0.22f)});
}

Canvas PaintCloud() {
    const int w = 3 * kPixelsPerUnit, h = 3 * kPixelsPerUnit / 2;
    Canvas cv(w, h);
    Shape cloud = CloudShape(float(w), float(h));
    Glow(cv, cloud, Rgb(200, 220, 255, 0.35f), 8);
    Draw(cv, Grow(cloud, 3), Rgb(120, 126, 200));
    Draw(cv, cloud,
         Rimmed(Vertical(h * 0.2f, kWhite, h * 0.8f, Rgb(214, 222, 255)), Rgb(186, 196, 246), 5));
    Draw(cv, Ellipse({w * 0.44f, h * 0.3f}, {w * 0.1f, h * 0.06f}), WithAlpha(kWhite, 0.9f), 2);
    return cv;
}

Canvas PaintCoinSpark() {
    const int size = kPixelsPerUnit;
    Canvas cv(size, size);
    Vec c{size / 2.0f, size / 2.0f};
    Glow(cv, Circle(c, 6), Rgb(255, 220, 90, 0.6f), 12);
    Draw(cv, Grow(Polygon(StarPoints(c, 28, 6, 4)), 1), kGold);
    Draw(cv, Grow(Polygon(StarPoints(c, 16, 4, 4, kPi / 4)), 0.5f), kGoldLight);
    Draw(cv, Circle(c, 5), kWhite, 2);
    return cv;
}

// Molten rock that tiles both ways: glowing veins of hotter colour through dark red crust.
Canvas PaintLavaBody() {
    const int size = 4 * kPixelsPerUnit;
    Canvas cv(size, size);
    ShadeAll(cv, [&](Vec p) {
        // Warping the sample point by more tiling noise swirls the heat like slow convection.
        Vec warp{TilingFbm(p, size, 2, 3, 45) - 0.5f, TilingFbm(p, size, 2, 3, 46) - 0.5f};
        float heat = TilingFbm(p + warp * 90, size, 2, 4, 41);
        // Colours are layered by rising heat, each mix starting where the previous one ends: deep
        // to red up to 0.5, orange up to 0.68, then yellow up to 0.82. Moving one threshold means
        // moving its neighbour, or a band jumps or vanishes.
        Color c = Mix(kLavaDeep, kLavaRed, Smooth(0.25f, 0.5f, heat));
        c = Mix(c, kLavaOrange, Smooth(0.5f, 0.68f, heat));
        return Mix(c, kLavaYellow, Smooth(0.68f, 0.82f, heat) * 0.8f);
    });
    for (int i = 0; i < 9; ++i) {
        Vec c{Hash01(uint32_t(i), 1, 47) * size, Hash01(uint32_t(i), 2, 47) * size};
        float r = 3 + Hash01(uint32_t(i), 3, 47) * 5;
        DrawWrapped(cv, Circle(c, r * 2.2f), Solid(WithAlpha(kLavaOrange, 0.35f)), r * 2);
        DrawWrapped(cv, Ring(c, r, 1.6f), Solid(WithAlpha(kLavaYellow, 0.9f)));
        DrawWrapped(cv, Circle(c - Vec{r * 0.35f, r * 0.35f}, r * 0.3f), Solid(kLavaHot));
    }
    return cv;
}

// The lava's surface: a bright wavy crest over the body colour. Its lowest quarter fades out so
// it overlaps the top of the body without a seam.
Canvas PaintLavaTop() {
    const int w = 4 * kPixelsPerUnit, h = kPixelsPerUnit;
    Canvas cv(w, h);
    auto crest = [&](float x) {
        float t = x / w * 2 * kPi;
        // The waves complete 3, 5 and 11 whole turns across the width, so the crest has the same
        // height and slope at both sides; the phases only shift it. Its height stays between 20 -
        // 9.5 and 20 + 9.5 pixels from the top.
        return 20 + 5 * std::sin(t * 3) + 3 * std::sin(t * 5 + 1.3f) +
               1.5f * std::sin(t * 11 + 0.4f);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = crest(px) - py;  // positive above the crest
            float glowAbove = std::exp(-std::max(d, 0.0f) / 5) * 0.55f;
            // Above the crest a pixel gets a fading orange haze and, within the last pixel, a
            // share of the hot colour that smooths the edge. The sign here is the reverse of a
            // shape's distance, so these lines cannot be swapped for shape helpers unchanged.
            if (d > 0) {
                cv.Blend(x, y, WithAlpha(kLavaOrange, glowAbove), 1);
                if (d < 1) cv.Blend(x, y, kLavaHot, 1 - d);
                continue;
            }
            float depth = -d;
            Color c = Mix(kLavaHot, kLavaYellow, Smooth(0, 4, depth));
            c = Mix(c, kLavaOrange, Smooth(3, 12, depth));
            c = Mix(c, kLavaRed, Smooth(10, 30, depth));
            // Full strength down to y = 48, then easing to clear at 64. The texture over which
            // this strip lies shows through gradually there.
            float fade = 1 - Smooth(h * 0.75f, float(h), py);
            cv.Blend(x, y, WithAlpha(c, fade), Clamp01(depth + 0.5f));
        }
    }
    for (int i = 0; i < 7; ++i) {
        float x = (i + Hash01(uint32_t(i), 1, 51) * 0.6f) * w / 7.0f;
        float r = 2 + Hash01(uint32_t(i), 2, 51) * 2.5f;
        Vec c{x, crest(x) - 6 - Hash01(uint32_t(i), 3, 51) * 10};
        DrawWrapped(cv, Circle(c, r * 2), Solid(WithAlpha(kLavaOrange, 0.4f)), r * 2);
        DrawWrapped(cv, Circle(c, r), Solid(kLavaYellow));
    }
    return cv;
}

// The shaft behind everything: quiet indigo bricks, tiling both ways.
Canvas PaintBackground() {
    const int size = 10 * kPixelsPerUnit;
    Canvas cv(size, size);
    Draw(cv, RoundRect({size / 2.0f, size / 2.0f}, {size / 2.0f, size / 2.0f}, 0), kShaftDark);
    const int rows = 20, cols = 10;
    const float bw = float(size) / cols, bh = float(size) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Bricks are 64 by 32 pixels. In odd rows the last one is centred at 9 * 64 + 32 + 32
            // = 640, exactly on the right edge: half of it is drawn there and DrawWrapped puts the
            // other half at the left. Twenty rows, an even count, keep the half-brick shift in
            // step from tile to tile.
            float cx = c * bw + (r % 2 ? bw / 2 : 0) + bw / 2, cy = r * bh + bh / 2;
            float tone = Hash01(uint32_t(r), uint32_t(c), 61);
            Color face = Mix(kShaft, kShaftLight, tone * 0.3f);
            // A separate seed picks the few odd bricks, so which ones stand out has nothing to do
            // with their ordinary tone.
            if (Hash01(uint32_t(r), uint32_t(c), 62) > 0.93f)
                face = Mix(kShaft, Rgb(70, 52, 112), 0.6f);
            Shape brick = RoundRect({cx, cy}, {bw / 2 - 2.5f, bh / 2 - 2.5f}, 5);
            DrawWrapped(
                cv, brick,
                Rimmed(Vertical(cy - bh / 2, Lighter(face, 0.04f), cy + bh / 2, Darker(face, 0.1f)),
                       Darker(face, 0.18f), 3));
            DrawWrapped(cv, RoundRect({cx, cy - bh / 2 + 5}, {bw / 2 - 9, 1}, 1),
                        Solid(WithAlpha(Lighter(face, 0.2f), 0.25f)));
        }
    }
    // Faint warm light from the lava below breathing across the whole wall.
    ShadeAll(cv, [&](Vec p) {
        float n = TilingFbm(p, size, 3, 3, 63);
        return Rgb(255, 110, 80, 0.07f * n);
    });
    return cv;
}

Canvas PaintDot() {
    Canvas cv(32, 32);
    Draw(cv, Circle({16, 16}, 8), kWhite, 14);
    Draw(cv, Circle({16, 16}, 5), kWhite, 4);
    return cv;
}

Canvas PaintStar() {
    Canvas cv(32, 32);
    Vec c{16, 16};
    Draw(cv, Circle(c, 3), WithAlpha(kWhite, 0.6f), 8);
    Draw(cv, Grow(Polygon(StarPoints(c, 14, 3, 4)), 0.5f), kWhite);
    return cv;
}

Canvas PaintSmoke() {
    Canvas cv(64, 64);
    std::array<std::pair<Vec, float>, 5> puffs{
        {{{32, 34}, 16}, {{20, 38}, 11}, {{44, 38}, 12}, {{26, 24}, 11}, {{40, 25}, 10}}};
    // The puffs are translucent and build up where they overlap: one layer has alpha 0.55, two
    // reach 1 - 0.45 * 0.45, about 0.8. That gives the smoke a denser middle. The smaller second
    // set, moved up and left, adds the lit side.
    for (auto [c, r] : puffs) Draw(cv, Circle(c, r), WithAlpha(kWhite, 0.55f), 8);
    for (auto [c, r] : puffs) Draw(cv, Circle(c - Vec{2, 3}, r * 0.6f), WithAlpha(kWhite, 0.4f), 6);
    return cv;
}

// ---------------------------------------------------------------- the character and its skins

struct Skin {
    std::string name;
    Color body;
    Color effect;
};

const std::vector<Skin>& Skins() {
    // The name is a key as well as a folder: DrawSkinBack, DrawSkinMarks and CoinEmblem compare
    // against it. A skin added here without branches there gets a plain body and the star emblem.
    // The first entry must stay the hopper, because the title and the desktop icon draw
    // Skins()[0].
    static const std::vector<Skin> skins{
        {"hopper", Rgb(250, 248, 255), Rgb(255, 255, 255)},
        {"marble", Rgb(244, 219, 186), Rgb(244, 219, 186)},
        {"sprout", Rgb(244, 224, 92), Rgb(244, 224, 92)},
        {"pebble", Rgb(253, 200, 204), Rgb(253, 200, 204)},
        {"comet", Rgb(2, 176, 254), Rgb(2, 176, 254)},
    };
    return skins;
}

enum class Eyes { Open, Happy, Wide };
enum class Mouth { Smile, Grin, Open, Oh };

// One frame of the character. Everything is drawn in a 96 x 96 frame, feet on y = 91, facing
// right; the body pose squashes and leans it about the feet.
struct Frame {
    // The functions below fill this struct by position, so inserting or reordering a field means
    // changing every one of them. The pose applies to feet, face and ears too, as DrawCharacter
    // sends all parts through the same Placement.
    Pose body;
    Vec backFoot, frontFoot;
    float backFootTurn = 0, frontFootTurn = 0;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    float swing = 0;  // how far ears, leaves and tails trail back, radians
};

const Vec kBodyCentre{48, 55};
const Vec kBodyRadii{31, 30};
const float kLine = 3;

void DrawPart(Canvas& cv, const Shape& s, const Paint& fill) {
    Outlined(cv, s, fill, kInk, kLine);
}

Paint BodyPaint(Color skin) {
    Vec light = kBodyCentre - Vec{12, 14};
    // Three layers by distance from a light at (36, 41), up and left of the body's centre: a
    // lighter spot, the skin's colour, then shade from 0.55 of 48 units outwards. The last mix
    // adds a dark rim 4 units deep that follows the outline and not the light.
    return [=](Vec p, float d) {
        float t = Clamp01(Length(p - light) / 48);
        Color c = Mix(Lighter(skin, 0.45f), skin, Smooth(0.0f, 0.45f, t));
        c = Mix(c, Darker(skin, 0.22f), Smooth(0.55f, 1.0f, t));
        return Mix(Darker(skin, 0.3f), c, Smooth(0, 4, -d));
    };
}

// The parts of a skin that sit behind the body (ears, stems, curls, antennae).
void DrawSkinBack(Canvas& cv, const Skin& skin, const Frame& f, const Placement& P) {
    const float sw = f.swing;
    if (skin.name == "hopper") {
        for (int i = 0; i < 2; ++i) {
            Vec base{i == 0 ? 38.0f : 54.0f, 30};
            // The swing is subtracted because a negative angle leans a part to the left, which is
            // backwards for a figure facing right. In the first running frame it is 0.25, so the
            // ears stand at -0.59 and -0.17; the jump's -0.15 tips them forwards. The pivot at the
            // base keeps the roots on the head.
            Pose ear{base, {1, 1}, (i == 0 ? -0.34f : 0.08f) - sw, {}};
            DrawPart(cv, P(Posed(Ellipse(base - Vec{0, 12}, {6, 13.5f}), ear)),
                     P(Vertical(5, Lighter(skin.body, 0.4f), 30, Darker(skin.body, 0.12f))));
            Draw(cv, P(Posed(Ellipse(base - Vec{0, 11}, {2.8f, 9}), ear)), Rgb(255, 178, 196));
        }
    } else if (skin.name == "sprout") {
        Pose sway{{48, 27}, {1, 1}, -sw * 0.6f, {}};
        Color leaf = Rgb(110, 206, 90);
        DrawPart(cv, P(Posed(Stroke({{48, 28}, {48, 19}, {50, 14}}, 2.2f), sway)), Solid(leaf));
        for (int i = 0; i < 2; ++i) {
            float dir = i == 0 ? -1.0f : 1.0f;
            Vec c{50 + dir * 9, 12};
            // Two circles of radius 9 with centres 12 apart share a lens 6 units thick and about
            // 13.4 long, pointed at both ends: a leaf. It is turned about its own middle first and
            // then swayed with the stem, so the leaves stay attached.
            Shape blade = Intersect(Circle(c + Vec{0, 6}, 9), Circle(c - Vec{0, 6}, 9));
            Shape leafShape = Posed(Posed(blade, {c, {1, 1}, dir * 1.2f, {}}), sway);
            DrawPart(cv, P(leafShape),
                     P(Linear(c - Vec{0, 6}, Rgb(170, 236, 120), c + Vec{0, 6}, Rgb(80, 176, 76))));
            Draw(
                cv,
                P(Intersect(leafShape,
                            Posed(Capsule(c - Vec{dir * 7, 5}, c + Vec{dir * 4, -3}, 0.8f), sway))),
                WithAlpha(Rgb(60, 150, 70), 0.7f));
        }
    } else if (skin.name == "pebble") {
        for (int i = 0; i < 2; ++i) {
            float dir = i == 0 ? -1.0f : 1.0f;
            Vec base{50 + dir * 16, 32};
            Pose ear{base, {1, 1}, dir * 0.35f - sw * 0.5f, {}};
            Shape outer =
                Grow(Polygon({base + Vec{-10, 6}, base + Vec{10, 6}, base + Vec{0, -16}}), 2);
            Shape inner = Polygon({base + Vec{-5, 4}, base + Vec{5, 4}, base + Vec{0, -9}});
            DrawPart(cv, P(Posed(outer, ear)), Solid(skin.body));
            Draw(cv, P(Posed(Grow(inner, 1), ear)), Rgb(255, 150, 170));
        }
    } else if (skin.name == "comet") {
        // A shooting star resting on the head, its streaks of light trailing back.
        Pose sway{{52, 26}, {1, 1}, -sw * 0.4f, {}};
        Vec head{58, 22};
        const std::array<std::pair<Vec, float>, 3> streaks{
            {{{16, 12}, 5.5f}, {{12, 26}, 4.5f}, {{22, 36}, 3.5f}}};
        for (auto [end, width] : streaks) {
            Vec along = end - head;
            // The direction turned by a right angle and scaled to `width`. The streak starts twice
            // that wide at the star and tapers to a point at its far end. The star is drawn
            // afterwards and covers the blunt ends.
            Vec side = Vec{-along.y, along.x} * (width / Length(along));
            Shape streak = Posed(Grow(Polygon({head + side, head - side, end}), 1.5f), sway);
            Glow(cv, P(streak), Rgb(120, 220, 255, 0.35f), 3);
            Draw(cv, P(streak), P(Linear(head, Rgb(255, 252, 220), end, Rgb(150, 230, 255, 0.5f))));
        }
        Shape star = Posed(Grow(Polygon(StarPoints(head, 10, 4.6f, 5, 0.25f)), 1.2f), sway);
        DrawPart(
            cv, P(star),
            P(Linear(head - Vec{7, 7}, Rgb(255, 250, 190), head + Vec{7, 7}, Rgb(255, 190, 50))));
    } else if (skin.name == "marble") {
        std::vector<Vec> curl{{47, 30}};
        for (int i = 0; i <= 30; ++i) {
            float t = float(i) / 30;
            // The angle starts at the top and runs on for 1.7 times pi while the radius shrinks
            // from 8 to 3, which winds the curl inwards. The extra 2 units of drop fade out along
            // the way, and the first point of the list ties the curl to the head.
            float a = -kPi / 2 + t * kPi * 1.7f;
            float r = 8 - t * 5;
            curl.push_back(Vec{50 + std::cos(a) * r, 21 + std::sin(a) * r + (1 - t) * 2});
        }
        Pose sway{{48, 28}, {1, 1}, -sw * 0.5f, {}};
        DrawPart(cv, P(Posed(Stroke(curl, 2.6f), sway)), Solid(Rgb(214, 170, 122)));
    }
}

// Spots and freckles that make two skins more than a colour change, clipped to the body.
void DrawSkinMarks(Canvas& cv, const Skin& skin, const Shape& body, const Placement& P) {
    if (skin.name == "marble") {
        const std::array<std::pair<Vec, float>, 4> spots{
            {{{30, 66}, 7}, {{40, 78}, 4}, {{24, 50}, 4}, {{66, 30}, 5}}};
        // The spot is placed first and then cut by the body, which the caller has already placed.
        // Both must be in picture coordinates for the cut to line up; an unplaced body would clip
        // in the wrong position.
        for (auto [c, r] : spots)
            Draw(cv, Intersect(P(Ellipse(c, {r * 1.2f, r})), body), Rgb(214, 170, 122, 0.85f));
    } else if (skin.name == "pebble") {
        const std::array<Vec, 5> dots{{{28, 60}, {34, 70}, {24, 70}, {40, 40}, {30, 46}}};
        for (Vec c : dots) Draw(cv, Intersect(P(Circle(c, 1.8f)), body), Rgb(236, 130, 150, 0.8f));
    } else if (skin.name == "comet") {
        Draw(cv, Intersect(P(Ellipse({48, 80}, {26, 9})), body), Rgb(0, 120, 210, 0.35f), 4);
    }
}

void DrawFace(Canvas& cv, const Frame& f, const Placement& P) {
    const Color eye = Rgb(40, 22, 52);
    // Both eyes lie right of the body's centre at 48, which is what makes the figure face right.
    // The blush is drawn for every expression, while happy eyes are arches and skip the pupils and
    // their highlights.
    for (float x : {55.0f, 71.0f}) {
        Draw(cv, P(Ellipse({x - 1, 62}, {5.5f, 3.5f})), WithAlpha(kBlush, 0.45f), 3);
        if (f.eyes == Eyes::Happy) {
            Draw(cv, P(Stroke(ArcPoints({x, 52}, 4.5f, kPi * 1.1f, kPi * 1.9f, 12), 1.8f)), eye);
            continue;
        }
        Vec radii = f.eyes == Eyes::Wide ? Vec{5, 7.5f} : Vec{4.2f, 6};
        Vec c{x, f.eyes == Eyes::Wide ? 48.0f : 50.0f};
        Draw(cv, P(Ellipse(c, radii)), eye);
        Draw(cv, P(Circle(c + Vec{-1.3f, -2.2f}, radii.x * 0.45f)), kWhite);
        Draw(cv, P(Circle(c + Vec{1.6f, 2.4f}, 0.9f)), WithAlpha(kWhite, 0.8f));
    }
    const Vec m{63, 60};
    const Color tongue = Rgb(255, 110, 130);
    switch (f.mouth) {
        case Mouth::Smile:
            Draw(cv, P(Stroke(ArcPoints(m - Vec{0, 2}, 3.6f, kPi * 0.15f, kPi * 0.85f, 10), 1.3f)),
                 eye);
            break;
        case Mouth::Grin: {
            Shape grin =
                Intersect(Circle(m - Vec{0, 1}, 4.5f), RoundRect(m + Vec{0, 3}, {6, 4}, 0));
            Draw(cv, P(grin), eye);
            Draw(cv, P(Intersect(grin, Circle(m + Vec{0, 4}, 2.5f))), tongue);
            break;
        }
        case Mouth::Open: {
            Shape open = Ellipse(m + Vec{0, 1}, {4, 4.5f});
            Draw(cv, P(open), eye);
            Draw(cv, P(Intersect(open, Circle(m + Vec{0, 5}, 3))), tongue);
            break;
        }
        case Mouth::Oh:
            Draw(cv, P(Ellipse(m + Vec{0, 1}, {2.4f, 2.8f})), eye);
            break;
    }
}

// Paints the character in one frame, placed on the picture by `place`.
void DrawCharacter(Canvas& cv, const Skin& skin, const Frame& f, const Pose& place) {
    const Placement P{f.body, place};
    // Ears and feet come before the body so that it covers where they join, and the markings and
    // face come after it. The last two highlights lie over the markings, so the gloss looks like
    // it is on the surface.
    DrawSkinBack(cv, skin, f, P);
    Color foot = Darker(skin.body, 0.18f);
    for (auto [c, turn] :
         {std::pair{f.backFoot, f.backFootTurn}, std::pair{f.frontFoot, f.frontFootTurn}}) {
        DrawPart(cv, P(Posed(Ellipse(c, {9, 6}), {c, {1, 1}, turn, {}})),
                 P(Vertical(c.y - 6, Lighter(foot, 0.2f), c.y + 6, Darker(foot, 0.15f))));
    }
    Shape body = P(Ellipse(kBodyCentre, kBodyRadii));
    DrawPart(cv, body, P(BodyPaint(skin.body)));
    DrawSkinMarks(cv, skin, body, P);
    DrawFace(cv, f, P);
    Draw(cv, P(Posed(Ellipse({36, 36}, {8, 4.5f}), {{36, 36}, {1, 1}, -0.6f, {}})),
         WithAlpha(kWhite, 0.75f), 1.5f);
    Draw(cv, P(Circle({27, 46}, 2)), WithAlpha(kWhite, 0.6f));
}

const Vec kFeetPivot{48, 91};

Frame StandFrame() {
    return {{kFeetPivot, {1, 1}, 0, {}}, {37, 86}, {59, 86}, 0, 0, Eyes::Open, Mouth::Smile, 0};
}
Frame RunFrame(int step) {
    // Step 0 is the long stride, with feet 40 units apart and the body low and leaning. Any other
    // step gives the passing pose, with feet 10 apart and the body 4 units up. Alternating them
    // makes the run bob.
    if (step == 0)
        return {{kFeetPivot, {1.02f, 0.98f}, 0.12f, {0, -1}},
                {28, 82},
                {68, 85},
                -0.6f,
                0.35f,
                Eyes::Open,
                Mouth::Grin,
                0.25f};
    return {{kFeetPivot, {0.98f, 1.02f}, 0.08f, {0, -4}},
            {44, 83},
            {54, 87},
            -0.2f,
            0.1f,
            Eyes::Open,
            Mouth::Grin,
            0.15f};
}
Frame JumpFrame() {
    return {{kFeetPivot, {0.9f, 1.08f}, 0, {}},
            {42, 88},
            {54, 88},
            -0.3f,
            0.3f,
            Eyes::Happy,
            Mouth::Open,
            -0.15f};
}
Frame AirFrame() {
    return {{kFeetPivot, {1.03f, 0.98f}, -0.06f, {0, -3}},
            {31, 80},
            {65, 80},
            -0.9f,
            0.9f,
            Eyes::Wide,
            Mouth::Oh,
            0.45f};
}

// A skin's own pictures: 96 x 96 (1.5 units), the character about 1.2 units tall from its feet
// on the bottom edge to the tips of its ears.
Canvas PaintCharacter(const Skin& skin, const Frame& f) {
    Canvas cv(96, 96);
    // Scales about a point near the bottom edge, so the feet hardly move while the figure shrinks
    // to 0.88: y = 91 lands at 93 - 2 * 0.88 = 91.24. The space gained at the top leaves room for
    // ears, leaves and outlines.
    DrawCharacter(cv, skin, f, {{48, 93}, {0.88f, 0.88f}, 0, {}});
    return cv;
}

// A skin's emblem, struck into its coins.
Shape CoinEmblem(const Skin& skin, Vec c) {
    // Each emblem must stay within the coin's engraved ring, whose inner edge lies 13.5 pixels
    // from the centre. The tips of the hopper's ears are among the furthest points, a little over
    // 10 pixels out. A skin with no branch of its own gets the five-pointed star at the end.
    if (skin.name == "hopper") {
        Shape left = Posed(Ellipse(c + Vec{-3.6f, -5}, {2.4f, 5.2f}),
                           {c + Vec{-3.6f, -1}, {1, 1}, -0.3f, {}});
        Shape right =
            Posed(Ellipse(c + Vec{3.6f, -5}, {2.4f, 5.2f}), {c + Vec{3.6f, -1}, {1, 1}, 0.3f, {}});
        return Union({Ellipse(c + Vec{0, 3.5f}, {6.8f, 5.6f}), left, right});
    }
    if (skin.name == "marble") {
        std::vector<Vec> spiral;
        for (int i = 0; i <= 24; ++i) {
            float t = float(i) / 24;
            float a = t * kPi * 3;
            spiral.push_back(c + Vec{std::cos(a), std::sin(a)} * (1 + t * 6.5f));
        }
        return Stroke(spiral, 1.6f);
    }
    if (skin.name == "sprout") {
        Shape blade = Intersect(Circle({0, -3.2f}, 6), Circle({0, 3.2f}, 6));
        Shape left =
            Posed(Moved(blade, c + Vec{-4.5f, -2}), {c + Vec{-4.5f, -2}, {1, 1}, -1.1f, {}});
        Shape right = Posed(Moved(blade, c + Vec{4.5f, -3}), {c + Vec{4.5f, -3}, {1, 1}, 1.0f, {}});
        return Union({left, right, Stroke({c + Vec{0, 8}, c + Vec{0, 2}, c + Vec{1, -1}}, 1.5f)});
    }
    if (skin.name == "pebble") {
        Shape lobes = Union(Circle(c + Vec{-3.4f, -2}, 4), Circle(c + Vec{3.4f, -2}, 4));
        return Union(lobes,
                     Grow(Polygon({c + Vec{-6.5f, 0}, c + Vec{6.5f, 0}, c + Vec{0, 8}}), 0.6f));
    }
    return Grow(Polygon(StarPoints(c, 8.5f, 3.6f, 5)), 0.6f);
}

Canvas PaintCoin(const Skin& skin) {
    Canvas cv(48, 48);
    Vec c{24, 24};
    Shape coin = Circle(c, 20);
    Draw(cv, Grow(coin, 2), kGoldRim);
    Draw(cv, coin,
         Rimmed(Linear({10, 8}, kGoldLight, {38, 42}, kGoldDeep), Darker(kGoldDeep, 0.1f), 3));
    Draw(cv, Ring(c, 14.5f, 2), Mix(kGoldDeep, skin.effect, 0.3f));
    Shape emblem = CoinEmblem(skin, c);
    // The pale copy, moved slightly down and right, is drawn first, so only a thin light edge
    // remains beside the dark emblem. That makes it look pressed into the metal.
    Draw(cv, Moved(emblem, {0.8f, 0.8f}), WithAlpha(kGoldLight, 0.9f));
    Draw(cv, emblem, kGoldRim);
    Shape shine =
        Intersect(coin, Posed(RoundRect({18, 18}, {3, 30}, 3), {{18, 18}, {1, 1}, 0.7f, {}}));
    Draw(cv, shine, WithAlpha(kWhite, 0.45f));
    return cv;
}

// The dash-up pickup: a little rocket in the skin's colour inside a soft halo. The second frame
// bobs up with a stronger halo and a longer flame, for a pulsing loop.
Canvas PaintDashItem(const Skin& skin, bool lifted) {
    Canvas cv(80, 80);
    // Only what passes through P rises by 3 pixels in the second frame. The two halos and the
    // sparkles are drawn without it and stay put, so the rocket moves against a fixed background.
    const Placement P{{}, {{40, 40}, {1, 1}, 0, {0, lifted ? -3.0f : 0.0f}}};
    Draw(cv, Circle({40, 42}, lifted ? 31.0f : 27.0f), WithAlpha(skin.effect, lifted ? 0.3f : 0.2f),
         14);
    Draw(cv, Circle({40, 42}, 20), WithAlpha(kGoldLight, lifted ? 0.35f : 0.22f), 12);

    // Given before the lift is applied: on the picture the raised flame ends at 77 - 3 = 74,
    // against 71 in the resting frame. The flame really grows, by 6 pixels, and does not merely
    // move along with the rocket.
    float flameEnd = lifted ? 77.0f : 71.0f;
    Shape flame =
        Union(Circle({40, 57}, 6.5f), Polygon({{33.5f, 57}, {46.5f, 57}, {40, flameEnd}}));
    Glow(cv, P(flame), WithAlpha(kLavaOrange, 0.5f), 6);
    Draw(cv, P(flame), P(Vertical(54, kLavaYellow, flameEnd, kLavaRed)));
    Draw(cv,
         P(Union(Circle({40, 57}, 3.2f), Polygon({{36.8f, 57}, {43.2f, 57}, {40, flameEnd - 7}}))),
         kLavaHot);

    Color red = Rgb(255, 86, 96);
    for (float dir : {-1.0f, 1.0f}) {
        Shape fin = Grow(
            Polygon(
                {{40 + dir * 9, 38}, {40 + dir * 19, 53}, {40 + dir * 17, 57}, {40 + dir * 9, 52}}),
            1.5f);
        DrawPart(cv, P(fin), P(Vertical(38, Lighter(red, 0.2f), 56, Darker(red, 0.2f))));
    }
    // Two circles of radius 24 with centres 26 apart share a lens 22 pixels wide, with its tips
    // near y = 16 and 56. The rectangle cuts it at 54, giving a pointed nose and a flat tail for
    // the nozzle.
    Shape lens = Intersect(Circle({53, 36}, 24), Circle({27, 36}, 24));
    Shape hull = Intersect(lens, RoundRect({40, 33}, {14, 21}, 0));
    Draw(cv, P(Grow(hull, kLine)), kInk);
    Draw(cv, P(RoundRect({40, 54}, {6, 3.5f}, 2)), Rgb(120, 110, 140));
    Draw(cv, P(hull),
         P(Linear({30, 30}, Lighter(skin.body, 0.5f), {50, 40}, Darker(skin.body, 0.2f))));
    Draw(cv, P(Intersect(hull, RoundRect({40, 16}, {14, 7}, 0))),
         P(Vertical(12, Lighter(red, 0.3f), 23, red)));
    Draw(cv, P(Circle({40, 33}, 6.5f)), kInk);
    Draw(cv, P(Circle({40, 33}, 4.8f)),
         P(Linear({36, 29}, Rgb(190, 240, 255), {44, 37}, Rgb(60, 150, 230))));
    Draw(cv, P(Circle({38.3f, 31.3f}, 1.5f)), kWhite);
    Draw(cv, P(Intersect(hull, Capsule({34, 22}, {34, 46}, 1.6f))), WithAlpha(kWhite, 0.6f));
    if (lifted) {
        for (auto [c, r] : {std::pair{Vec{16, 22}, 5.0f}, std::pair{Vec{64, 30}, 4.0f},
                            std::pair{Vec{60, 12}, 3.0f}})
            Draw(cv, Grow(Polygon(StarPoints(c, r, r * 0.3f, 4)), 0.4f), WithAlpha(kWhite, 0.9f));
    }
    return cv;
}

// ---------------------------------------------------------------- UI pictures

// A chunky pressable face: a darker base below, an outline, a lit face and a gloss.
void DrawPressable(Canvas& cv, const Shape& face, float depth, Color color) {
    // The canvas must hold the face, its depth, the 5-pixel outline and the shadow. For the round
    // button the raised base ends at 72 + 66 + 10 = 148, the ink at 153, and the shadow's blur at
    // 160, exactly the picture's height.
    Shape base = Moved(face, {0, depth});
    DropShadow(cv, Grow(base, 5), {0, 4}, 6, 0.3f);
    // One outline goes round the face and base together, so no ink line separates them. The darker
    // base is then covered by the face except for the strip of `depth` pixels below, which is the
    // button's side.
    Draw(cv, Grow(Union(face, base), 5), kInk);
    Draw(cv, base, Darker(color, 0.35f));
    Box b = face.bounds;
    Draw(cv, face,
         Rimmed(Vertical(b.y0, Lighter(color, 0.25f), b.y1, color), Darker(color, 0.1f), 4));
    float h = b.y1 - b.y0, w = b.x1 - b.x0;
    Shape gloss = Intersect(Grow(face, -6), RoundRect({(b.x0 + b.x1) / 2, b.y0 + h * 0.22f},
                                                      {w / 2, h * 0.16f}, h * 0.16f));
    Draw(cv, gloss, WithAlpha(kWhite, 0.35f), 2);
}

Canvas PaintRoundButton() {
    Canvas cv(160, 160);
    DrawPressable(cv, Circle({80, 72}, 66), 10, kOrangeUi);
    return cv;
}

Canvas PaintWideButton() {
    Canvas cv(400, 140);
    DrawPressable(cv, RoundRect({200, 62}, {188, 50}, 50), 10, kGreenUi);
    return cv;
}

// The shop's state button, white so that the tint the shop gives it for each state is the colour
// seen.
Canvas PaintTintButton() {
    Canvas cv(400, 140);
    DrawPressable(cv, RoundRect({200, 62}, {188, 50}, 50), 10, Rgb(250, 250, 252));
    return cv;
}

// A panel for menus and pop-ups; corners and border fit within 64 px, so it can be drawn as
// nine slices at any size.
Canvas PaintPanel() {
    Canvas cv(480, 480);
    Shape outer = RoundRect({240, 236}, {228, 224}, 48);
    DropShadow(cv, outer, {0, 8}, 10, 0.35f);
    Draw(cv, outer, kInk);
    // Nested copies of one outline keep all the borders parallel: ink for 6 pixels, the purple
    // band until 20, and a dark groove over the band's last 2. Shrinking also tightens the
    // corners, from a radius of 48 to 28 for the inner sheet.
    Shape band = Grow(outer, -6);
    Draw(cv, band, Vertical(12, Rgb(150, 108, 214), 460, Rgb(104, 70, 168)));
    Shape inner = Grow(outer, -20);
    Draw(cv, Grow(inner, 2), Darker(Rgb(104, 70, 168), 0.3f));
    Draw(cv, inner, Rimmed(Vertical(30, kCream, 450, Rgb(255, 232, 204)), Rgb(240, 214, 186), 8));
    // The gloss is the band's own top edge less the band moved down, so it bends round the
    // rounded corners and thins out down their sides.
    Shape lit = Grow(band, -1);
    Draw(cv, Subtract(lit, Moved(lit, {0, 5})), WithAlpha(kWhite, 0.4f));
    return cv;
}

void DrawIcon(Canvas& cv, const Shape& s) {
    DropShadow(cv, s, {0, 4}, 3, 0.35f);
    // The gradient runs over the shape's own box, so small and large icons alike go from white to
    // the tinted end. Parts removed with Subtract stay transparent, apart from the shadow that
    // falls into them.
    Box b = s.bounds;
    Draw(cv, s, Vertical(b.y0, kWhite, b.y1, Rgb(232, 226, 244)));
}

Canvas PaintIcon(const Shape& s) {
    Canvas cv(96, 96);
    DrawIcon(cv, s);
    return cv;
}

Shape PauseIcon() {
    return Union(RoundRect({35, 46}, {9, 26}, 5), RoundRect({61, 46}, {9, 26}, 5));
}
Shape PlayIcon() {
    return Grow(Polygon({{36, 26}, {36, 68}, {70, 47}}), 6);
}
Shape HomeIcon() {
    Shape roof = Grow(Polygon({{48, 16}, {18, 44}, {78, 44}}), 4);
    Shape chimney = RoundRect({66, 26}, {5, 10}, 2);
    Shape house = RoundRect({48, 58}, {23, 20}, 5);
    // The door is cut last, from the finished union. It reaches y = 82 while the house ends at 78,
    // so the opening runs out through the bottom edge and leaves no sill.
    return Subtract(Union({roof, chimney, house}), RoundRect({48, 70}, {7, 12}, 5));
}
Shape ShopIcon() {
    Shape bag = Union(RoundRect({48, 58}, {28, 24}, 9),
                      Stroke(ArcPoints({48, 36}, 13, kPi, 2 * kPi), 4.5f));
    return Subtract(bag, Grow(Polygon(StarPoints({48, 59}, 11, 5, 5)), 1));
}
Shape MusicIcon() {
    Shape heads = Union(Posed(Ellipse({33, 70}, {11, 8.5f}), {{33, 70}, {1, 1}, -0.4f, {}}),
                        Posed(Ellipse({67, 62}, {11, 8.5f}), {{67, 62}, {1, 1}, -0.4f, {}}));
    Shape stems = Union(Capsule({42, 68}, {42, 26}, 3.5f), Capsule({76, 60}, {76, 18}, 3.5f));
    Shape beam = Grow(Polygon({{42, 24}, {76, 15}, {76, 27}, {42, 36}}), 2);
    return Union({heads, stems, beam});
}
Shape SoundIcon() {
    Shape speaker = Grow(Polygon({{18, 38}, {30, 38}, {46, 22}, {46, 72}, {30, 56}, {18, 56}}), 3);
    Shape wave1 = Stroke(ArcPoints({46, 47}, 14, -0.28f * kPi, 0.28f * kPi, 16), 4);
    Shape wave2 = Stroke(ArcPoints({46, 47}, 27, -0.28f * kPi, 0.28f * kPi, 20), 4);
    return Union({speaker, wave1, wave2});
}
Shape GearIcon() {
    std::vector<Shape> parts{Circle({48, 47}, 26)};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        const Vec out{48 + std::cos(a) * 34, 47 + std::sin(a) * 34};
        // The teeth are strokes from the centre outwards, with tips at 34 + 7 = 41 pixels against
        // the disc's 26. Because they all cross the middle, the hole has to be subtracted after
        // the union; cut from the disc alone, it would be filled again.
        parts.push_back(Capsule({48, 47}, out, 7));
    }
    return Subtract(Union(parts), Circle({48, 47}, 11));
}
Shape CloseIcon() {
    return Union(Capsule({28, 26}, {68, 66}, 9), Capsule({68, 26}, {28, 66}, 9));
}

Canvas PaintArrow(bool right) {
    Canvas cv(128, 128);
    std::vector<Vec> v{{22, 50}, {62, 50}, {62, 28}, {104, 62}, {62, 96}, {62, 74}, {22, 74}};
    if (!right)
        for (Vec& p : v) p.x = 128 - p.x;
    // The mirrored arrow is built from its reflected points, not from a flipped picture, so the
    // shadow, gradient and gloss that follow fall the same way on both arrows.
    Shape arrow = Grow(Grow(Polygon(v), -4), 8);
    DropShadow(cv, Grow(arrow, 5), {0, 5}, 5, 0.35f);
    Draw(cv, Grow(arrow, 5), kInk);
    Draw(cv, arrow, Rimmed(Vertical(28, kWhite, 96, Rgb(226, 218, 244)), Rgb(200, 190, 228), 4));
    Shape gloss = Intersect(Grow(arrow, -5), RoundRect({64, 48}, {60, 6}, 6));
    Draw(cv, gloss, WithAlpha(kWhite, 0.8f));
    return cv;
}

// The tutorial's pointing hand: a white cartoon glove pointing up, with an orange cuff.
Canvas PaintHand() {
    Canvas cv(128, 128);
    Shape finger = Capsule({56, 18}, {56, 64}, 11);
    Shape palm = RoundRect({68, 80}, {26, 24}, 16);
    Shape knuckles = Union({Circle({76, 60}, 10), Circle({90, 66}, 9)});
    Shape thumb = Capsule({44, 84}, {32, 68}, 10);
    Shape glove = Union({finger, palm, knuckles, thumb});
    Shape cuff = RoundRect({70, 110}, {24, 10}, 6);
    Shape whole = Union(glove, cuff);
    DropShadow(cv, Grow(whole, 4), {3, 5}, 5, 0.3f);
    // Glove and cuff are outlined as one shape, and the cuff is painted over the glove, so no ink
    // line runs across the wrist. The folds between fingers are separate strokes added later.
    Draw(cv, Grow(whole, 4), kInk);
    Draw(cv, glove,
         Rimmed(Linear({40, 20}, kWhite, {90, 100}, Rgb(222, 214, 240)), Rgb(196, 186, 226), 4));
    Draw(cv, Stroke(ArcPoints({76, 60}, 10, kPi * 0.75f, kPi * 1.1f, 8), 1.5f), kInk);
    Draw(cv, Stroke(ArcPoints({90, 66}, 9, kPi * 0.8f, kPi * 1.15f, 8), 1.5f), kInk);
    Draw(cv, Capsule({46, 78}, {52, 86}, 1.3f), kInk);
    Draw(cv, Grow(cuff, 0), Vertical(100, Lighter(kOrangeUi, 0.2f), 120, Darker(kOrangeUi, 0.15f)));
    Draw(cv, Capsule({52, 26}, {52, 44}, 2.5f), WithAlpha(kWhite, 0.9f));
    return cv;
}

// The "new record" ribbon: a banner with folded tails and three stars above, room for a label.
Canvas PaintRecordBadge() {
    Canvas cv(320, 160);
    Color red = Rgb(240, 72, 86);
    auto tail = [](float dir) {
        float x0 = 160 + dir * 96, x1 = 160 + dir * 152, notch = 160 + dir * 132;
        return Polygon({{x0, 80}, {x1, 80}, {notch, 108}, {x1, 136}, {x0, 136}});
    };
    // Tails and folds come first because the band covers their inner ends: it reaches 124 pixels
    // from the middle while the tails start at 96. They also hang 10 pixels lower than the band,
    // and that difference makes them look folded behind it.
    for (float dir : {-1.0f, 1.0f}) {
        Shape t = Grow(tail(dir), 2);
        Draw(cv, Grow(t, 4), kInk);
        Draw(cv, t, Vertical(80, Darker(red, 0.15f), 136, Darker(red, 0.35f)));
        Shape fold =
            Polygon({{160 + dir * 96, 118}, {160 + dir * 120, 118}, {160 + dir * 120, 134}});
        Draw(cv, Grow(fold, 1), Darker(red, 0.55f));
    }
    Shape band = RoundRect({160, 96}, {124, 30}, 10);
    DropShadow(cv, Grow(band, 4), {0, 5}, 5, 0.3f);
    Draw(cv, Grow(band, 4), kInk);
    Draw(cv, band,
         Rimmed(Vertical(66, Lighter(red, 0.2f), 126, Darker(red, 0.1f)), Darker(red, 0.25f), 4));
    for (float y : {72.0f, 120.0f}) Draw(cv, RoundRect({160, y}, {114, 1.6f}, 1.6f), kGold);
    for (auto [c, r] : {std::pair{Vec{114, 40}, 15.0f}, std::pair{Vec{160, 28}, 21.0f},
                        std::pair{Vec{206, 40}, 15.0f}}) {
        Shape star = Grow(Polygon(StarPoints(c, r, r * 0.45f, 5)), 2);
        Glow(cv, star, WithAlpha(kGoldLight, 0.5f), 6);
        Draw(cv, Grow(star, 3.5f), kInk);
        Draw(cv, star, Linear(c - Vec{r, r}, kGoldLight, c + Vec{r, r}, kGoldDeep));
    }
    return cv;
}

Canvas PaintToggle(bool on) {
    Canvas cv(160, 80);
    Shape track = RoundRect({80, 40}, {72, 30}, 30);
    Color trackColor = on ? kGreenUi : Rgb(150, 138, 176);
    Draw(cv, Grow(track, 4), kInk);
    Draw(cv, track,
         Rimmed(Vertical(10, Darker(trackColor, 0.2f), 70, trackColor), Darker(trackColor, 0.3f),
                5));
    // The knob stands 32 pixels to either side of the middle, and the track is the same in both
    // pictures, so swapping one for the other moves nothing but the knob and the colour.
    Vec knob{on ? 112.0f : 48.0f, 40};
    DropShadow(cv, Circle(knob, 24), {0, 3}, 4, 0.35f);
    Draw(cv, Circle(knob, 26), kInk);
    Draw(cv, Circle(knob, 23), Vertical(17, kWhite, 63, Rgb(226, 220, 240)));
    Draw(cv, Ellipse(knob - Vec{5, 9}, {9, 5}), WithAlpha(kWhite, 0.9f), 2);
    return cv;
}

// The swipe hint behind the play field: a faint dashed frame with a two-way arrow.
Canvas PaintSlideArea() {
    Canvas cv(512, 192);
    Color faint = WithAlpha(kWhite, 0.55f);
    Draw(cv, RoundRect({256, 96}, {248, 88}, 40), WithAlpha(kWhite, 0.07f));
    for (int i = 0; i < 18; ++i) {
        float x = 48 + i * 24.5f;
        for (float y : {10.0f, 182.0f})
            Draw(cv, Capsule({x, y}, {x + 10, y}, 2.5f), WithAlpha(kWhite, 0.3f));
    }
    for (float dir : {-1.0f, 1.0f}) {
        Vec tip{256 + dir * 190, 96};
        Draw(cv, Stroke({tip + Vec{-dir * 30, -30}, tip, tip + Vec{-dir * 30, 30}}, 8), faint);
        Draw(cv,
             Stroke({tip + Vec{-dir * 64, -30}, tip + Vec{-dir * 34, 0}, tip + Vec{-dir * 64, 30}},
                    6),
             WithAlpha(kWhite, 0.3f));
    }
    for (int i = -3; i <= 3; ++i)
        Draw(cv, Circle({256 + i * 26.0f, 96}, i == 0 ? 9.0f : 5.0f), faint);
    return cv;
}

Canvas PaintLock() {
    Canvas cv(96, 96);
    std::vector<Vec> bow{{31, 50}};
    // The arc's ends at y = 36 are joined to two points at y = 50, which gives the bow its
    // straight legs. They end inside the lock's body, drawn afterwards, so their round caps are
    // hidden.
    for (Vec p : ArcPoints({48, 36}, 17, kPi, 2 * kPi)) bow.push_back(p);
    bow.push_back({65, 50});
    Shape shackle = Stroke(bow, 4.5f);
    Shape body = RoundRect({48, 62}, {29, 23}, 8);
    DropShadow(cv, Grow(Union(shackle, body), 4), {0, 4}, 4, 0.35f);
    Draw(cv, Grow(shackle, 3.5f), kInk);
    Draw(cv, shackle, Vertical(14, Rgb(240, 236, 250), 52, Rgb(160, 150, 186)));
    Draw(cv, Grow(body, 4), kInk);
    Draw(cv, body, Rimmed(Linear({24, 40}, kGoldLight, {72, 86}, kGoldDeep), kGoldRim, 3));
    Draw(cv, Union(Circle({48, 58}, 6), Grow(Polygon({{45, 60}, {51, 60}, {50, 74}, {46, 74}}), 1)),
         kInk);
    Draw(cv, RoundRect({48, 45}, {22, 2}, 2), WithAlpha(kWhite, 0.55f));
    return cv;
}

Canvas PaintCheck() {
    Canvas cv(96, 96);
    Shape disc = Circle({48, 46}, 38);
    DropShadow(cv, Grow(disc, 4), {0, 4}, 4, 0.35f);
    Draw(cv, Grow(disc, 4), kInk);
    Draw(cv, disc,
         Rimmed(Vertical(8, Lighter(kGreenUi, 0.25f), 84, Darker(kGreenUi, 0.15f)),
                Darker(kGreenUi, 0.3f), 4));
    Shape tick = Stroke({{29, 47}, {43, 61}, {68, 33}}, 7);
    Draw(cv, Moved(tick, {0, 3}), Darker(kGreenUi, 0.45f));
    Draw(cv, tick, kWhite);
    return cv;
}

// ---------------------------------------------------------------- the title

// Bubbly letters built from round strokes in a box one unit high (y down).
std::vector<std::vector<Vec>> LetterStrokes(char letter) {
    // Each inner list is one unbroken stroke, and x may run up to the value LetterWidth gives for
    // the same letter, so the two functions change together. A letter not listed draws nothing but
    // still takes up 0.62 of the height.
    switch (letter) {
        case 'L':
            return {{{0, 0}, {0, 1}, {0.62f, 1}}};
        case 'A':
            return {{{0, 1}, {0.45f, 0}, {0.9f, 1}}, {{0.22f, 0.64f}, {0.68f, 0.64f}}};
        case 'V':
            return {{{0, 0}, {0.45f, 1}, {0.9f, 0}}};
        case 'E':
            return {{{0.62f, 0}, {0, 0}, {0, 1}, {0.62f, 1}}, {{0, 0.5f}, {0.5f, 0.5f}}};
        case 'P': {
            std::vector<Vec> bowl{{0, 1}, {0, 0}, {0.36f, 0}};
            for (Vec p : ArcPoints({0.36f, 0.28f}, 0.28f, -kPi / 2, kPi / 2, 16)) bowl.push_back(p);
            bowl.push_back({0, 0.56f});
            return {bowl};
        }
        default:
            return {};
    }
}
float LetterWidth(char letter) {
    return letter == 'A' || letter == 'V' ? 0.9f : letter == 'P' ? 0.64f : 0.62f;
}

Shape Word(const std::string& word, Vec origin, float height, float stroke, float tilt) {
    std::vector<Shape> parts;
    float x = origin.x;
    for (size_t i = 0; i < word.size(); ++i) {
        char ch = word[i];
        // Letters alternate between 5 percent of the height up and down, and tilt in turn with
        // them about their own centres. A negative tilt reverses which letters lean left, so the
        // title's two words do not lean alike.
        float bounce = (i % 2 == 0 ? -1.0f : 1.0f) * height * 0.05f;
        float turn = (i % 2 == 0 ? -1.0f : 1.0f) * tilt;
        Vec at{x, origin.y + bounce};
        Vec centre = at + Vec{LetterWidth(ch) * height / 2, height / 2};
        for (const auto& line : LetterStrokes(ch)) {
            std::vector<Vec> pts;
            for (Vec p : line) pts.push_back(at + p * height);
            parts.push_back(Posed(Stroke(pts, stroke), {centre, {1, 1}, turn, {}}));
        }
        x += (LetterWidth(ch) + 0.34f) * height;
    }
    // The word must contain at least one letter that LetterStrokes knows, since joining an empty
    // list is not possible.
    return Union(parts);
}

float WordWidth(const std::string& word, float height) {
    float w = 0;
    for (char ch : word) w += (LetterWidth(ch) + 0.34f) * height;
    // Takes off the gap after the last letter. For "LAVA" the widths add up to 3.32 and three gaps
    // to 1.02, so a height of 124 gives about 538 pixels. The stroke's thickness is not counted,
    // but it sticks out equally at both ends and does not upset centring.
    return w - 0.34f * height;
}

void DrawTitleWord(Canvas& cv, const Shape& word, float top, float height) {
    // Layers run from widest to narrowest: shadow, ink grown by 10, cream grown by 4, then the
    // letters. That leaves 6 pixels of ink and 4 of cream visible around each word.
    DropShadow(cv, Grow(word, 10), {0, 10}, 3, 0.55f);
    Draw(cv, Grow(word, 10), kInk);
    Draw(cv, Grow(word, 4), Rgb(255, 240, 214));
    Paint fill = [=](Vec p, float) {
        float t = Clamp01((p.y - top) / height);
        Color c = Mix(kLavaHot, kLavaYellow, Smooth(0.0f, 0.25f, t));
        c = Mix(c, kLavaOrange, Smooth(0.3f, 0.7f, t));
        return Mix(c, kLavaRed, Smooth(0.7f, 1.05f, t));
    };
    Draw(cv, word, fill);
    // The word less a copy moved up leaves only its lower edges, up to 6 pixels thick, as shade.
    // The next line does the reverse on a thinner word, moving the copy down, and leaves a
    // highlight just inside the upper edges.
    Draw(cv, Subtract(word, Moved(word, {0, -6})), WithAlpha(kLavaDeep, 0.55f));
    Draw(cv, Subtract(Grow(word, -6), Moved(Grow(word, -6), {0, 5})), WithAlpha(kWhite, 0.7f));
}

Canvas PaintTitle() {
    const int w = 768, h = 440;
    Canvas cv(w, h);
    const float letterH = 124, stroke = 19;
    Vec lavaAt{(w - WordWidth("LAVA", letterH)) / 2, 44};
    Shape lava = Word("LAVA", lavaAt, letterH, stroke, 0.06f);
    // A drop of molten letter hanging from the foot of the L.
    float dripX = lavaAt.x + 0.36f * letterH, dripY = lavaAt.y + letterH - 0.05f * letterH;
    Shape lavaWord = Union(lava, Union(Capsule({dripX, dripY}, {dripX, dripY + 40}, 10),
                                       Circle({dripX, dripY + 46}, 14)));
    Vec leapAt{(w - WordWidth("LEAP", letterH)) / 2 - 50, 256};
    Shape leap = Word("LEAP", leapAt, letterH, stroke, -0.06f);
    for (int i = 0; i < 16; ++i) {
        Vec c{Hash01(uint32_t(i), 1, 71) * w, 20 + Hash01(uint32_t(i), 2, 71) * (h - 40)};
        float r = 2 + Hash01(uint32_t(i), 3, 71) * 4;
        Draw(cv, Circle(c, r * 2.5f), WithAlpha(kLavaOrange, 0.35f), r * 2);
        Draw(cv, Circle(c, r), kLavaYellow);
    }
    // The extra 40 stretches the gradient over the hanging drop, which runs on below the letters.
    // With the letter height alone, the whole drop would be the same flat red. The second word has
    // no drop and uses its plain height.
    DrawTitleWord(cv, lavaWord, lavaAt.y, letterH + 40);
    DrawTitleWord(cv, leap, leapAt.y, letterH);
    // The hopper leaping up past the last word, with lines of its swoosh behind it.
    const Vec feet{682, 400};
    for (int i = 0; i < 3; ++i) {
        Vec a = feet + Vec{-62.0f + i * 14, -8.0f - i * 26};
        Draw(cv, Capsule(a, a + Vec{-34, 22}, 4), WithAlpha(kWhite, 0.55f));
    }
    // The offset carries the frame's foot point (48, 91), which is also the pivot, onto `feet`.
    // Scale and turn therefore act about the feet and can be changed without moving the figure
    // away.
    DrawCharacter(cv, Skins()[0], AirFrame(), {{48, 91}, {1.8f, 1.8f}, 0.22f, feet - Vec{48, 91}});
    return cv;
}

// ---------------------------------------------------------------- the desktop icon

// The game's icon: the hopper leaping out of the lava in a tile of the shaft, drawn on a frame of
// 256 and painted at `size` pixels.
Canvas PaintAppIcon(int size) {
    // All lengths are written for a 256-pixel tile and multiplied by k, which is 3 at the painted
    // size of 768. A new detail needs the factor on its positions, radii and blur alike, or it
    // shifts when the painted size changes.
    const float k = size / 256.0f;
    Canvas cv(size, size);
    Shape tile = RoundRect(Vec{128, 128} * k, Vec{120, 120} * k, 52 * k);
    Draw(cv, Grow(tile, 4 * k), kInk);
    Draw(cv, tile, Vertical(8 * k, kShaftLight, 248 * k, kShaftDark));
    std::vector<Vec> crest;
    for (int i = 0; i <= 24; ++i) {
        float x = (i / 24.0f) * 256;
        crest.push_back(Vec{x, 178 + 7 * std::sin(x / 256 * 2 * kPi * 1.5f + 0.6f)} * k);
    }
    // Two bottom corners close the wave into an area, and the polygon joins the last one back to
    // the start. Cutting it with the tile afterwards gives the lava the tile's rounded corners.
    crest.push_back(Vec{256, 256} * k);
    crest.push_back(Vec{0, 256} * k);
    Shape lava = Intersect(Polygon(crest), tile);
    Glow(cv, lava, WithAlpha(kLavaOrange, 0.55f), 14 * k);
    Draw(cv, lava, Rimmed(Vertical(172 * k, kLavaYellow, 248 * k, kLavaDeep), kLavaHot, 5 * k));
    for (int i = 0; i < 5; ++i)
        Draw(cv, Circle(Vec{60.0f + 34 * i, 150.0f - 22 * float(i % 2)} * k, 4.5f * k),
             kLavaYellow);
    const Vec feet = Vec{136, 182} * k;
    // The pivot stays unscaled because it belongs to the character's own 96-unit frame, while
    // `feet` is already in picture pixels. The figure's ink line is set in pixels and does not
    // grow with k.
    DrawCharacter(cv, Skins()[0], AirFrame(),
                  {{48, 91}, {1.9f * k, 1.9f * k}, 0.18f, feet - Vec{48, 91}});
    return cv;
}

// The smaller icons are the large one averaged down, so the outlines keep their weight instead of
// swallowing a 16-pixel picture. `factor` must divide the picture's sides.
Canvas Shrunk(const Canvas& big, int factor) {
    Canvas small(big.Width() / factor, big.Height() / factor);
    const float share = 1.0f / float(factor * factor);
    for (int y = 0; y < small.Height(); ++y) {
        for (int x = 0; x < small.Width(); ++x) {
            Color sum;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    // Averages premultiplied values, so clear pixels add no colour and the edges
                    // of the icon keep their hue. For the 16-pixel icon the factor is 768 / 16 =
                    // 48 and each result stands for 2304 pixels. The division into whole blocks is
                    // why the sides must be multiples of the factor.
                    Color c = big.Premultiplied(x * factor + dx, y * factor + dy);
                    sum = {sum.r + c.r * share, sum.g + c.g * share, sum.b + c.b * share,
                           sum.a + c.a * share};
                }
            }
            small.SetPremultiplied(x, y, sum);
        }
    }
    return small;
}

// Sizes of the hicolor theme that launchers and software centres look for, all dividing the size
// the icon is painted at.
constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};
constexpr int kIconPaintedSize = 768;
constexpr const char* kIconName = "io.lavaleap.LavaLeap";
constexpr int kWindowIconSize = 64;

// ---------------------------------------------------------------- the run

struct Picture {
    std::string path;  // under the content folder
    Canvas canvas;
};

std::vector<Picture> PaintEverything() {
    std::vector<Picture> out;
    for (const Skin& skin : Skins()) {
        const std::string dir = "PlayerSkin/" + skin.name + "/img/";
        out.push_back({dir + skin.name + ".png", PaintCharacter(skin, StandFrame())});
        out.push_back({dir + skin.name + "_air.png", PaintCharacter(skin, AirFrame())});
        out.push_back({dir + skin.name + "_run1.png", PaintCharacter(skin, RunFrame(0))});
        out.push_back({dir + skin.name + "_run2.png", PaintCharacter(skin, RunFrame(1))});
        out.push_back({dir + skin.name + "_jump.png", PaintCharacter(skin, JumpFrame())});
        out.push_back({dir + "item/" + skin.name + "_coin.png", PaintCoin(skin)});
        out.push_back({dir + "item/" + skin.name + "_item.png", PaintDashItem(skin, false)});
        out.push_back({dir + "item/" + skin.name + "_item2.png", PaintDashItem(skin, true)});
    }
    const std::string world = "Pictures/";
    out.push_back({world + "platform.png", PaintPlatform(false)});
    out.push_back({world + "platform_moving.png", PaintPlatform(true)});
    out.push_back({world + "ground.png", PaintGround()});
    out.push_back({world + "wall.png", PaintWall()});
    out.push_back({world + "wall_tp.png", PaintWallTeleport()});
    Canvas cloud = PaintCloud();
    // Copied before fading, so the spent cloud has exactly the outline of the fresh one. The slits
    // are cut last, after the fade, and remain fully clear either way.
    Canvas cloudOff = cloud;
    FadeAndGrey(cloudOff, 0.4f, 0.6f);
    Slit(cloudOff, 22, 7);
    out.push_back({world + "cloud_on.png", cloud});
    out.push_back({world + "cloud_off.png", cloudOff});
    out.push_back({world + "coin_spark.png", PaintCoinSpark()});
    out.push_back({world + "lava_body.png", PaintLavaBody()});
    out.push_back({world + "lava_top.png", PaintLavaTop()});
    out.push_back({world + "background.png", PaintBackground()});
    out.push_back({world + "dot.png", PaintDot()});
    out.push_back({world + "star.png", PaintStar()});
    out.push_back({world + "smoke.png", PaintSmoke()});
    const std::string ui = "Pictures/UI/";
    out.push_back({ui + "btn_round.png", PaintRoundButton()});
    out.push_back({ui + "btn_wide.png", PaintWideButton()});
    out.push_back({ui + "btn_tint.png", PaintTintButton()});
    out.push_back({ui + "panel.png", PaintPanel()});
    out.push_back({ui + "icon_pause.png", PaintIcon(PauseIcon())});
    out.push_back({ui + "icon_play.png", PaintIcon(PlayIcon())});
    out.push_back({ui + "icon_home.png", PaintIcon(HomeIcon())});
    out.push_back({ui + "icon_shop.png", PaintIcon(ShopIcon())});
    out.push_back({ui + "icon_music.png", PaintIcon(MusicIcon())});
    out.push_back({ui + "icon_sfx.png", PaintIcon(SoundIcon())});
    out.push_back({ui + "icon_close.png", PaintIcon(CloseIcon())});
    out.push_back({ui + "icon_gear.png", PaintIcon(GearIcon())});
    out.push_back({ui + "arrow_left.png", PaintArrow(false)});
    out.push_back({ui + "arrow_right.png", PaintArrow(true)});
    out.push_back({ui + "hand.png", PaintHand()});
    out.push_back({ui + "badge_record.png", PaintRecordBadge()});
    out.push_back({ui + "toggle_on.png", PaintToggle(true)});
    out.push_back({ui + "toggle_off.png", PaintToggle(false)});
    out.push_back({ui + "slide_area.png", PaintSlideArea()});
    out.push_back({ui + "lock.png", PaintLock()});
    out.push_back({ui + "check.png", PaintCheck()});
    out.push_back({ui + "title.png", PaintTitle()});
    // The desktop icon again, for the window to show in its title bar and task lists.
    const Canvas appIcon = PaintAppIcon(kIconPaintedSize);
    out.push_back({ui + "app_icon.png", Shrunk(appIcon, appIcon.Width() / kWindowIconSize)});
    return out;
}

std::vector<Picture> PaintIcons() {
    // Painted once and reduced afresh for each size, so no icon is a reduction of an already
    // reduced one. Every entry of kIconSizes must divide the painted size; 48, for example, goes
    // 16 times into 768.
    const Canvas icon = PaintAppIcon(kIconPaintedSize);
    std::vector<Picture> out;
    for (int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        out.push_back(
            {"hicolor/" + dir + "/apps/" + kIconName + ".png", Shrunk(icon, icon.Width() / size)});
    }
    return out;
}

uint8_t ToByte(float v) {
    // Clamps before rounding, since dividing by alpha can land slightly above 1 and would wrap
    // round to a dark value in eight bits. Rounding goes to the nearest step: 0.5 becomes 127.5
    // and then 128.
    return uint8_t(std::lround(Clamp01(v) * 255));
}

bool WritePng(const Canvas& cv, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, cv.Width(), cv.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < cv.Height(); ++y) {
        // Rows are found through the surface's pitch, in bytes, because SDL may pad a row beyond
        // width * 4. The format used has its bytes in the order red, green, blue, alpha on every
        // machine, so the four offsets below hold.
        uint8_t* row = bytes + y * surface->pitch;
        for (int x = 0; x < cv.Width(); ++x) {
            Color c = cv.Premultiplied(x, y);
            float a = Clamp01(c.a);
            // PNG stores straight colour, so the alpha multiplied in by Blend is divided out
            // again. A fully clear pixel has no colour to recover; the zero avoids a division by
            // zero and stores it as transparent black.
            float un = a > 0 ? 1 / a : 0;
            row[x * 4 + 0] = ToByte(c.r * un);
            row[x * 4 + 1] = ToByte(c.g * un);
            row[x * 4 + 2] = ToByte(c.b * un);
            row[x * 4 + 3] = ToByte(a);
        }
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Initialise() {
    // Zero starts SDL without any subsystem, so no display or sound device is needed. IMG_Init
    // answers with a set of flags for the formats that are ready, hence the test of one bit and
    // not of the whole value.
    if (SDL_Init(0) != 0) return false;
    return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

bool WriteAll(const std::vector<Picture>& pictures, const std::filesystem::path& dir) {
    for (const Picture& p : pictures) {
        // Stops at the first picture that fails, leaving those already written in place. The
        // message is printed at once, while the library's error text still belongs to that
        // failure.
        if (!WritePng(p.canvas, dir / p.path)) {
            std::fprintf(stderr, "could not write %s: %s\n", p.path.c_str(), IMG_GetError());
            return false;
        }
    }
    std::printf("wrote %zu pictures under %s\n", pictures.size(), dir.string().c_str());
    return true;
}

void ShutDown() {
    IMG_Quit();
    SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR [ICON_DIR]\n", argv[0]);
        std::fprintf(stderr, "  ICON_DIR receives the desktop icon as hicolor/NxN/apps/*.png\n");
        return 2;
    }
    if (!Initialise()) {
        std::fprintf(stderr, "could not start the PNG writer: %s\n", SDL_GetError());
        return 1;
    }
    // All pictures are painted before the first file is written, so memory holds every canvas at
    // once, at four floats per pixel.
    const std::vector<Picture> pictures = PaintEverything();
    const bool written =
        WriteAll(pictures, argv[1]) && (argc == 2 || WriteAll(PaintIcons(), argv[2]));
    ShutDown();
    return written ? 0 : 1;
}
