#pragma once
// A simple particle system: a burst of particles from the object's position, each flying out at a
// random speed and direction within the spread, pulled by gravity, shrinking and fading over its
// lifetime. When every particle is gone the emitter stops, and destroys its object if told to (so
// copied effects do not pile up). Randomness is its own, seeded from the object, so effects never
// move the engine's global generator.
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };

    // Authored settings.
    int _burst_count = 20;
    float _lifetime_min = 0.5f, _lifetime_max = 1.0f;  // seconds
    float _speed_min = 1.0f, _speed_max = 3.0f;        // world units per second
    float _spread_degrees = 360.0f;                    // around the object's up direction
    Vector3 _gravity{0, -4.0f, 0};
    float _size_start = 0.2f, _size_end = 0.05f;       // world units
    Color _start_color = Color::white();
    bool _fade_out = true;
    bool _play_on_start = true;
    bool _destroy_on_end = true;
    int _sorting_order = 100;

    void set_start_color(Color color) { _start_color = color; }
    Color start_color() const { return _start_color; }
    void play();
    // Ends the burst at once: every particle goes.
    void stop() { _particles.clear(); }
    bool is_playing() const { return !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // A particle's colour now (fading with age when set).
    Color color_of(const Particle& p) const;

    void on_scene_start() override;
    void on_frame_step() override;

private:
    float next_unit();  // [0, 1)
    std::vector<Particle> _particles;
    uint32_t _random_state = 0;
    bool _played = false;
};

}  // namespace engine
