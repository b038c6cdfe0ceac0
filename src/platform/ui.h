// The UI toolkit's event routing: pointer events to the widget under them.
#pragma once

#include <vector>

#include "platform/input_events.h"

namespace lava {

class Engine;

class Ui {
  public:
    explicit Ui(Engine& engine);
    ~Ui();

    void Route(const std::vector<InputEvent>& events);

  private:
    Engine& engine_;
};

}  // namespace lava
