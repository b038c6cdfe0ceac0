// A card that can appear under a player's finger, such as the game-over card or the pause screen,
// takes no press that began before it appeared and ignores presses for a short moment after it
// appears. A player tapping a jump button in rhythm has the next tap on its way when the card
// shows; without the guard that tap lands on whatever the card put under the finger.
//
// Content fields: "settleSeconds".
#pragma once

#include "platform/scene/component.h"

namespace lava {

class ArrivalGuard : public Component {
  public:
    // Half a second: a tap already on its way when the card shows lands up to one tap rhythm
    // later (a quick player taps about every 0.45 s), and a player needs about a quarter of a
    // second to see the card and hold back. A double click, at most half a second between its
    // clicks on the common desktops, ends inside it too.
    static constexpr float kSettleSeconds = 0.5f;

    void Configure(const Fields& fields) override;
    void OnEnabled() override;

    // Real seconds since start when the card last appeared.
    double ArrivedAt() const { return arrivedAt_; }

    float settleSeconds = kSettleSeconds;

  private:
    double arrivedAt_ = 0;
};

// Whether a press that began at pressedAt (real seconds since start) may act on the object: every
// live guard on it or its ancestors had settled by then.
bool GuardsAllowPress(const SceneObject& object, double pressedAt);

}  // namespace lava
