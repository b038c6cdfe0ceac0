/*
 * Stores the engine reference; Route does nothing with its events.
 */
#include "platform/ui.h"

namespace lava {

Ui::Ui(Engine& engine) : engine_(engine) {}
Ui::~Ui() = default;

void Ui::Route(const std::vector<InputEvent>&) {}

}  // namespace lava
