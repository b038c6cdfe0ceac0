// The pooled bullet: flies straight along its own right at a fixed speed and goes back to its pool
// when its time is up, so a burst of shots reuses the same few objects.
#pragma once

#include "support/obj_pool_behaviour.h"

namespace lava::game {

class Bullet : public ObjPoolBehaviour {
  public:
    Bullet() { SetStandsStillWhilePaused(true); }

    // Fields: "speed" (units per second), "lifetime" (seconds).
    void Configure(const Fields& fields) override;
    void OnFrame() override;

    float speed = 12;
    float lifetime = 1.5f;
    // Seconds since it was last handed out.
    float Age() const { return age_; }

  protected:
    void OnInit() override;
    void OnActive() override;
    void OnDisActive() override;

  private:
    float age_ = 0;
};

}  // namespace lava::game
