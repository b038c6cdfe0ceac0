// The shared random generator. The game only draws from it; the command line seeds it.
#pragma once

#include <cstdint>
#include <functional>

namespace lava {

class Random {
  public:
    explicit Random(uint64_t seed);

    // Uniform integer in 0 .. n - 1; 0 when n <= 0.
    int Below(int n);
    // Uniform float in [a, b], both ends reachable.
    float Between(float a, float b);

    void Seed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // Tests replace the raw 32-bit source to reach the extremes of every draw.
    using RawSource = std::function<uint32_t()>;
    void SetRawSourceForTest(RawSource source) { rawForTest_ = std::move(source); }

    static uint64_t ClockSeed();

  private:
    uint32_t NextRaw();

    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    RawSource rawForTest_;
};

}  // namespace lava
