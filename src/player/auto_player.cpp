/*
 * The frame hook does nothing, and the jump choice comes back empty whatever the character.
 */
#include "player/auto_player.h"

#include "platform/engine.h"
#include "player/player_ctrl.h"
#include "player/shown_control.h"

namespace lava::game {

void AutoPlayer::OnFrame() {}

std::optional<JumpSide> AutoPlayer::ChooseJump(const PlayerCtrl&) const {
    return std::nullopt;
}

}  // namespace lava::game
