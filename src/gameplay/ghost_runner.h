// The ghost of the best run: a faint copy of the character that climbs where the best run's
// character stood on the same played frame of its run. It only moves and tints its own picture:
// no body, no collider, no random draw, no call into the game, so a run plays exactly the same
// with it or without it. Each frame costs one lookup in the trail and one sprite move.
#pragma once

#include "gameplay/ghost_trail.h"
#include "platform/scene/component.h"

namespace lava {
class Scene;
class Sprite;
}  // namespace lava

namespace lava::game {

class RunWatch;

class GhostRunner : public Component {
  public:
    static constexpr float kAlpha = 0.35f;

    void OnCreate() override;
    void OnFrame() override;

    GhostTrail trail;
    RunWatch* watch = nullptr;

    bool Showing() const;

  private:
    Sprite* sprite = nullptr;
};

// Puts the ghost of the trail into the scene, drawn just under the character.
GhostRunner& AddGhost(Scene& scene, RunWatch& watch, GhostTrail trail);

}  // namespace lava::game
