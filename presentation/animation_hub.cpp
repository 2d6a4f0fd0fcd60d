/*
 * Plays the celebration shown when a level is completed and then asks the game to move on.
 * animation_board_completed picks a praise, its colours and one of three character animations,
 * starts tweens for each character, and lets the last character's colour tween call
 * celebration_end. A serial number and the recorded game mode and level tie that callback to its
 * own celebration, so one that was replaced or reset, or whose level was left, does not advance
 * the game. Many of the other methods just hand calls on to the audio, shuffler, text bubble and
 * level objects.
 */
#include "presentation/animation_hub.hpp"

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_text_fit.hpp"
#include "engine/ui_text_tweener.hpp"
#include "presentation/level_flow.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/shuffler.hpp"
#include "presentation/text_bubble_controller.hpp"

namespace {
// Where the characters travel to, in world units from their place (z points away from the viewer).
constexpr engine::Vector3 celebration_target{0.0f, 0.0f, -5.0f};
// The message lives on the interface canvas: one world unit of its motion is this many reference
// pixels there (about a tile's half width), so the jumps read on a phone as they would in the world.
constexpr float message_pixels_per_world_unit = 60.0f;

// Scales all three axes alike: the celebration target (0, 0, -5) becomes (0, 0, -300) on the
// canvas.
engine::Vector3 world_to_message(engine::Vector3 v) {
    return {v.x * message_pixels_per_world_unit, v.y * message_pixels_per_world_unit, v.z * message_pixels_per_world_unit};
}
}  // namespace

const std::array<engine::Ease, 11> AnimationHub::_eases_in_out_list = {
    engine::Ease::in_out_back,  engine::Ease::in_out_bounce, engine::Ease::in_out_circ, engine::Ease::in_out_cubic,
    engine::Ease::in_out_elastic, engine::Ease::in_out_expo, engine::Ease::in_out_flash, engine::Ease::in_out_quad,
    engine::Ease::in_out_quart, engine::Ease::in_out_quint, engine::Ease::in_out_sine,
};

AnimationHub::AnimationHub()
    : _win_messages{"Board Completed", "Very Nice",   "Amazing",       "Good Work",   "Success",     "Boom",
                    "Win",             "Fame",        "Victory",       "Triumph",     "Home Run",    "Douze Points",
                    "Omega",           "Very Good",   "Phenomenal",    "Extraordinary", "Exceptional", "Special",
                    "Unprecedented",   "Unique",      "Fantastic",     "Incredible",  "Extravagant", "Fancy",
                    "Elegant",         "Special",     "Deluxe",        "Great"} {
    // The order of these entries is free, since one is drawn at random, but their number is tied
    // to the range(0, 3) draw in animation_board_completed: a fourth animation needs that bound
    // raised.
    animation_data_list.push_back(std::make_unique<AnimationJump>());
    animation_data_list.push_back(std::make_unique<AnimationShake>());
    animation_data_list.push_back(std::make_unique<AnimationRotate>());
}

// The upper bound of an integer range is exclusive, so 11 eases give indexes 0 to 10 and the draw
// stays inside the array.
engine::Ease AnimationHub::random_in_out_ease() {
    return _eases_in_out_list[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(_eases_in_out_list.size())))];
}

// Draws once per message and keeps the values in members, so every character jumps in the same
// style. It has to run before _animate_element, which only reads them. The jump count is 1 to 3.
void AnimationHub::AnimationJump::_prepare_before(engine::TextCharacterTweener&) {
    _jumps_amount = engine::random::range(1, 4);
    _jump_power = engine::random::range(1.0f, 5.0f);
    _jump_ease = random_in_out_ease();
}

engine::Tween AnimationHub::AnimationJump::_animate_element(engine::TextCharacterTweener& tweener, int character_index,
                                                            float tween_duration, engine::Vector3 target_local_position) {
    // Target and power are both converted to canvas pixels; a power of 2 becomes 120. Scaling only
    // one of them would distort the jump.
    engine::Tween jump = tweener.jump_character_offset(static_cast<size_t>(character_index),
                                                       world_to_message(target_local_position),
                                                       _jump_power * message_pixels_per_world_unit, _jumps_amount,
                                                       tween_duration);
    jump.set_ease(_jump_ease);
    return jump;
}

