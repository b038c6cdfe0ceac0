/*
 * A constant answer: no device is queried, so it never changes.
 */
#include "platform/backend/detail/keyboard_present.h"

namespace lava {

bool KeyboardPresent() {
    return true;
}

}  // namespace lava
