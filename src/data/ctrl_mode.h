// How the player asks for a jump: sliding a finger left or right, or pressing the left or right
// on-screen button. The values are stored in the profile, so they never change.
#pragma once

namespace lava::game {

enum class CtrlMode : int { None = -1, Slide = 0, Button = 1 };

}  // namespace lava::game
