// A float written as the shortest text that reads back as the same float, in the form
// std::to_chars(first, last, float) gives: fixed or scientific, whichever is shorter, fixed when
// they tie. Written out by hand because the browser build's C++ library has no floating-point
// to_chars, and a profile must read the same text on every platform.
#pragma once

#include <string>

namespace lava {

// Only finite values; the caller decides what an infinity or a NaN becomes.
std::string ShortestFloatText(float value);

}  // namespace lava
