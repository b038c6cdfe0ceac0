#include "gameplay/ghost_trail.h"

#include <cmath>

#include "gameplay/game_ctrl.h"
#include "gameplay/run_watch.h"
#include "platform/core/float_bits.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/bounded_file.h"
#include "player/player_ctrl.h"

namespace lava::game {
namespace {

constexpr std::string_view kMagic{"LAVAGHO\0", 8};
constexpr const char* kTakerObject = "GhostTrailTaker";
// Twelve hours at 120 frames a second: anything longer is not a trail of this game.
constexpr uint32_t kMostFrames = 12u * 3600 * 120;

// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void Put(std::string& out, uint32_t bits) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(bits >> (8 * i))));
}

// The caller must have checked that four bytes exist at this offset. The cast to uint8_t keeps a
// byte of 0x80 or more from spreading its sign over the higher bits.
uint32_t Get(std::string_view in, size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(in[at + i])) << (8 * i);
    return bits;
}

}  // namespace

std::string EncodeTrail(const GhostTrail& trail) {
    std::string out(kMagic);
    Put(out, uint32_t(trail.at.size()));
    for (const Vec2& p : trail.at) {
        Put(out, FloatBits(p.x));
        Put(out, FloatBits(p.y));
    }
    return out;
}

std::optional<GhostTrail> DecodeTrail(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const uint32_t count = Get(bytes, kMagic.size());
    // The length must fit the count exactly, so cut or padded data is refused before any memory is
    // set aside: 100 frames need 8 + 4 + 800 = 812 bytes.
    if (count > kMostFrames || bytes.size() != kMagic.size() + 4 + size_t(count) * 8)
        return std::nullopt;
    GhostTrail trail;
    trail.at.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kMagic.size() + 4 + size_t(i) * 8;
        trail.at[i] = {FloatFromBits(Get(bytes, at)), FloatFromBits(Get(bytes, at + 4))};
        // One NaN or infinite coordinate refuses the whole trail, so no such position reaches the
        // scene.
        if (!std::isfinite(trail.at[i].x) || !std::isfinite(trail.at[i].y)) return std::nullopt;
    }
    return trail;
}

std::optional<GhostTrail> LoadTrail(const std::string& path) {
    // Only a regular file no longer than the longest trail: a pipe or a device in its place
    // would hold the start up or fill the memory.
    const BoundedFileRead read = ReadBoundedFile(path, kMagic.size() + 4 + size_t{kMostFrames} * 8);
    if (read.kind == BoundedFileRead::Kind::Missing) return std::nullopt;
    if (read.kind != BoundedFileRead::Kind::Read) {
        Log::Warning("the ghost's trail " + path + " is not read: " + read.why);
        return std::nullopt;
    }
    return DecodeTrail(read.text);
}

void GhostTrailTaker::OnFrame() {
    const GameCtrl* game = GameCtrl::Instance;
    const bool inRun = watch && watch->InRun();
    if (inRun && !wasInRun) trail.at.clear();
    // Noted before the early return below, so that the end of a run is seen and the next start
    // clears the trail.
    wasInRun = inRun;
    if (!inRun || !game || !game->Player()) return;
    const size_t frame = size_t(GetEngine().GetTime().playedFrames - watch->StartFrame());
    if (frame >= kMostFrames) return;
    // If several played frames have passed since the last call, the resize below fills the gap
    // with this position too.
    const Vec3 at = game->Player()->Object().WorldPosition();
    // Paused frames are not played, so they keep writing the place of the last played one.
    if (trail.at.size() <= frame) trail.at.resize(frame + 1, {at.x, at.y});
    trail.at[frame] = {at.x, at.y};
}

GhostTrailTaker& TakeGhostTrails(Scene& scene, RunWatch& watch) {
    GhostTrailTaker* taker = scene.CreateObject(kTakerObject)->AddComponent<GhostTrailTaker>();
    taker->watch = &watch;
    return *taker;
}

}  // namespace lava::game
