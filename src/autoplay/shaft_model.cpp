/*
 * Finds the row at or below a height by binary search, which needs the rows sorted by base, and
 * measures how far their boxes reach around that base.
 */
#include "autoplay/shaft_model.h"

#include <algorithm>

namespace lava::game {

int ShaftModel::RowIndexBelow(float y) const {
    auto above = std::partition_point(rows.begin(), rows.end(),
                                      [y](const ShaftRow& row) { return row.base <= y; });
    return int(above - rows.begin()) - 1;
}

void MeasureRows(ShaftModel& model) {
    model.reach = 0;
    for (ShaftRow& row : model.rows) {
        row.low = 1e9f;
        row.high = -1e9f;
        for (const std::optional<ShaftBox>& box : {row.platform, row.cloud}) {
            if (!box) continue;
            row.low = std::min(row.low, box->centre.y - box->size.y * 0.5f);
            row.high = std::max(row.high, box->centre.y + box->size.y * 0.5f);
        }
        // A row with neither box keeps low at 1e9 and high at -1e9, fails this test and leaves
        // reach alone.
        if (row.low <= row.high)
            model.reach = std::max({model.reach, row.base - row.low, row.high - row.base});
    }
    model.reach += kRowSlack;
}

}  // namespace lava::game
