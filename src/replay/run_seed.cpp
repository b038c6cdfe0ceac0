#include "replay/run_seed.h"

namespace lava::replay {
namespace {

// A 64-bit finaliser: neighbouring runs get seeds with nothing in common.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t RunSeed(uint64_t sessionSeed, int number) {
    return Mix(Mix(sessionSeed) ^ uint64_t(uint32_t(number)));
}

}  // namespace lava::replay