// One set of values serves the whole message, as with the jump. The vibrato is a whole number from
// 10 to 39, because the upper bound is exclusive.
void AnimationHub::AnimationShake::_prepare_before(engine::TextCharacterTweener&) {
    _vibrato = engine::random::range(10, 40);
    _strength = engine::random::range(30.0f, 90.0f);
    _ease = random_in_out_ease();
    _randomness = engine::random::range(30.0f, 90.0f);
}

engine::Tween AnimationHub::AnimationShake::_animate_element(engine::TextCharacterTweener& tweener, int character_index,
                                                             float tween_duration, engine::Vector3) {
    // The sequence is created with the tweener as its target, which is the object
    // celebration_stop_tweens kills by. The same strength is used on all three axes, and the
    // target position is not needed, since a shake only turns the character.
    engine::Sequence sequence = engine::tween::sequence(tweener.scene(), &tweener);
    sequence.append(tweener.shake_character_rotation(static_cast<size_t>(character_index), tween_duration,
                                                     {_strength, _strength, _strength}, _vibrato, _randomness,
                                                     _fade_out));
    return sequence;
}

void AnimationHub::AnimationRotate::_prepare_before(engine::TextCharacterTweener&) {
    // Each axis gets 0 to 3 whole turns, so a character ends facing the way it would with no
    // rotation. Draws of 2, 0 and 3 give (720, 0, 1080) degrees.
    const int a = engine::random::range(0, 4);
    const int b = engine::random::range(0, 4);
    const int c = engine::random::range(0, 4);
    _rotation = {360.0f * static_cast<float>(a), 360.0f * static_cast<float>(b), 360.0f * static_cast<float>(c)};
}

engine::Tween AnimationHub::AnimationRotate::_animate_element(engine::TextCharacterTweener& tweener, int character_index,
                                                              float tween_duration, engine::Vector3) {
    engine::Sequence sequence = engine::tween::sequence(tweener.scene(), &tweener);
    // This mode lets the angle run past 360 degrees. A mode that takes the shortest way would see
    // whole turns as no movement at all.
    sequence.append(tweener.rotate_character(static_cast<size_t>(character_index), _rotation, tween_duration,
                                             engine::RotateMode::fast_beyond_360));
    return sequence;
}

void AnimationHub::on_scene_start() {
    // The message's text: on the message object or one of its children (the message may be a band).
    if (_big_message) _big_message_text = _big_message->get_component_in_children<engine::Text>(true);
    if (!_big_message_text) engine::log::error("AnimationHub, the big message has no text to show the praise in.");
    // The authored size is kept once, as the starting point for each later fit; the text's current
    // size may already have been reduced for a longer praise.
    if (_big_message_text) _big_message_font_size = _big_message_text->style().size;
}

// Fits each message between the authored size and 40 % of it, so an authored size of 100 may
// shrink to 40 at the least. Starting from the stored size lets a short praise return to full size
// after a long one.
void AnimationHub::big_message_set_text(const std::string& message) {
    if (!_big_message_text) return;
    _big_message_text->set_text(message);
    // The longer praises with their "!!!" are wider than the screen at the authored size.
    engine::fit_text_size(*_big_message_text, _big_message_font_size, _big_message_font_size * 0.4f);
}

std::string AnimationHub::get_random_win_message() {
    std::string message = _win_messages[static_cast<size_t>(engine::random::range(0, win_messages_amount))];
    // Gives one to three marks. The shortest result is "Win!", with four characters, and the start
    // offsets in animation_board_completed divide by the length minus one, so a one-character
    // message must never come from here.
    const int exclamations = engine::random::range(1, 4);
    message.append(static_cast<size_t>(exclamations), '!');
    return message;
}

