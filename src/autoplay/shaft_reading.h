// The shaft as the running game holds it, read into the autoplay player's model of it.
#pragma once

#include "autoplay/shaft_model.h"

namespace lava::game {

class GameCtrl;
class PlayerCtrl;

// The shaft as it stands now, the floors of the run and the scene floor under them; the model's
// storage is kept, so a forecast made every frame allocates nothing once warm.
void ReadShaft(const GameCtrl& game, const PlayerCtrl& player, ShaftModel& model);

}  // namespace lava::game
