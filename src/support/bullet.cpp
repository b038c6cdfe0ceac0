#include "support/bullet.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava::game {

void Bullet::Configure(const Fields& fields) {
    fields.Read("speed", speed);
    fields.Read("lifetime", lifetime);
}

// A template's negative lifetime would release the bullet on its first frame anyway; zero says so.
void Bullet::OnInit() {
    lifetime = std::max(lifetime, 0.0f);
}

void Bullet::OnActive() {
    age_ = 0;
}

// A bullet holds nothing to let go of: it only lies still, hidden, until handed out again.
void Bullet::OnDisActive() {}

void Bullet::OnFrame() {
    const float dt = GetEngine().GetTime().deltaTime;
    Object().SetWorldPosition(Object().WorldPosition() + Object().Right() * (speed * dt));
    age_ += dt;
    if (age_ >= lifetime) SetObjActive(false);
}

}  // namespace lava::game
