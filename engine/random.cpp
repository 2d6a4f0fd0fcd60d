/*
 * Provides two independent generators that repeat their sequence for a given seed. Xorshift128
 * keeps four words of state and counts its draws; the functions in the random namespace share one
 * instance of it. BaseRandom is a subtractive generator over a 55-entry table, and its public
 * methods scale one internal sample, or two for very wide ranges. Changing how many draws a call
 * makes shifts every later result.
 */
#include "engine/random.hpp"

#include <climits>
#include <cstdlib>

namespace engine {

void Xorshift128::init_state(int32_t seed) {
    _s[0] = static_cast<uint32_t>(seed);
    // Each word is derived from the one before, and the added 1 keeps seed 0 from giving an
    // all-zero state, which would only produce zeros.
    for (int i = 1; i < 4; ++i) _s[i] = _s[i - 1] * 1812433253u + 1u;
}

uint32_t Xorshift128::next_u32() {
    ++_draws;
    uint32_t t = _s[0];
    t ^= t << 11;
    t ^= t >> 8;
    _s[0] = _s[1];
    _s[1] = _s[2];
    _s[2] = _s[3];
    _s[3] = _s[3] ^ (_s[3] >> 19) ^ t;
    return _s[3];
}

// Min can come out, max cannot, in either direction: range(5, 2) gives 5, 4 or 3. Equal bounds
// still use up a draw.
int32_t Xorshift128::range(int32_t min, int32_t max) {
    const uint32_t r = next_u32();
    if (max > min) {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + r % span);
    }
    if (max < min) {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
        return static_cast<int32_t>(static_cast<int64_t>(min) - r % span);
    }
    return min;
}

// Divides 23 bits by 2^23 - 1, so both 0 and 1 can come out.
float Xorshift128::value() { return static_cast<float>(next_u32() & 0x7FFFFFu) * (1.0f / 8388607.0f); }

float Xorshift128::range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

namespace random {
Xorshift128& global() {
    // The fixed seed makes each run start with the same sequence until init_state() is called.
    static Xorshift128 generator(static_cast<int32_t>(0x5EED));
    return generator;
}
void init_state(int32_t seed) { global().init_state(seed); }
int32_t range(int32_t min, int32_t max) { return global().range(min, max); }
float range(float min, float max) { return global().range(min, max); }
float value() { return global().value(); }
uint64_t draw_count() { return global().draw_count(); }
}  // namespace random

namespace {
constexpr int32_t mbig = INT32_MAX;
constexpr int32_t mseed = 161803398;
}  // namespace

BaseRandom::BaseRandom(int32_t seed) {
    // INT32_MIN has no positive counterpart, so abs would overflow. Seeds 7 and -7 give the same
    // sequence.
    const int32_t subtraction = (seed == INT32_MIN) ? INT32_MAX : std::abs(seed);
    int32_t mj = mseed - subtraction;
    _seed_array[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this visits slots 1 to 54 once each: 21, 42, 8 and so on.
        // Slot 0 is not used.
        const int ii = (21 * i) % 55;
        _seed_array[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += mbig;
        mj = _seed_array[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int64_t v = static_cast<int64_t>(_seed_array[i]) - _seed_array[1 + (i + 30) % 55];
            // The reference generator wraps in 32 bits here.
            int32_t w = static_cast<int32_t>(static_cast<uint32_t>(v));
            if (w < 0) w += mbig;
            _seed_array[i] = w;
        }
    }
    _inext = 0;
    _inextp = 21;
}

int32_t BaseRandom::internal_sample() {
    int next_index = _inext + 1;
    if (next_index >= 56) next_index = 1;
    int next_p = _inextp + 1;
    if (next_p >= 56) next_p = 1;
    // Subtracting as unsigned makes an overflow wrap instead of being undefined.
    int32_t ret = static_cast<int32_t>(
        static_cast<uint32_t>(_seed_array[next_index]) - static_cast<uint32_t>(_seed_array[next_p]));
    // A result equal to mbig would make sample() return 1, which must stay excluded.
    if (ret == mbig) --ret;
    if (ret < 0) ret += mbig;
    _seed_array[next_index] = ret;
    _inext = next_index;
    _inextp = next_p;
    return ret;
}

double BaseRandom::sample() { return internal_sample() * (1.0 / mbig); }

// One draw gives the size and the parity of a second gives the sign; shifting and dividing maps
// that onto 0 up to but not including 1, with a size of 0 landing near the middle.
double BaseRandom::large_range_sample() {
    int32_t result = internal_sample();
    if (internal_sample() % 2 == 0) result = -result;
    double d = result;
    d += (INT32_MAX - 1);
    d /= 2.0 * INT32_MAX - 1;
    return d;
}

int32_t BaseRandom::next() { return internal_sample(); }

int32_t BaseRandom::next(int32_t max) { return max <= 0 ? 0 : static_cast<int32_t>(sample() * max); }

int32_t BaseRandom::next(int32_t min, int32_t max) {
    // An empty range returns without drawing, unlike Xorshift128::range.
    if (max <= min) return min;
    const int64_t range = static_cast<int64_t>(max) - min;
    // Wider spans, such as INT32_MIN to INT32_MAX, have more values than one sample can tell apart
    // and so take two draws.
    if (range <= INT32_MAX) return static_cast<int32_t>(sample() * static_cast<double>(range)) + min;
    return static_cast<int32_t>(static_cast<int64_t>(large_range_sample() * static_cast<double>(range)) + min);
}

double BaseRandom::next_double() { return sample(); }

}  // namespace engine
