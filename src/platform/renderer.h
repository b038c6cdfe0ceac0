// Draws the scene through the backend's renderer.
#pragma once

#include "platform/math.h"

namespace lava {

class Engine;

class Renderer {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer();

    void Draw();

    Rgba clearColour = Rgba::Hex(0x2b1d3a);

  private:
    Engine& engine_;
};

}  // namespace lava
