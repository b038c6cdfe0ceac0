/*
 * Fills ParticleSettings from content fields and samples the curves they hold.
 * ReadParticleSettings goes field by field, using local helpers for values that take several
 * forms: ranges, key lists and the nested trail. Malformed ranges, key lists, bursts, shapes and
 * trails are logged and reading goes on. ReadKeys leaves curves sorted by t, which SampleColour
 * and SampleFactor rely on. Presets are kept as raw JSON.
 */
#include "platform/render/particle_settings.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/content_json.h"
#include "platform/scene/resources.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {

// An absent key leaves the range as it was, so one set of fields can be read over another. A
// single number sets both ends: 3 gives min 3 and max 3.
void ReadRange(const Fields& f, std::string_view key, Range& out) {
    const nlohmann::json* v = f.Raw(key);
    if (!v) return;
    if (v->is_number()) {
        out.min = out.max = v->get<float>();
        return;
    }
    float bounds[2];
    if (ReadContentFloats(*v, bounds, 2)) {
        out = {bounds[0], bounds[1]};
        return;
    }
    // Read as a list only to report what is wrong with it.
    std::vector<float> pair;
    f.Read(key, pair);
    if (pair.size() == 2)
        out = {pair[0], pair[1]};
    else
        Log::Error(std::string("particle field ") + std::string(key) + " must be n or [min, max]");
}

// Each key is [t, values...] with exactly `width` values.
template <class Key, class Make>
void ReadKeys(const Fields& f, std::string_view key, size_t width, std::vector<Key>& out,
              Make make) {
    // All or nothing: one bad key rejects the list and keeps the old curve. An empty list is valid
    // and clears the curve.
    const nlohmann::json* v = f.Raw(key);
    if (!v) return;
    std::vector<Key> keys;
    bool ok = v->is_array();
    if (ok) {
        keys.reserve(v->size());
        for (const auto& k : *v) {
            if (!k.is_array() || k.size() != width + 1) {
                ok = false;
                break;
            }
            // Room for t and four values, so width must not exceed 4. With width 4, [0.5, 1, 0, 0,
            // 1] puts t in n[0] and the colour in n[1] to n[4].
            float n[5] = {};
            for (size_t i = 0; i <= width; ++i) {
                // Once an entry fails, nothing more is converted, because get<float>() throws on a
                // value such as a string.
                if (!k[i].is_number()) ok = false;
                if (ok) n[i] = k[i].get<float>();
            }
            if (!ok) break;
            keys.push_back(make(n));
        }
    }
    if (!ok) {
        Log::Error(std::string("particle field ") + std::string(key) + " must be a list of keys");
        return;
    }
    // Content lists its keys in order: sorting those would only take a scratch buffer.
    auto earlier = [](const Key& a, const Key& b) { return a.t < b.t; };
    if (!std::is_sorted(keys.begin(), keys.end(), earlier))
        std::stable_sort(keys.begin(), keys.end(), earlier);
    out = std::move(keys);
}

void ReadTrail(const Fields& f, SceneObject& owner, TrailSettings& trail) {
    const nlohmann::json* v = f.Raw("trail");
    if (!v) return;
    if (!v->is_object()) {
        Log::Error("particle field trail must be an object");
        return;
    }
    // The trail's own fields read the same way as the effect's.
    Fields inner(*v, owner, "trail");
    // Giving a trail object is enough to turn the trail on. This must come before the read below,
    // so that "enabled": false inside it can still turn it off.
    trail.enabled = true;
    inner.Read("enabled", trail.enabled);
    inner.Read("lifetime", trail.lifetime);
    inner.Read("width", trail.width);
    inner.Read("colour", trail.colour);
    inner.Read("minDistance", trail.minDistance);
    inner.Read("inheritColour", trail.inheritColour);
}

}  // namespace

