#include "platform/core/random.h"

#include <chrono>

namespace lava {

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

uint32_t Random::NextRaw() {
    if (rawForTest_) return rawForTest_();
    // splitmix64: tiny, fast and the same on every platform, which keeps seeded runs identical.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

int Random::Below(int n) {
    if (n <= 0) return 0;
    // Multiply-shift maps the 32-bit draw onto 0 .. n - 1 without the modulo's top bias for small
    // n.
    return int((uint64_t(NextRaw()) * uint64_t(n)) >> 32);
}

float Random::Between(float a, float b) {
    // Dividing by the largest raw value makes both ends reachable.
    double t = double(NextRaw()) / double(UINT32_MAX);
    float v = float(a + (double(b) - a) * t);
    return v;
}

uint64_t Random::ClockSeed() {
    return uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace lava
