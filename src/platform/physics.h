// 2D physics on Box2D: the world stepped at the fixed step, bodies, colliders, contacts, queries.
#pragma once

namespace lava {

class Engine;

class Physics {
  public:
    explicit Physics(Engine& engine);
    ~Physics();

    // Advances the world by one fixed step.
    void Step(float seconds);
    // Hands the contacts found by the last step to the components of both objects.
    void DeliverContacts();

  private:
    Engine& engine_;
};

}  // namespace lava