void ReadParticleSettings(const Fields& f, SceneObject& owner, ParticleSettings& s) {
    f.Read("duration", s.duration);
    f.Read("looping", s.looping);
    f.Read("playOnEnable", s.playOnEnable);
    f.Read("maxParticles", s.maxParticles);
    f.Read("rate", s.rate);
    f.Read("ratePerUnit", s.ratePerUnit);
    // Unlike the curves, bursts keep their good entries: [[0, 5], [1]] logs an error and still
    // yields a burst of 5 at time 0. A value that is not an array clears the list.
    if (const nlohmann::json* b = f.Raw("bursts")) {
        std::vector<ParticleBurst> bursts;
        if (b->is_array()) {
            for (const auto& e : *b)
                if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_number())
                    bursts.push_back({e[0].get<float>(), e[1].get<int>()});
        }
        if (!b->is_array() || bursts.size() != b->size())
            Log::Error("particle field bursts must be [[time, count], ...]");
        // A stable sort leaves bursts with the same time in the order content lists them.
        std::stable_sort(bursts.begin(), bursts.end(),
                         [](const auto& x, const auto& y) { return x.time < y.time; });
        s.bursts = std::move(bursts);
    }
    ReadRange(f, "lifetime", s.lifetime);
    ReadRange(f, "speed", s.speed);
    ReadRange(f, "size", s.size);
    ReadRange(f, "spin", s.spin);
    ReadRange(f, "startRotation", s.startRotation);
    f.Read("startColour", s.startColour);
    ReadKeys(f, "colourOverLife", 4, s.colourOverLife, [](const float* n) {
        return ColourKey{n[0], {n[1], n[2], n[3], n[4]}};
    });
    ReadKeys(f, "sizeOverLife", 1, s.sizeOverLife, [](const float* n) {
        return FactorKey{n[0], n[1]};
    });
    f.Read("gravity", s.gravity);
    f.Read("drag", s.drag);
    // Starts empty so that a missing field can be told from a wrong one: missing keeps the current
    // shape silently, while an unknown name keeps it and logs.
    std::string shape;
    f.Read("shape", shape);
    if (shape == "circle")
        s.shape = EmitShape::Circle;
    else if (shape == "box")
        s.shape = EmitShape::Box;
    else if (shape == "cone")
        s.shape = EmitShape::Cone;
    else if (!shape.empty())
        Log::Error("particle field shape must be cone, circle or box");
    f.Read("angle", s.angle);
    f.Read("radius", s.radius);
    f.Read("box", s.box);
    f.Read("direction", s.direction);
    std::string space;
    f.Read("space", space);
    // Any name other than "local" selects world space.
    if (!space.empty()) s.worldSpace = space != "local";
    std::string picture;
    f.Read("picture", picture);
    if (!picture.empty()) s.picture = f.GetServices().resources->Load<Picture>(picture);
    ReadTrail(f, owner, s.trail);
    // Clamped after all reads, so the limits hold whatever content gave: a maxParticles of -5
    // becomes 0, a duration of 0 becomes 0.001.
    s.maxParticles = std::max(0, s.maxParticles);
    s.duration = std::max(0.001f, s.duration);
}

std::shared_ptr<ParticlePreset> LoadParticlePresetResource(Resources& resources,
                                                           const std::string& path) {
    // Only the JSON itself is loaded here; its particle fields are not checked at this point. A
    // failed load gives null.
    auto root = LoadContentJson(resources, path);
    if (!root) return nullptr;
    return std::make_shared<ParticlePreset>(ParticlePreset{std::move(*root)});
}

namespace {

// Piecewise-linear over keys sorted by t; flat before the first key and after the last.
template <class Key, class Value>
Value SampleKeys(const std::vector<Key>& keys, float t, Value Key::*value, Value none) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return keys.front().*value;
    // Finds the first key at or past t and blends from the one before: factors 1 at t = 0 and 3 at
    // t = 0.5 give k = 0.5 and a factor of 2 at t = 0.25. Two keys sharing a t make a step:
    // exactly there the first one's value holds, and just past it blending starts from the second.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float k = span > 0 ? (t - keys[i - 1].t) / span : 1;
            return Lerp(keys[i - 1].*value, keys[i].*value, k);
        }
    }
    return keys.back().*value;
}

}  // namespace

// White and 1 leave a start value unchanged when multiplied, so an empty curve has no effect.
Rgba SampleColour(const std::vector<ColourKey>& keys, float t) {
    return SampleKeys(keys, t, &ColourKey::colour, Rgba::White());
}

float SampleFactor(const std::vector<FactorKey>& keys, float t) {
    return SampleKeys(keys, t, &FactorKey::factor, 1.0f);
}

}  // namespace lava
