// The ghost's trail: where the character stood on each played frame of a run, taken while the run
// plays and kept beside the best run's recording. Stored rather than played again from the
// recording, because a second game cannot run beside the first one (the game's singletons are one
// per program), and because a lookup a frame costs nothing next to a second simulation.
//
// Stored form, little-endian: "LAVAGHO" and a zero byte, u32 frame count, then f32 x, y a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lava {
class Scene;
}

namespace lava::game {

class RunWatch;

// Beside "best_run.lavarec" in the data folder.
inline constexpr const char* kGhostTrailFile = "best_run.ghost";

struct GhostTrail {
    std::vector<Vec2> at;  // by played frame of the run, from its first

    bool operator==(const GhostTrail&) const = default;
};

std::string EncodeTrail(const GhostTrail& trail);
// Nothing when the bytes are not a whole trail.
std::optional<GhostTrail> DecodeTrail(std::string_view bytes);
std::optional<GhostTrail> LoadTrail(const std::string& path);

// Takes the trail of each run as the session's run watch sees it. Reads the character's position
// and nothing else.
class GhostTrailTaker : public Component {
  public:
    void OnFrame() override;

    // The run in progress, or the last one once it has ended.
    const GhostTrail& Trail() const { return trail; }

    RunWatch* watch = nullptr;

  private:
    GhostTrail trail;
    bool wasInRun = false;
};

// The session's taker in the scene just loaded, on an object of its own right after the run
// watch's step.
GhostTrailTaker& TakeGhostTrails(Scene& scene, RunWatch& watch);

}  // namespace lava::game