void AnimationHub::animation_board_completed() {
    // A new celebration replaces one still running; only the newest may advance.
    celebration_stop_tweens();
    Celebration celebration;
    // The serial grows with each celebration and is captured by value in the completion callbacks.
    // If celebration 2 replaces 1, a late callback still carries 1 and celebration_end ignores it.
    celebration.serial = ++_celebration_serial;
    if (_level_manager) {
        // Records what is being celebrated now, so that celebration_end can tell whether the
        // player has moved elsewhere in the meantime.
        celebration.game_mode = _level_manager->game_mode_get_current();
        celebration.level_id = _level_manager->level_get_current();
    }
    _celebration = celebration;
    const uint64_t serial = celebration.serial;

    // The audio object must be set before a celebration starts; it is used here without a check,
    // unlike the level manager and the message.
    _audio_effects->audio_effect_play_game_win_melody();
    _audio_effects->audio_effect_play_character_win();

    const std::string message = get_random_win_message();
    // Every praise text is plain ASCII, so its bytes are its characters.
    const int length = static_cast<int>(message.size());
    const float h1 = engine::random::value();
    const float s1 = engine::random::range(0.7f, 1.0f);
    // The text is set before the refresh and the tweens below, which address characters by their
    // index in this message.
    big_message_set_text(message);
    if (_big_message_text) _big_message_text->set_color(engine::Color::hsv_to_rgb(h1, s1, 1.0f));
    if (_big_message) _big_message->set_active(true);

    engine::TextCharacterTweener* tweener = _big_message_text ? _big_message_text->character_tweener() : nullptr;
    if (!tweener) {
        // Nothing to animate: keep the celebration's length so the game still moves on.
        engine::tween::custom(*this, scene(), celebration_duration_in_seconds, [](float) {})
            .on_complete([this, serial] { celebration_end(serial); });
        // The timer above is now the only thing that ends this celebration. Going on would use the
        // missing tweener.
        return;
    }
    tweener->refresh();

    const float h2 = engine::random::value();
    const float s2 = engine::random::range(0.7f, 1.0f);
    const engine::Color c2 = engine::Color::hsv_to_rgb(h2, s2, 1.0f);
    // The draw gives 0, 1 or 2, one index for each animation added in the constructor.
    AnimationData& animation = *animation_data_list[static_cast<size_t>(engine::random::range(0, 3))];
    // Must come before the loop: it draws the style that all characters then share.
    animation._prepare_before(*tweener);

    for (int i = 0; i < length; ++i) {
        // Only the motion is shifted in time, which makes a wave through the text. With five
        // characters the offsets are 1, 0.75, 0.5, 0.25 and 0 s.
        engine::Tween motion = animation._animate_element(*tweener, i, celebration_duration_in_seconds, celebration_target);
        engine::Tween color = tweener->color_character(static_cast<size_t>(i), c2, celebration_duration_in_seconds);
        // The first character starts 1 s into its motion, the last from its beginning (a message has
        // at least four characters, so the divisor is never 0).
        motion.go_to(static_cast<float>(length - 1 - i) / static_cast<float>(length - 1));
        // Colour tweens are not shifted, so this one runs for the full celebration time. Hooking
        // just one character makes the end fire once instead of once per letter.
        if (i == length - 1) color.on_complete([this, serial] { celebration_end(serial); });
    }
}

void AnimationHub::celebration_end(uint64_t serial) {
    // Drops callbacks that arrive after a reset, when no celebration is recorded, or after a newer
    // celebration has taken over.
    if (!_celebration || _celebration->serial != serial) return;
    // Copied before the reset because the level check and the warning below still need the
    // recorded mode and level.
    const Celebration celebration = *_celebration;
    // Cleared before the callback at the end, which may start a new celebration; clearing
    // afterwards would wipe out that new record.
    _celebration.reset();
    if (_big_message) _big_message->set_active(false);
    // The message is already hidden at this point, so leaving the level cancels only the step to
    // the next one.
    if (!is_celebrated_level_still_loaded(celebration)) {
        engine::log::warning(engine::format_text(
            "AnimationHub, celebration of level {0} ended after the level was left: not advancing.", celebration.level_id));
        return;
    }
    level_end_start_next();
}

bool AnimationHub::is_celebrated_level_still_loaded(const Celebration& celebration) const {
    // Without a level manager nothing was recorded to compare, so the celebration counts as
    // current and the game moves on.
    if (!_level_manager) return true;
    // The loaded check alone is not enough: another level may be loaded, or the same one may be in
    // play again and not completed. Mode and level number are compared together, since either can
    // change while the other stays the same.
    return _level_manager->is_there_level_loaded() && _level_manager->is_level_completed() &&
           _level_manager->game_mode_get_current() == celebration.game_mode &&
           _level_manager->level_get_current() == celebration.level_id;
}

// Tweens hang on two targets: the plain timer on this object and the character tweens on the
// tweener. Both must be killed, or a replaced animation would keep moving the new message's
// characters.
void AnimationHub::celebration_stop_tweens() {
    engine::tween::kill(*this);
    if (_big_message_text)
        if (engine::TextCharacterTweener* tweener = _big_message_text->character_tweener()) {
            engine::tween::kill(*tweener);
            tweener->refresh();
        }
}

