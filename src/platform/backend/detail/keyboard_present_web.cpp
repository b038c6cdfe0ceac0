// A page cannot see a keyboard, only the pointers its device has: a phone's browser reports a
// coarse pointer (a finger) and none that is fine.
#include <emscripten.h>

#include "platform/backend/detail/keyboard_present.h"

namespace lava {

namespace {

// clang-format off
EM_JS(int, LavaFinePointer, (), {
    return window.matchMedia("(any-pointer: fine)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

bool KeyboardPresent() {
    return LavaFinePointer() != 0;
}

}  // namespace lava
