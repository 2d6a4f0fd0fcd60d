#pragma once
// Ease curves: map a tween's linear progress t in [0, 1] to the eased progress; every curve gives
// 0 at t = 0 and exactly 1 at t = 1 (back and elastic overshoot in between).
namespace engine {

enum class Ease {
    linear,
    in_sine, out_sine, in_out_sine,
    in_quad, out_quad, in_out_quad,
    in_cubic, out_cubic, in_out_cubic,
    in_quart, out_quart, in_out_quart,
    in_quint, out_quint, in_out_quint,
    in_expo, out_expo, in_out_expo,
    in_circ, out_circ, in_out_circ,
    in_back, out_back, in_out_back,
    in_elastic, out_elastic, in_out_elastic,
    in_bounce, out_bounce, in_out_bounce,
    // A few quick flashes towards the end value (the progress goes back and forth while rising).
    flash, in_flash, out_flash, in_out_flash,
};

float ease_value(Ease ease, float t);

}  // namespace engine
