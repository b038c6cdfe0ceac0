#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/core/frame_time.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/picture.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr size_t kMostTrailPoints = 24;

// Counter-clockwise with y up: Turn({0, 1}, 90) gives {-1, 0}.
Vec2 Turn(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A vector too short to have a direction becomes "up" instead of dividing by almost zero.
Vec2 Normalised(Vec2 v) {
    float len = v.Length();
    return len > 1e-6f ? v * (1.0f / len) : Vec2{0, 1};
}

Rgba Times(Rgba a, Rgba b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The picture of effects that name none: a soft round dot.
const Picture& SoftDot() {
    // Built on the first call and kept, so effects without a picture share one dot.
    static const std::shared_ptr<Picture> dot = [] {
        constexpr int n = 32;
        std::vector<uint32_t> pixels(n * n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid out to 0.6 of the radius, then fading to nothing at the rim: d = 0.8 gives
                // (1 - 0.8) * 2.5 = 0.5.
                float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
                pixels[size_t(y * n + x)] = 0xffffff00u | uint32_t(a * 255.0f + 0.5f);
            }
        }
        return Picture::FromPixels(n, n, pixels);
    }();
    return *dot;
}

}  // namespace

// What an entry, over its preset, makes of a fresh effect.
struct Particles::Entry {
    bool clean = true;  // read without a report
    int sortingOrder = 0;
    ParticleSettings settings;
};

std::shared_ptr<Particles::Entry> Particles::ReadEntry(const Fields& fields) {
    const size_t errors = Log::ErrorCount();
    auto entry = std::make_shared<Entry>();
    entry->settings = settings_;
    int& order = entry->sortingOrder;
    order = SortingOrder();
    fields.Read("sortingOrder", order);
    std::string preset;
    fields.Read("preset", preset);
    if (!preset.empty()) {
        if (auto file = fields.GetServices().resources->Load<ParticlePreset>(preset)) {
            Fields presetFields(file->fields, Object(), preset);
            ReadParticleSettings(presetFields, Object(), entry->settings);
            int presetOrder = order;
            presetFields.Read("sortingOrder", presetOrder);
            if (!fields.Has("sortingOrder")) order = presetOrder;
        }
    }
    ReadParticleSettings(fields, Object(), entry->settings);
    entry->clean = Log::ErrorCount() == errors;
    return entry;
}

void Particles::Configure(const Fields& fields) {
    // Every copy of a template is a fresh effect reading the same entry: the first copy reads it
    // for them all.
    const std::shared_ptr<const Entry> entry =
        fields.SharedEntryReportingEachCopy<Entry>([&] { return ReadEntry(fields); });
    SetSortingOrder(entry->sortingOrder);
    settings_ = entry->settings;
}

void Particles::OnEnabled() {
    Drawable::OnEnabled();
    // Forgetting the last origin keeps a move made while disabled from counting as distance
    // travelled. Play would not do this for an effect that is still emitting.
    hasLastOrigin_ = false;
    if (settings_.playOnEnable) Play(false);
}

void Particles::ForChildren(bool withChildren, void (Particles::*action)(bool)) {
    if (!withChildren) return;
    // Playing, stopping or clearing an effect changes no object: the walk needs no list.
    Object().VisitComponentsInChildren<Particles>(
        [&](Particles* p) {
            if (p != this) (p->*action)(false);
        },
        true);
}

void Particles::Play(bool withChildren) {
    if (!emitting_) {
        emitting_ = true;
        time_ = 0;
        nextBurst_ = 0;
        rateCarry_ = 0;
        distanceCarry_ = 0;
        hasLastOrigin_ = false;
    }
    ForChildren(withChildren, &Particles::Play);
}

void Particles::Stop(bool withChildren) {
    emitting_ = false;
    ForChildren(withChildren, &Particles::Stop);
}

// Emission is left as it is: an effect that is playing goes on and fills up again.
void Particles::Clear(bool withChildren) {
    live_.clear();
    ForChildren(withChildren, &Particles::Clear);
}

void Particles::OnFrame() {
    Advance(GetServices().time->deltaTime);
}

