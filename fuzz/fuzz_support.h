// What the fuzz targets share: a broken invariant stops the run where a sanitizer or libFuzzer
// sees it, and one headless engine with the game registered serves every input.
#pragma once

#include "platform/engine/engine.h"

namespace lava::fuzz {

// Prints what broke and aborts when ok is false.
void Require(bool ok, const char* what);

// Made on first use, without display or sound, and kept for the whole run.
Engine& GameEngine();

}  // namespace lava::fuzz
