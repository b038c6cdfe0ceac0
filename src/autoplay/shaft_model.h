// The autoplay player's picture of the shaft: the rows with their platforms, clouds, walls and
// edges, lowest first, as a flight through the shaft needs them.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lava::game {

struct ShaftBox {
    Vec2 centre;
    Vec2 size;
};

struct ShaftRow {
    float base = 0;  // the row's world y: its platform's centre, the foot of its walls
    std::optional<ShaftBox> platform;
    float platformSpeed = 0;  // a moving platform's signed speed, turning at its bounds
    float leftBound = 0, rightBound = 0;
    std::optional<ShaftBox> cloud;
    // Inner faces of the side colliders; past an edge the circle comes out at the other side.
    float leftFace = -1e9f, rightFace = 1e9f;
    bool edges = false;
    float leftTarget = 0, rightTarget = 0;
    // The lowest and highest y that the platform and the cloud reach: a circle clear of both
    // meets nothing of this row, so a flight passes the row by. Set by MeasureRows.
    float low = 0, high = 0;
};

struct ShaftModel {
    std::vector<ShaftRow> rows;  // lowest first
    float gravity = -9.81f;      // along y, with the character's gravity scale
    float radius = 0.5f;
    float jumpSpeed = 10;  // vertical speed right after a jump's impulse
    float airSpeed = 6;
    float step = 1.0f / 120;
    // How far above or below its base any row's boxes reach, and a little more. Set by
    // MeasureRows.
    float reach = 0;

    // The highest row at or below y, as an index; -1 below all.
    int RowIndexBelow(float y) const;
};

// Rows are passed by only when the circle is clear of them by this much more, far beyond any
// rounding of the overlap test.
constexpr float kRowSlack = 0.05f;

// Sets each row's low and high, and the model's reach, from the rows' boxes.
void MeasureRows(ShaftModel& model);

}  // namespace lava::game
