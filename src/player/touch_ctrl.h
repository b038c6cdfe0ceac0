// Marks the object that holds the in-game touch controls; it has nothing to do by itself.
#pragma once

#include "platform/scene/component.h"

namespace lava::game {

class TouchCtrl : public Component {};

}  // namespace lava::game
