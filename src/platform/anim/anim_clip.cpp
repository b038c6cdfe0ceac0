/*
 * Reads animation clips from JSON and plays them onto a tree of scene objects. ParseClip builds
 * curves and picture tracks whose keys are sorted and not empty, which the sampling code relies
 * on; a bad curve or track is dropped and the rest still load. In play, ClipTime turns the time
 * played into a time within the clip, and Apply samples every track there and writes to the object
 * its path names. The caller's ClipCursor carries each curve's last key and the count of wraps
 * between frames, as shortcuts that are checked before they are used.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/content_json.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"

namespace lava {

namespace {

// A key is [time, values...]. For a position, [0.5, 10, 20] gives time 0.5, value (10, 20, 0) and
// width 2. Alpha takes exactly one value and scale exactly three.
bool ReadKey(const nlohmann::json& k, AnimChannel channel, CurveKey& out, int& width) {
    if (!k.is_array() || k.size() < 2) return false;
    for (const auto& n : k)
        if (!n.is_number()) return false;
    out.time = k[0].get<float>();
    size_t values = k.size() - 1;
    if (channel == AnimChannel::Alpha) {
        if (values != 1) return false;
        out.value = {k[1].get<float>(), 0, 0};
        width = 1;
    } else if (channel == AnimChannel::Rotation && values == 1) {
        // A single number turns about z. It counts as width 3, so a curve may mix it with full
        // three-number rotations.
        out.value = {0, 0, k[1].get<float>()};
        width = 3;
    } else if (values == 3 || (values == 2 && channel == AnimChannel::Position)) {
        // The 0 for a missing z is only a filler: width 2 tells Apply to keep the object's own z.
        out.value = {k[1].get<float>(), k[2].get<float>(), values == 3 ? k[3].get<float>() : 0};
        width = int(values);
    } else {
        return false;
    }
    return true;
}

bool ReadChannel(const std::string& name, AnimChannel& out) {
    static const std::pair<const char*, AnimChannel> kNames[] = {
        {"position", AnimChannel::Position},
        {"scale", AnimChannel::Scale},
        {"rotation", AnimChannel::Rotation},
        {"alpha", AnimChannel::Alpha}};
    for (const auto& [n, c] : kNames) {
        if (name == n) {
            out = c;
            return true;
        }
    }
    return false;
}

std::string Text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadCurves(const nlohmann::json& list, AnimClip& clip, const std::string& where) {
    if (!list.is_array()) {
        Log::Error(where + ": curves must be a list");
        return;
    }
    for (const auto& c : list) {
        AnimCurve curve;
        if (!c.is_object() || !ReadChannel(Text(c, "property"), curve.channel)) {
            Log::Error(where + ": a curve needs a property: position, scale, rotation or alpha");
            continue;
        }
        curve.path = Text(c, "path");
        if (auto s = c.find("step"); s != c.end() && s->is_boolean()) curve.step = s->get<bool>();
        auto keys = c.find("keys");
        bool ok = keys != c.end() && keys->is_array() && !keys->empty();
        int width = 3;
        // Stops at the first bad key, which rejects the whole curve.
        for (size_t i = 0; ok && i < keys->size(); ++i) {
            CurveKey key;
            int w = 3;
            ok = ReadKey((*keys)[i], curve.channel, key, w);
            // The first key sets the size. A position curve of [0, 1, 2] and [1, 1, 2, 3] has
            // widths 2 and 3 and is rejected.
            if (i > 0 && w != width) ok = false;
            width = w;
            curve.keys.push_back(key);
        }
        if (!ok) {
            Log::Error(where + ": curve keys must be [time, values...] of one size");
            continue;
        }
        curve.width = width;
        // Stable, so keys at the same time keep their order in the file and make a jump: with
        // values a at 0, then b and c at 1, the curve runs towards b and shows c from 1 on.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
        clip.curves.push_back(std::move(curve));
    }
}

void ReadSprites(const nlohmann::json& list, AnimClip& clip, Resources& resources,
                 const std::string& where) {
    if (!list.is_array()) {
        Log::Error(where + ": sprites must be a list");
        return;
    }
    for (const auto& s : list) {
        if (!s.is_object()) continue;
        FrameTrack track;
        track.path = Text(s, "path");
        // When a track has both lists, pictures wins and keys is not read.
        if (auto pics = s.find("pictures"); pics != s.end() && pics->is_array()) {
            float fps = 12;
            if (auto f = s.find("fps"); f != s.end() && f->is_number()) fps = f->get<float>();
            // A rate of zero or less would divide by zero or run time backwards.
            if (fps <= 0) fps = 12;
            float t = 0;
            for (const auto& p : *pics) {
                // An entry that is not a path adds no frame but still takes its time, so the
                // picture before it shows longer. Four pictures at 8 fps start at 0, 0.125, 0.25
                // and 0.375, and make the clip at least 0.5 long.
                if (p.is_string())
                    track.frames.push_back({t, resources.Load<Picture>(p.get<std::string>())});
                t += 1.0f / fps;
            }
            // The last frame shows for a whole frame too.
            clip.length = std::max(clip.length, t);
        } else if (auto keys = s.find("keys"); keys != s.end() && keys->is_array()) {
            for (const auto& k : *keys) {
                if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_string())
                    track.frames.push_back(
                        {k[0].get<float>(), resources.Load<Picture>(k[1].get<std::string>())});
            }
            std::stable_sort(track.frames.begin(), track.frames.end(),
                             [](const FrameKey& a, const FrameKey& b) { return a.time < b.time; });
        }
        if (track.frames.empty()) {
            Log::Error(where + ": a sprite track needs pictures or keys");
            continue;
        }
        clip.sprites.push_back(std::move(track));
    }
}

}  // namespace

Vec3 AnimCurve::Sample(float time) const {
    // A hint of 0 does not pass the check in the other Sample, so past the first key this searches
    // anew.
    uint32_t hint = 0;
    return Sample(time, hint);
}

Vec3 AnimCurve::Sample(float time, uint32_t& hint) const {
    if (keys.empty()) return {};
    // Past this line the first key lies before the time, so there is always a key at i - 1.
    if (time <= keys.front().time) return keys.front().value;
    // The first key after the time, or the end: where the hint stands when the time lies
    // between the key before it and itself.
    size_t i = hint;
    // The hint may come from another time or a longer curve, so its range is checked before it is
    // used as an index.
    const bool right = i >= 1 && i <= keys.size() && keys[i - 1].time <= time &&
                       (i == keys.size() || time < keys[i].time);
    if (!right) {
        // With keys at 0, 1 and 2, a time of 1.5 gives index 2, and the value is halfway between
        // the last two keys.
        i = size_t(std::upper_bound(keys.begin() + 1, keys.end(), time,
                                    [](float t, const CurveKey& k) { return t < k.time; }) -
                   keys.begin());
        hint = uint32_t(i);
    }
    if (i == keys.size()) return keys.back().value;
    if (step) return keys[i - 1].value;
    // Above zero even when keys share a time, because the key before is at or before the time and
    // this one is strictly after it.
    float span = keys[i].time - keys[i - 1].time;
    return Lerp(keys[i - 1].value, keys[i].value, (time - keys[i - 1].time) / span);
}

const FrameKey* FrameTrack::At(float time) const {
    const FrameKey* shown = frames.empty() ? nullptr : &frames.front();
    // Frames are sorted, so the last match is the newest one due. Before the first frame's time
    // the first picture already shows.
    for (const FrameKey& f : frames)
        if (f.time <= time) shown = &f;
    return shown;
}

float AnimClip::ClipTime(float played, ClipCursor& cursor) const {
    // An empty clip stays at 0, which also keeps the length out of the divisions below.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(played, 0.0f, length);
    const float t = std::max(played, 0.0f);
    // std::fmod's answer is exact: the time less a whole number of lengths. In doubles that
    // number times the length, and the difference, are exact too for any count of wraps below
    // 2^29, so last frame's count, checked, gives the same bits without fmod's long division.
    constexpr double kMostWraps = double(1 << 29);
    // A float length has 24 significant bits and a count below 2^29 at most 29, so their product
    // fits the 53 bits of a double.
    if (!std::isfinite(t) || double(t) >= kMostWraps * double(length)) return std::fmod(t, length);
    auto rest = [&](double wraps) { return double(t) - wraps * double(length); };
    // With length 2 and time 7.5, a kept count of 3 leaves 1.5 and is used as it is. A count of 2
    // leaves 3.5, which is too long, so the count is worked out anew. Time that went back leaves a
    // negative rest and does the same.
    double r = rest(cursor.wraps);
    if (r < 0 || r >= double(length)) {
        cursor.wraps = std::floor(double(t) / double(length));
        r = rest(cursor.wraps);
        // The quotient is rounded: the count may be one off either way.
        if (r < 0) r = rest(--cursor.wraps);
        if (r >= double(length)) r = rest(++cursor.wraps);
    }
    return float(r);
}

void AnimClip::Apply(SceneObject& root, float clipTime, ClipCursor& cursor) const {
    auto target = [&root](const std::string& path) {
        return path.empty() ? &root : root.FindChild(path);
    };
    for (size_t i = 0; i < curves.size(); ++i) {
        const AnimCurve& c = curves[i];
        SceneObject* o = target(c.path);
        // A path with no object in this tree is skipped, and the other curves still apply.
        if (!o) continue;
        // The cursor has room for the first kCurves curves only; those after them search their
        // keys anew each frame.
        const bool kept = i < ClipCursor::kCurves;
        Vec3 v = kept ? c.Sample(clipTime, cursor.keys[i]) : c.Sample(clipTime);
        if (c.channel == AnimChannel::Position && c.width == 2) v.z = o->LocalPosition().z;
        if (kept)
            ApplyAnimated(*o, c.channel, v, cursor.targets[i]);
        else
            ApplyAnimated(*o, c.channel, v);
    }
    for (const FrameTrack& t : sprites) {
        SceneObject* o = target(t.path);
        const FrameKey* f = t.At(clipTime);
        if (o && f) ApplyAnimatedPicture(*o, f->picture);
    }
}

std::shared_ptr<AnimClip> ParseClip(const nlohmann::json& o, Resources& resources,
                                    std::string_view fallbackName, std::string_view where) {
    std::string at(where);
    if (!o.is_object()) {
        Log::Error(at + ": a clip must be an object or the path of a clip file");
        return nullptr;
    }
    auto clip = std::make_shared<AnimClip>();
    clip->name = Text(o, "name");
    if (clip->name.empty()) clip->name = std::string(fallbackName);
    if (auto loop = o.find("loop"); loop != o.end() && loop->is_boolean())
        clip->loop = loop->get<bool>();
    if (auto curves = o.find("curves"); curves != o.end()) ReadCurves(*curves, *clip, at);
    if (auto sprites = o.find("sprites"); sprites != o.end())
        ReadSprites(*sprites, *clip, resources, at);
    // Runs after both readers, which guarantee at least one key per track and leave the latest one
    // at the back.
    for (const AnimCurve& c : clip->curves)
        clip->length = std::max(clip->length, c.keys.back().time);
    for (const FrameTrack& t : clip->sprites)
        clip->length = std::max(clip->length, t.frames.back().time);
    // A written length overrides the measured one, even a longer one: keys up to 2 with a length
    // of 1 loop at 1. A negative length becomes 0, which holds the clip at its start.
    if (auto length = o.find("length"); length != o.end() && length->is_number())
        clip->length = std::max(0.0f, length->get<float>());
    return clip;
}

std::shared_ptr<const AnimClip> ClipFromContent(const nlohmann::json& value, Resources& resources,
                                                std::string_view fallbackName,
                                                std::string_view where) {
    // A string is the path of a clip file; anything else is parsed in place as the clip itself.
    if (value.is_string()) return resources.Load<AnimClip>(value.get<std::string>());
    return ParseClip(value, resources, fallbackName, where);
}

std::shared_ptr<AnimClip> LoadClipResource(Resources& resources, const std::string& path) {
    auto root = LoadContentJson(resources, path);
    if (!root) return nullptr;
    // The fallback name is the file's name with its extension: "anim/jump.json" gives "jump.json".
    std::string_view last = path;
    if (size_t slash = last.rfind('/'); slash != std::string_view::npos)
        last.remove_prefix(slash + 1);
    return ParseClip(*root, resources, last, path);
}

}  // namespace lava
