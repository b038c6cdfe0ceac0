// An animation clip: picture frames and property curves over time, for the objects under the
// animated one. A clip is content, in its own file ("Anim/Cloud/cloud_on" is
// content/Anim/Cloud/cloud_on.json) or written inside a state machine or a clip player:
//
//   { "name": "cloud_on", "length": 0.3, "loop": false,
//     "curves": [ { "path": "", "property": "scale", "keys": [[0, 0.5, 0.5, 1], [0.3, 1, 1, 1]] },
//                 { "path": "img", "property": "alpha", "keys": [[0, 0], [0.3, 1]] } ],
//     "sprites": [ { "path": "", "fps": 12, "pictures": ["Pictures/a", "Pictures/b"] } ] }
//
// "path" names a descendant ("child/grandchild"; empty for the animated object itself).
// Properties: "position" (x, y[, z]: a missing z is left alone), "scale" (x, y, z), "rotation"
// (z, or x, y, z in degrees), "alpha". Keys are [time, values...], linear in between unless the
// curve says "step": true. A sprite track gives "pictures" at "fps", or "keys": [[time, path]].
// The length defaults to the last key; a clip without a name takes its file's last path segment.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animated_properties.h"
#include "platform/core/math.h"

namespace lava {

class Picture;
class Resources;
class SceneObject;

// Where a player stood in its clip last frame: the whole lengths a looping clip has wrapped and,
// for each of the first curves, the first key after its time and the components its object
// took the value through. Only a guess, checked before it is used: any cursor samples and writes
// the same values, a right one without a search.
struct ClipCursor {
    static constexpr size_t kCurves = 8;
    double wraps = 0;
    std::array<uint32_t, kCurves> keys{};
    std::array<AnimatedTarget, kCurves> targets{};
};

struct CurveKey {
    float time = 0;
    Vec3 value;
};

struct AnimCurve {
    std::string path;
    AnimChannel channel = AnimChannel::Position;
    int width = 3;  // values per key that count: 2 leaves position z alone
    bool step = false;
    std::vector<CurveKey> keys;

    Vec3 Sample(float time) const;
    // The same value, found from `hint`: the index of the first key after the time asked last,
    // left at the one for this time.
    Vec3 Sample(float time, uint32_t& hint) const;
};

struct FrameKey {
    float time = 0;
    std::shared_ptr<Picture> picture;
};

struct FrameTrack {
    std::string path;
    std::vector<FrameKey> frames;

    const FrameKey* At(float time) const;
};

struct AnimClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<FrameTrack> sprites;

    // Clip time for time played: wrapped when looping (to the bit as std::fmod wraps it), held
    // at the end otherwise.
    float ClipTime(float played, ClipCursor& cursor) const;
    bool Finished(float played) const { return !loop && played >= length; }
    // Writes the values at clip time onto root's objects; missing objects are skipped.
    void Apply(SceneObject& root, float clipTime, ClipCursor& cursor) const;
};

// A clip as content gives it: a resource path (loaded through resources) or the clip itself.
std::shared_ptr<const AnimClip> ClipFromContent(const nlohmann::json& value, Resources& resources,
                                                std::string_view fallbackName,
                                                std::string_view where);
std::shared_ptr<AnimClip> ParseClip(const nlohmann::json& object, Resources& resources,
                                    std::string_view fallbackName, std::string_view where);
std::shared_ptr<AnimClip> LoadClipResource(Resources& resources, const std::string& path);

}  // namespace lava
