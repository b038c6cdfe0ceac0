// A target on the line y = 0 that jumps to a new random x whenever the character touches it. It
// draws from the shared random generator, so a seeded run that met one would play differently:
// no scene or template of a run carries it.
#pragma once

#include "platform/scene/component.h"

namespace lava::game {

class GaolCtrl : public Component {
  public:
    // Where it starts, before the first frame.
    static constexpr float kStartMinX = -6.5f;
    static constexpr float kStartMaxX = 6.5f;
    // Where a touch by the character sends it.
    static constexpr float kTouchedMinX = -6.5f;
    static constexpr float kTouchedMaxX = 4.7f;

    void OnFirstFrame() override;
    void OnTriggerEnter(SceneObject& other) override;

  private:
    void MoveToX(float minX, float maxX);
};

}  // namespace lava::game
