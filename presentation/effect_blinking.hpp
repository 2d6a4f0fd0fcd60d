#pragma once
// Small effects that make a picture or a text pulse, each acting on the object it is attached to.
// Three run an alpha sawtooth every frame (a world sprite, an interface image, an interface text);
// two, switched on and off by a call, bounce a sprite's saturation or the strength of its "_Tint"
// every fixed step (0.02 s of game time).
#include "engine/component.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"

namespace engine {
class SpriteRenderer;
class Image;
class Text;
}  // namespace engine

// The alpha sawtooth: alpha in 1/256 steps from the minimum over the interval, at the speed per
// second; one period lasts interval / speed seconds.
struct AlphaSawtooth {
    float _blinking_speed = 256.0f;
    float _minimum_value = 64.0f;
    float _interval_range = 256.0f;

    float minimum_value() const { return _minimum_value; }
    // Clamped to 0..256; the interval is what is left up to 256.
    void set_minimum_value(float value);
    // The next alpha after dt seconds. With no interval left (a minimum of 256) the alpha stays at
    // the minimum.
    float next_alpha(float alpha, float dt, bool is_counting_up) const;
};

template <typename Target, bool is_counting_up>
class AlphaBlinkingEffect : public engine::Component, public AlphaSawtooth {
public:
    void on_scene_start() override { target() = get_component<Target>(); }
    void on_frame_step() override;

protected:
    virtual Target*& target() = 0;
};

// The alpha of the object's sprite, counting down.
class EffectBlinking final : public AlphaBlinkingEffect<engine::SpriteRenderer, false> {
public:
    engine::SpriteRenderer* _sprite_renderer = nullptr;

protected:
    engine::SpriteRenderer*& target() override { return _sprite_renderer; }
};

// The alpha of the object's interface image, counting up from 0.
class EffectBlinkingImage final : public AlphaBlinkingEffect<engine::Image, true> {
public:
    EffectBlinkingImage() { _minimum_value = 0.0f; }
    engine::Image* _image = nullptr;

protected:
    engine::Image*& target() override { return _image; }
};

// The alpha of the object's interface text, counting up.
class EffectBlinkingText final : public AlphaBlinkingEffect<engine::Text, true> {
public:
    engine::Text* _text_component = nullptr;

protected:
    engine::Text*& target() override { return _text_component; }
};

// Runs whole fixed steps of game time out of the frames' time.
class FixedSteps {
public:
    static constexpr float fixed_step = 0.02f;
    // How many fixed steps this frame's time completes.
    int take(double frame_seconds);

private:
    double _accumulated = 0.0;
};

// Bounces the saturation of the object's sprite between the minimum and the colour's own.
class EffectBlinkingColor final : public engine::Component {
public:
    float _blinking_speed = 1.0f;
    engine::Color _blinking_color = engine::Color::white();
    bool _is_blincking = false;
    float _h = 0.0f, _s = 0.0f, _v = 1.0f;
    float _s_max = 1.0f, _s_min = 0.0f;
    float _s_sign = -1.0f;
    engine::SpriteRenderer* _sprite_renderer = nullptr;

    void on_scene_start() override;
    void on_frame_step() override;
    void set_blinking_state(bool is_on, engine::Color color);
    void fixed_step();

private:
    FixedSteps _steps;
};

// Bounces the strength (alpha) of the sprite's "_Tint" between its minimum and maximum, through
// the renderer's property block.
class EffectItemBlinkingColor final : public engine::Component {
public:
    float _blinking_speed = 1.0f;
    engine::Color _blinking_color = engine::Color::white();
    engine::Color _current_color = engine::Color::white();
    bool _is_blinking = false;
    float _effect_strength_normalized = 0.0f;
    float _s_sign = -1.0f;
    float _effect_strength_normalized_min = 0.0f;
    float _effect_strength_normalized_max = 1.0f;
    engine::MaterialRef _material;  // not read
    engine::SpriteRenderer* _sprite_renderer = nullptr;
    engine::Material _material_property_block;

    void on_scene_start() override;
    void on_frame_step() override;
    void set_blinking_state(bool is_on, engine::Color color);
    void fixed_step();

private:
    void tint_apply(float strength);
    FixedSteps _steps;
};