void Particles::Emit(int count, const WorldFrame& frame, Vec2 worldDirection) {
    Random& random = *GetServices().random;
    const ParticleSettings& s = settings_;
    for (int i = 0; i < count && live_.size() < size_t(s.maxParticles); ++i) {
        // Place and heading in the emitter's own plane, then into the simulation's space.
        Vec2 local;
        Vec2 heading{0, 1};
        switch (s.shape) {
            case EmitShape::Cone:
                local = {random.Between(-s.radius, s.radius), 0};
                heading = Turn({0, 1}, random.Between(-s.angle, s.angle));
                break;
            case EmitShape::Circle: {
                float a = random.Between(0, 360);
                float r = s.radius * std::sqrt(random.Between(0, 1));
                heading = Turn({0, 1}, a);
                local = heading * r;
                break;
            }
            case EmitShape::Box:
                local = {random.Between(-s.box.x, s.box.x) * 0.5f,
                         random.Between(-s.box.y, s.box.y) * 0.5f};
                break;
        }
        // The shape stands along the emission direction: its "up" is that direction.
        float base = std::atan2(-worldDirection.x, worldDirection.y) / kDegToRad;
        Particle p;
        Vec2 localDir = Normalised(s.direction);
        float localBase = std::atan2(-localDir.x, localDir.y) / kDegToRad;
        Vec2 placed = Turn(local, localBase);
        p.position = s.worldSpace ? frame.At(placed.x, placed.y).XY() : placed;
        Vec2 dir = s.worldSpace ? Turn(heading, base) : Turn(heading, localBase);
        p.velocity = dir * random.Between(s.speed.min, s.speed.max);
        p.lifetime = std::max(0.001f, random.Between(s.lifetime.min, s.lifetime.max));
        p.size = random.Between(s.size.min, s.size.max);
        p.rotation = random.Between(s.startRotation.min, s.startRotation.max);
        p.spin = random.Between(s.spin.min, s.spin.max);
        p.colour = s.startColour;
        if (s.trail.enabled && !spareTrails_.empty()) {
            p.trail = std::move(spareTrails_.back());
            spareTrails_.pop_back();
        }
        live_.push_back(std::move(p));
    }
}

void Particles::Advance(float dt) {
    // The character's effects wait unplayed most of the time, with nothing out.
    if (live_.empty() && !emitting_) return;
    const ParticleSettings& s = settings_;
    if (dt < 0) dt = 0;
    // Age and move what is out first, so particles born this frame start where they are born.
    // Where nothing is ever drawn they only age: what they emit and when they die, with every
    // random draw that takes, stays the same, and where they are matters to no one.
    const Vec2 pull = s.gravity * dt;
    const float kept = std::max(0.0f, 1.0f - s.drag * dt);
    const bool seen = !DrawsNothing(*GetServices().backend);
    for (Particle& p : live_) {
        p.age += dt;
        if (!seen) continue;
        p.velocity = (p.velocity + pull) * kept;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        if (s.trail.enabled) {
            // Points are oldest first and all age alike, so the ones past their lifetime are
            // always the first few: counted from the front, they go in one move.
            for (TrailPoint& t : p.trail) t.age += dt;
            size_t gone = 0;
            while (gone < p.trail.size() && p.trail[gone].age > s.trail.lifetime) ++gone;
            p.trail.erase(p.trail.begin(), p.trail.begin() + std::ptrdiff_t(gone));
            if (p.trail.empty() ||
                Distance(p.trail.back().position, p.position) >= s.trail.minDistance) {
                if (p.trail.size() == kMostTrailPoints) p.trail.erase(p.trail.begin());
                p.trail.push_back({p.position, 0});
            }
        }
    }
    for (Particle& p : live_) {
        if (p.age < p.lifetime || p.trail.capacity() == 0) continue;
        p.trail.clear();
        spareTrails_.push_back(std::move(p.trail));
    }
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    float before = time_;
    time_ += dt;
    int count = 0;
    // Bursts whose time has come in this cycle, and the steady rate carried between frames.
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= time_ &&
           s.bursts[nextBurst_].time < s.duration + 1e-6f) {
        count += s.bursts[nextBurst_].count;
        ++nextBurst_;
    }
    float emitting = std::min(time_, s.duration) - std::min(before, s.duration);
    rateCarry_ += s.rate * std::max(0.0f, emitting);
    // Where the emitter stands is asked of the hierarchy only when it counts: an effect that
    // emits by distance needs its origin every frame, the others only in a frame that emits.
    if (s.ratePerUnit > 0) {
        const Vec3 origin = Object().TransformPoint({0, 0, 0});
        if (hasLastOrigin_)
            distanceCarry_ += s.ratePerUnit * Distance(origin.XY(), lastOrigin_.XY());
        lastOrigin_ = origin;
        hasLastOrigin_ = true;
    }
    int steady = int(rateCarry_) + int(distanceCarry_);
    rateCarry_ -= std::floor(rateCarry_);
    distanceCarry_ -= std::floor(distanceCarry_);
    std::optional<WorldFrame> frame;
    std::optional<Vec2> worldDirection;
    auto emit = [&](int n) {
        if (n <= 0) return;
        if (!frame) {
            frame = WorldFrame::Of(Object());
            Vec3 dir3 = Object().WorldRotation().Rotate({s.direction.x, s.direction.y, 0});
            worldDirection = Normalised(dir3.XY());
        }
        Emit(n, *frame, *worldDirection);
    };
    emit(count + steady);

    if (time_ >= s.duration) {
        if (s.looping) {
            time_ = std::fmod(time_, s.duration);
            nextBurst_ = 0;
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= time_) {
                emit(s.bursts[nextBurst_].count);
                ++nextBurst_;
            }
        } else {
            emitting_ = false;
        }
    }
}

