#include "platform/backend/window_size.h"

#include <algorithm>

namespace lava {

namespace {

constexpr int kPortraitWidth = 9;
constexpr int kPortraitHeight = 16;

// A tenth of each side is left for the title bar, the borders and a little air, so a window
// centred in the usable area keeps its title bar on the screen.
ScreenSize Room(ScreenSize usable) {
    return {usable.width - usable.width / 10, usable.height - usable.height / 10};
}

bool Known(ScreenSize size) {
    return size.width > 0 && size.height > 0;
}

}  // namespace

ScreenSize DefaultWindowSize(ScreenSize usable) {
    if (!Known(usable)) return kDesignWindowSize;
    const ScreenSize room = Room(usable);
    const int step =
        std::max(std::min(room.width / kPortraitWidth, room.height / kPortraitHeight), 1);
    return {kPortraitWidth * step, kPortraitHeight * step};
}

ScreenSize FitWindowSize(ScreenSize asked, ScreenSize usable) {
    if (!Known(usable) || !Known(asked)) return asked;
    const ScreenSize room = Room(usable);
    if (asked.width <= room.width && asked.height <= room.height) return asked;
    // In 64 bits: an asked side near INT_MAX times a side of the room overflows an int.
    const long long w = asked.width, h = asked.height;
    if (w * room.height <= room.width * h) {
        return {std::max(int(w * room.height / h), 1), room.height};
    }
    return {room.width, std::max(int(h * room.width / w), 1)};
}

}  // namespace lava
