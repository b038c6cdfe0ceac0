// Collider shapes: boxes and circles, solid or trigger. Sizes and offsets are in the object's
// own units and grow with its world scale (x, y). A collider belongs to the Body of its own
// object, or else to a static body that follows the object (physics.h).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lava {

class Body;
class BodyLink;
struct ColliderBinding;

// A shape as its collider describes it, before the object's scale.
struct ColliderOutline {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 size{1, 1};      // box
    float radius = 0.5f;  // circle
};

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports enter and exit and lets everything through.
    bool Trigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Where the shape's centre lies from the object's origin.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }  // 0.4 at start
    void SetFriction(float friction);

    virtual ColliderOutline Outline() const = 0;

    // A box around the shape where queries find it now, as lower and upper corners; false while
    // queries cannot find the collider at all.
    bool QueryBounds(Vec2& lower, Vec2& upper) const;

    // Fields: "offset", "trigger", "friction".
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

  protected:
    Collider();
    // The outline changed: the shape in the world is rebuilt in place, keeping its contacts.
    void Reshape();

  private:
    friend class Body;
    friend class BodyLink;

    void Attach();
    void Detach();
    // The body carrying this collider is going away with its fixtures.
    void ForgetBinding();
    bool HasOwnBody() const;

    std::unique_ptr<ColliderBinding> binding_;  // set while the collider is in the world
    Vec2 offset_;
    float friction_ = 0.4f;
    bool trigger_ = false;
};

class BoxCollider : public Collider {
  public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    ColliderOutline Outline() const override;
    // Fields: "size" and those of every collider.
    void Configure(const Fields& fields) override;

  private:
    Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
  public:
    // The radius as set, before the object's scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderOutline Outline() const override;
    // Fields: "radius" and those of every collider.
    void Configure(const Fields& fields) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace lava
