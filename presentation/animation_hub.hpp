#pragma once
// The level-won celebration: a win melody, a win voice and a praise message in large letters,
// animated character by character for five seconds; then the flow moves on to the next level. The
// rest of the hub is a set of small operations that scene animations and controls may bind to.
//
// Each celebration belongs to the level it celebrates. Leaving that level (the menu, a restart, the
// next-level button) cancels it: the message goes away and its end does not advance a second time.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/tween.hpp"
#include "save/game_mode.hpp"

namespace engine {
class SceneObject;
class Text;
class TextCharacterTweener;
}  // namespace engine
class PresentationRegistry;
class TextBubbleController;
class TextBubbleCustomController;
class LevelFlow;
class Shuffler;
class AudioEffects;

class AnimationHub : public engine::Component {
public:
    enum class AnimationType : int32_t {
        AnimationToIdle = -1,
        HelpItemRotating = 1,
        HelpItemGrowing = 2,
        HelpItemBreaking = 3,
        HelpItemShaking = 4,
        HelpItemCensored = 5,
        HelpItemShapeShifter = 6,
        HelpItemQuantumJumping = 7,
        HelpItemTimeLimited = 8,
        HelpBasicMove = 20,
        HelpObstacle = 21,
        LevelFailure = 40,
        LevelSuccessfulPackaging = 41,
        LevelClosingSuitcase = 42,
        LevelTravel = 43,
        EndGameEasy = 60,
        EndGamePuzzle = 61,
    };
    enum class CharacterAppearAnimationType : int32_t {
        AnimationToIdle = -1, FromBelow_01 = 0, FIRST = 0, LAST = 0, AMOUNT = 1,
    };
    enum class CharacterHideAnimationType : int32_t {
        AnimationToIdle = -1, Disappear_01 = 0, FIRST = 0, LAST = 0, AMOUNT = 1, CORRECTION_ADD = 2,
        CORRECTION_MULTIPLY = -1,
    };
    enum class SuitcaseClosingAnimationType : int32_t {
        AnimationToIdle = -1, ClosingWithRotation_01 = 0, ClosingWithRotation_02 = 1, ClosingWithMoveFromLeft_01 = 2,
        ClosingWithMoveFromRight_01 = 3, FIRST = 0, LAST = 3, AMOUNT = 4,
    };

    // One way of moving the message's characters: its random parameters are drawn once per message,
    // then each character gets its own motion.
    class AnimationData {
    public:
        virtual ~AnimationData() = default;
        virtual void _prepare_before(engine::TextCharacterTweener& tweener) = 0;
        virtual engine::Tween _animate_element(engine::TextCharacterTweener& tweener, int character_index,
                                               float tween_duration, engine::Vector3 target_local_position) = 0;
    };
    class AnimationJump : public AnimationData {
    public:
        static inline int _jumps_amount = 1;
        static inline float _jump_power = 1.0f;
        engine::Ease _jump_ease = engine::Ease::in_out_quad;
        void _prepare_before(engine::TextCharacterTweener& tweener) override;
        engine::Tween _animate_element(engine::TextCharacterTweener& tweener, int character_index, float tween_duration,
                                       engine::Vector3 target_local_position) override;
    };
    class AnimationShake : public AnimationData {
    public:
        static inline int _vibrato = 10;
        static inline float _strength = 30.0f;
        static inline engine::Ease _ease = engine::Ease::in_out_quad;  // drawn, never applied
        static inline float _randomness = 30.0f;
        static inline bool _fade_out = true;
        void _prepare_before(engine::TextCharacterTweener& tweener) override;
        engine::Tween _animate_element(engine::TextCharacterTweener& tweener, int character_index, float tween_duration,
                                       engine::Vector3 target_local_position) override;
    };
    class AnimationRotate : public AnimationData {
    public:
        static inline bool _fade_out = true;
        static inline engine::Vector3 _rotation{};
        void _prepare_before(engine::TextCharacterTweener& tweener) override;
        engine::Tween _animate_element(engine::TextCharacterTweener& tweener, int character_index, float tween_duration,
                                       engine::Vector3 target_local_position) override;
    };

    static constexpr int win_messages_amount = 28;
    static constexpr float celebration_duration_in_seconds = 5.0f;

    PresentationRegistry* _components = nullptr;
    engine::Component* _animator = nullptr;
    std::function<void(int)> _callback_animation_done;
    std::function<void(int)> _callback_animation_skip;
    bool _is_indication_on = false;
    bool _is_effect_on = false;
    bool _is_effect_touching = false;
    TextBubbleController* _text_bubble_controller = nullptr;
    LevelFlow* _level_manager = nullptr;
    Shuffler* _shuffler = nullptr;
    engine::SceneObject* _suitcase_lid_holder = nullptr;
    AudioEffects* _audio_effects = nullptr;
    TextBubbleCustomController* _text_bubble_custom_controller = nullptr;
    engine::SceneObject* _big_message = nullptr;
    engine::Text* _big_message_text = nullptr;
    std::function<void()> _callback_level_end_start_next;
    const std::array<std::string, win_messages_amount> _win_messages;
    static const std::array<engine::Ease, 11> _eases_in_out_list;
    std::vector<std::unique_ptr<AnimationData>> animation_data_list;

    AnimationHub();

    void on_scene_start() override;

    // The celebration.
    void animation_board_completed();
    std::string get_random_win_message();
    // Shows this praise in the big message, its font shrunk from the authored size until every
    // line fits the message's box.
    void big_message_set_text(const std::string& message);
    static engine::Ease random_in_out_ease();
    // Whether a celebration is playing now.
    bool is_celebrating() const { return _celebration.has_value(); }

    void set_callback_level_end_start_next(std::function<void()> callback);
    void level_end_start_next();
    void shuffle_win_animation();
    void audio_effect_game_win();
    void audio_effect_win_character_play();
    void animation_play(AnimationType) {}
    // Cancels a running celebration: the message is hidden and the flow is not called.
    void animation_reset();
    void animation_skip_current();
    void character_animation_play_random();
    void character_animation_hide_random();
    void suitcase_closing_animation_play_random();
    void suitcase_closing_hide();
    void set_callback_animation_done(std::function<void(int)> callback);
    void set_callback_animation_skip(std::function<void(int)> callback);
    void text_bubble_update(const std::string& text);
    void text_bubble_custom_update(const std::string& text);
    void play_win_animation();
    void animation_done() {}
    void level_manager_hint();
    void animation_item_init_and_demo() {}
    void animation_item_init() {}
    void animation_item_demonstration() {}
    void animation_item_init_start() {}
    void animation_item_init_obstacle() {}

    // A jump chosen by number: 0 random, 1 and 2 fixed; any other number makes no tween.
    std::optional<engine::Tween> character_jump_by_number(engine::TextCharacterTweener& tweener, int tween_number,
                                                          int character_index, float tween_duration,
                                                          engine::Vector3 target_local_position);

private:
    // The level a running celebration belongs to.
    struct Celebration {
        GameMode game_mode = GameMode::OmbrevaneOne;
        int level_id = -1;
        uint64_t serial = 0;
    };
    void celebration_end(uint64_t serial);
    bool is_celebrated_level_still_loaded(const Celebration& celebration) const;
    void celebration_stop_tweens();

    // The big message's authored font size, the largest a praise is shown at.
    float _big_message_font_size = 0.0f;
    std::optional<Celebration> _celebration;
    uint64_t _celebration_serial = 0;
};