// Builds one ribbon per particle, two vertices to a trail point, all in a single mesh. Width and
// opacity grow from nothing at the tail to full at the head, and the whole ribbon fades as the
// particle ages.
void Particles::DrawTrails(WorldPass& pass, const WorldFrame& frame) {
    const TrailSettings& t = settings_.trail;
    const ViewMapping& view = pass.View();
    float halfWidth = t.width * 0.5f * view.PixelsPerUnit();
    vertices_.clear();
    indices_.clear();
    auto toScreen = [&](Vec2 p) {
        return view.WorldToScreen(settings_.worldSpace ? Vec3{p.x, p.y, 0} : frame.At(p.x, p.y));
    };
    for (const Particle& p : live_) {
        size_t n = p.trail.size();
        // A single point has no direction to lay a ribbon along.
        if (n < 2) continue;
        float life = 1.0f - p.age / p.lifetime;
        Rgba base = t.colour;
        if (t.inheritColour)
            base = Times(
                base, Times(p.colour, SampleColour(settings_.colourOverLife, p.age / p.lifetime)));
        int first = int(vertices_.size());
        for (size_t i = 0; i < n; ++i) {
            Vec2 at = toScreen(p.trail[i].position);
            Vec2 ahead = toScreen(p.trail[std::min(i + 1, n - 1)].position);
            Vec2 behind = toScreen(p.trail[i == 0 ? 0 : i - 1].position);
            // The direction runs from the previous point to the next, which smooths the bends; the
            // two ends use themselves for the missing neighbour.
            Vec2 along = Normalised(ahead - behind);
            Vec2 side{-along.y * halfWidth, along.x * halfWidth};
            float k = float(i) / float(n - 1);  // 0 at the tail, 1 at the head
            Rgba c = base;
            c.a *= k * life;
            vertices_.push_back({at + side * k, c, {}});
            vertices_.push_back({at - side * k, c, {}});
        }
        for (int i = 0; i + 1 < int(n); ++i) {
            int a = first + 2 * i;
            // Two triangles join this point's pair (a, a + 1) to the next one's (a + 2, a + 3).
            indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    pass.Context().Mesh(vertices_, indices_);
}

void Particles::DrawWorld(WorldPass& pass) {
    if (live_.empty()) return;
    WorldFrame frame = WorldFrame::Of(Object());
    if (settings_.trail.enabled) DrawTrails(pass, frame);
    const ViewMapping& view = pass.View();
    const Picture& picture = settings_.picture ? *settings_.picture : SoftDot();
    float ppu = view.PixelsPerUnit();
    // The buffers are shared with DrawTrails, whose mesh has been submitted by now.
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : live_) {
        float life = p.age / p.lifetime;
        Rgba c = Times(p.colour, SampleColour(settings_.colourOverLife, life));
        if (c.a <= 0) continue;
        float half = 0.5f * p.size * SampleFactor(settings_.sizeOverLife, life) * ppu;
        // half is in pixels, so this skips quads at most a tenth of a pixel wide.
        if (half <= 0.05f) continue;
        Vec3 world = settings_.worldSpace ? Vec3{p.position.x, p.position.y, 0}
                                          : frame.At(p.position.x, p.position.y);
        Vec2 centre = view.WorldToScreen(world);
        if (centre.x + half < 0 || centre.y + half < 0 ||
            centre.x - half > float(view.screen.width) ||
            centre.y - half > float(view.screen.height))
            continue;
        // Screen y points down, so a counter-clockwise world spin turns the other way here.
        Vec2 ax = Turn({half, 0}, -p.rotation), ay = Turn({0, half}, -p.rotation);
        int first = int(vertices_.size());
        vertices_.push_back({centre - ax - ay, c, {0, 0}});
        vertices_.push_back({centre + ax - ay, c, {1, 0}});
        vertices_.push_back({centre + ax + ay, c, {1, 1}});
        vertices_.push_back({centre - ax + ay, c, {0, 1}});
        // Two triangles sharing a diagonal; the second quad starts at 4 and gives 4, 5, 6 and 4,
        // 6, 7.
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    pass.Context().Mesh(vertices_, indices_, &picture);
}

}  // namespace lava
