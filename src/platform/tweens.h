// Tweens, sequences and delayed calls, advanced once per frame.
#pragma once

namespace lava {

class Engine;

class Tweens {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens();

    void Update(float gameSeconds, float realSeconds);

  private:
    Engine& engine_;
};

}  // namespace lava
