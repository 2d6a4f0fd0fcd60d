/*
 * Spawns a burst of particles in world space and advances them each frame until their age reaches
 * their lifetime. The particle list is also the playing state: once it is empty, a frame step
 * costs nothing and asks for no redraw.
 */
#include "engine/particle_emitter.hpp"

#include <cmath>
#include <numbers>

#include "engine/clock.hpp"
#include "engine/redraw.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace engine {

float ParticleEmitter::next_unit() {
    // xorshift32
    uint32_t x = _random_state != 0 ? _random_state : 0x9E3779B9u;
    // These shifts would keep a zero state at zero for good, hence the replacement above.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random_state = x;
    // The top 24 bits over 2^24 fit a float exactly, so the largest result is 16777215/16777216
    // and 1 is never reached.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

void ParticleEmitter::on_scene_start() {
    if (_play_on_start) play();
}

void ParticleEmitter::play() {
    if (_random_state == 0) _random_state = 0x9E3779B9u ^ (static_cast<uint32_t>(object().instance_id()) * 2654435761u);
    _played = true;
    redraw::request();
    const Vector3 origin = transform().position();
    const float up = transform().euler_angles().z + 90.0f;
    for (int i = 0; i < _burst_count; ++i) {
        Particle p;
        p.position = origin;
        // An unrotated object has up = 90, so a spread of 60 gives angles from 60 to just under
        // 120 degrees.
        const float angle = (up + (next_unit() - 0.5f) * _spread_degrees) * std::numbers::pi_v<float> / 180.0f;
        const float speed = _speed_min + (_speed_max - _speed_min) * next_unit();
        p.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0};
        // The floor keeps the divisions by lifetime away from zero.
        p.lifetime = std::max(0.01f, _lifetime_min + (_lifetime_max - _lifetime_min) * next_unit());
        p.size = _size_start;
        p.color = _start_color;
        _particles.push_back(p);
    }
}

Color ParticleEmitter::color_of(const Particle& p) const {
    Color c = p.color;
    if (_fade_out) c.a *= std::max(0.0f, 1.0f - p.age / p.lifetime);
    return c;
}

void ParticleEmitter::on_frame_step() {
    if (_particles.empty()) return;
    redraw::request();  // live particles move every frame
    const float dt = static_cast<float>(clock().frame_delta());
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += _gravity * dt;
        p.position += p.velocity * dt;
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.size = _size_start + (_size_end - _size_start) * t;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_particles.empty() && _played && _destroy_on_end) object().destroy();
}

}  // namespace engine
