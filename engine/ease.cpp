/*
 * Computes easing curves from a small set of in shapes: the progress is clamped, and most out and
 * in-out forms are made by mirroring an in shape through out_of and in_out_of. The in shapes run
 * from 0 to 1, so the mirrored halves meet in the middle. Bounce starts from its out form instead,
 * and elastic has separate formulas for in and out.
 */
#include "engine/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float pi = std::numbers::pi_v<float>;
constexpr float back_overshoot = 1.70158f;

float out_bounce(float t) {
    // n is d squared, so the first arc reaches 1 at t = 1 / d. Each later arc is the same parabola
    // shifted so that it is 1 where it meets its neighbour, with low points at 0.75, 0.9375 and
    // 0.984375.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_elastic(float t) {
    // The formula misses 0 slightly at the start, giving about -0.0005, so both ends are fixed
    // here.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}
float out_elastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

// Rises from 0 to 1 while swinging back and forth a few times, smaller near the end.
float flash_curve(float t) { return t + 0.2f * std::sin(t * 6 * pi) * (1 - t); }

// Builds the out and in-out forms from an in curve.
template <typename F>
float out_of(F in, float t) {
    // Turns the curve half way round its middle: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}
template <typename F>
float in_out_of(F in, float t) {
    // Each half runs the in curve at double speed and half height: quad gives 0.125 at 0.25 and
    // 0.875 at 0.75.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
}  // namespace

float ease_value(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return 1.0f;
    auto sine = [](float x) { return 1 - std::cos(x * pi / 2); };
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    // The bare power would start at about 0.001 instead of 0.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative until x is about 0.63, which is the pull back before the rise: about -0.088 at 0.5.
    auto back = [](float x) { return x * x * ((back_overshoot + 1) * x - back_overshoot); };
    auto bounce = [](float x) { return 1 - out_bounce(1 - x); };
    auto flash = [](float x) { return flash_curve(x); };
    switch (ease) {
        case Ease::linear: return t;
        case Ease::in_sine: return sine(t);
        case Ease::out_sine: return out_of(sine, t);
        case Ease::in_out_sine: return in_out_of(sine, t);
        case Ease::in_quad: return quad(t);
        case Ease::out_quad: return out_of(quad, t);
        case Ease::in_out_quad: return in_out_of(quad, t);
        case Ease::in_cubic: return cubic(t);
        case Ease::out_cubic: return out_of(cubic, t);
        case Ease::in_out_cubic: return in_out_of(cubic, t);
        case Ease::in_quart: return quart(t);
        case Ease::out_quart: return out_of(quart, t);
        case Ease::in_out_quart: return in_out_of(quart, t);
        case Ease::in_quint: return quint(t);
        case Ease::out_quint: return out_of(quint, t);
        case Ease::in_out_quint: return in_out_of(quint, t);
        case Ease::in_expo: return expo(t);
        case Ease::out_expo: return out_of(expo, t);
        case Ease::in_out_expo: return in_out_of(expo, t);
        case Ease::in_circ: return circ(t);
        case Ease::out_circ: return out_of(circ, t);
        case Ease::in_out_circ: return in_out_of(circ, t);
        case Ease::in_back: return back(t);
        case Ease::out_back: return out_of(back, t);
        case Ease::in_out_back: return in_out_of(back, t);
        case Ease::in_elastic: return in_elastic(t);
        case Ease::out_elastic: return out_elastic(t);
        case Ease::in_out_elastic: return in_out_of(in_elastic, t);
        case Ease::in_bounce: return bounce(t);
        case Ease::out_bounce: return out_bounce(t);
        case Ease::in_out_bounce: return in_out_of(bounce, t);
        case Ease::flash: return flash(t);
        // The extra factor t keeps 0 and 1 at the ends and holds the early swings down.
        case Ease::in_flash: return flash(t) * t;
        case Ease::out_flash: return out_of([&](float x) { return flash(x) * x; }, t);
        case Ease::in_out_flash: return in_out_of([&](float x) { return flash(x) * x; }, t);
    }
    return t;
}

}  // namespace engine
