// Engine-internal: whether the machine the window shows on is likely to have keys.
#pragma once

namespace lava {

// A desktop is taken to have a keyboard. A browser answers for its device: a touch screen with
// no mouse or pen that points finely (a phone, a tablet) is taken to have none.
bool KeyboardPresent();

}  // namespace lava