void AnimationHub::animation_reset() {
    // With no celebration running this does nothing, so it can be called at any time and leaves
    // the message object as it is.
    if (!_celebration) return;
    // Cleared before the tweens are stopped, so an end callback that still arrives finds no record
    // and cannot advance the game.
    _celebration.reset();
    celebration_stop_tweens();
    if (_big_message) _big_message->set_active(false);
}

// Holds a single callback: a later call replaces the earlier one, and an empty function means that
// nothing follows a celebration.
void AnimationHub::set_callback_level_end_start_next(std::function<void()> callback) {
    _callback_level_end_start_next = std::move(callback);
}

void AnimationHub::level_end_start_next() {
    // Calling an empty std::function throws, so a hub without a callback just stops here.
    if (_callback_level_end_start_next) _callback_level_end_start_next();
}

// The forwarding calls here use their target objects directly, so the shuffler and the audio
// object must be set first.
void AnimationHub::shuffle_win_animation() { _shuffler->shuffle_win_animation(); }
void AnimationHub::audio_effect_game_win() { _audio_effects->audio_effect_play_game_win_melody(); }
void AnimationHub::audio_effect_win_character_play() { _audio_effects->audio_effect_play_character_win(); }
void AnimationHub::animation_skip_current() { _audio_effects->play_ui_click(); }

void AnimationHub::character_animation_play_random() {
    engine::random::range(static_cast<int32_t>(CharacterAppearAnimationType::FIRST),
                          static_cast<int32_t>(CharacterAppearAnimationType::AMOUNT));
}
void AnimationHub::character_animation_hide_random() {
    engine::random::range(static_cast<int32_t>(CharacterHideAnimationType::FIRST),
                          static_cast<int32_t>(CharacterHideAnimationType::AMOUNT));
}
void AnimationHub::suitcase_closing_animation_play_random() {
    engine::random::range(static_cast<int32_t>(SuitcaseClosingAnimationType::FIRST),
                          static_cast<int32_t>(SuitcaseClosingAnimationType::AMOUNT));
}
void AnimationHub::suitcase_closing_hide() {
    if (_suitcase_lid_holder) _suitcase_lid_holder->set_active(false);
}

void AnimationHub::set_callback_animation_done(std::function<void(int)> callback) {
    _callback_animation_done = std::move(callback);
}
void AnimationHub::set_callback_animation_skip(std::function<void(int)> callback) {
    _callback_animation_skip = std::move(callback);
}

void AnimationHub::text_bubble_update(const std::string& text) { _text_bubble_controller->text_update(text); }
void AnimationHub::text_bubble_custom_update(const std::string& text) {
    _text_bubble_custom_controller->text_update(text);
}
void AnimationHub::play_win_animation() { text_bubble_custom_update("Great"); }

void AnimationHub::level_manager_hint() {
    // The preparation call comes before the hint itself, and both get the same flag.
    _level_manager->before_hint(false);
    _level_manager->hint(false);
}

std::optional<engine::Tween> AnimationHub::character_jump_by_number(engine::TextCharacterTweener& tweener,
                                                                    int tween_number, int character_index,
                                                                    float tween_duration,
                                                                    engine::Vector3 target_local_position) {
    // The extra -5 in z brings the landing point nearer to the viewer than the caller's target, by
    // 300 pixels once converted.
    const engine::Vector3 target{target_local_position.x, target_local_position.y, target_local_position.z - 5.0f};
    float power = 2.0f;
    int jumps = 2;
    engine::Ease ease = engine::Ease::linear;
    // Number 0 draws its own style on each call: power 1 to 5, one or two jumps, and a random
    // ease. Numbers 1 and 2 keep the fixed defaults above: power 2, two jumps, linear.
    if (tween_number == 0) {
        power = engine::random::range(1.0f, 5.0f);
        jumps = engine::random::range(1, 3);
        ease = random_in_out_ease();
    } else if (tween_number != 1 && tween_number != 2) {
        // Unknown numbers return before a tween is created, so the caller gets an empty result and
        // the character does not move.
        return std::nullopt;
    }
    engine::Tween jump = tweener.jump_character_offset(static_cast<size_t>(character_index), world_to_message(target),
                                                       power * message_pixels_per_world_unit, jumps, tween_duration);
    jump.set_ease(ease);
    return jump;
}
