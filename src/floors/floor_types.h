// The kinds of floor the stream generates and the wall sets a floor can show.
#pragma once

namespace lava::game {

enum class FloorType : int {
    None = -1,
    StaticFloor = 0,  // a platform that stands still
    MoveFloor = 1,    // a platform that slides left and right
    Cloud = 2,        // no platform: a cloud the character passes through
};

// Also the index of the wall set shown.
enum class WallType : int {
    None = -1,
    Revers = 0,  // "Wall_Revers": walls that turn the character back
    TP = 1,      // "Wall_TP": edges that carry the character across to the other side
};

}  // namespace lava::game
