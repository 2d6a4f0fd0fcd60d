#pragma once
// Random numbers with the same sequence for the same seed on every machine and compiler (no
// standard-library distributions). The global generator is the engine's; BaseRandom is the separate
// generator object that some callers own.
#include <cstdint>

namespace engine {

// A xorshift128 generator seeded from a 32-bit seed.
class Xorshift128 {
public:
    explicit Xorshift128(int32_t seed = 0) { init_state(seed); }
    void init_state(int32_t seed);
    uint32_t next_u32();
    // [min, max) for max > min; min when max == min; (max, min] when max < min. Always one draw.
    int32_t range(int32_t min, int32_t max);
    // [0, 1], both ends included. One draw.
    float value();
    // Linear between min and max, both ends included. One draw.
    float range(float min, float max);
    uint64_t draw_count() const { return _draws; }

private:
    uint32_t _s[4] = {0, 0, 0, 0};
    uint64_t _draws = 0;
};

// The engine's global generator (main thread only).
namespace random {
void init_state(int32_t seed);
int32_t range(int32_t min, int32_t max);
float range(float min, float max);
float value();
// Draws made since start-up; tests observe how many draws an operation takes.
uint64_t draw_count();
Xorshift128& global();
}  // namespace random

// The base library's generator: the subtractive generator of Knuth with a 32-bit seed.
class BaseRandom {
public:
    explicit BaseRandom(int32_t seed);
    int32_t next();                          // [0, 2^31 - 1)
    int32_t next(int32_t max);               // [0, max), max >= 0
    int32_t next(int32_t min, int32_t max);  // [min, max), min <= max
    double next_double();                    // [0, 1)

private:
    int32_t internal_sample();
    double sample();
    double large_range_sample();
    int32_t _seed_array[56] = {};
    int _inext = 0;
    int _inextp = 21;
};

}  // namespace engine
