/*
 * Shows a picture at the recorded place for the current played frame, and hides it when there is
 * none. OnFrame turns the played frames since the run's start into an index of the trail and
 * copies the character's look before moving. AddGhost supplies trail and watch; without a watch
 * the ghost stays hidden.
 */
#include "gameplay/ghost_runner.h"

#include "data/ghost_setting.h"
#include "gameplay/game_ctrl.h"
#include "gameplay/run_watch.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"

namespace lava::game {
namespace {

constexpr const char* kGhostObject = "Ghost";
constexpr Rgba kTint{0.75f, 0.9f, 1.0f, GhostRunner::kAlpha};

}  // namespace

void GhostRunner::OnCreate() {
    sprite = Object().AddComponent<Sprite>();
    sprite->SetColour(kTint);
    sprite->SetEnabled(false);
}

bool GhostRunner::Showing() const {
    return sprite && sprite->Enabled();
}

void GhostRunner::OnFrame() {
    const GameCtrl* game = GameCtrl::Instance;
    const PlayerCtrl* player = game ? game->Player() : nullptr;
    // An index past the end stands for no place to show and holds unless a run is on. A run begun
    // at played frame 500 reads entry 120 at frame 620.
    size_t frame = trail.at.size();
    if (watch && watch->InRun())
        frame = size_t(GetEngine().GetTime().playedFrames - watch->StartFrame());
    const bool show = player && frame < trail.at.size() && GhostShown(GetEngine().GetSettings());
    sprite->SetEnabled(show);
    if (!show) return;
    // The ghost wears the character's own picture and size, whatever skin is worn.
    if (const Sprite* look = player->Object().GetComponent<Sprite>()) {
        sprite->SetPicture(look->GetPicture());
        sprite->SetSize(look->Size());
        sprite->pivot = look->pivot;
        sprite->flipX = look->flipX;
        sprite->SetSortingOrder(look->SortingOrder() - 1);
    }
    const Vec2 at = trail.at[frame];
    Object().SetWorldPosition({at.x, at.y, 0});
}

GhostRunner& AddGhost(Scene& scene, RunWatch& watch, GhostTrail trail) {
    GhostRunner* ghost = scene.CreateObject(kGhostObject)->AddComponent<GhostRunner>();
    ghost->trail = std::move(trail);
    // Only a pointer is kept, so the watch must outlive the ghost.
    ghost->watch = &watch;
    return *ghost;
}

}  // namespace lava::game
