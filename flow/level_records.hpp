#pragma once
// Value records of the level flow: the placement record shared with the picture options, and the
// timed events of a level's queue with the authored scenarios that fill it. LevelsManager takes
// them in by inheritance, so they are spelled LevelsManager::TimedEvent and so on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "presentation/basic_transform.hpp"

namespace engine {
class SceneObject;
}

struct LevelsManagerRecords {
    using BasicTransform = ::BasicTransform;

    enum class HandMode : int32_t { idle = 0, help = 1, obstacles = 2, hint = 3 };

    enum class DueType : int32_t { absolute = 0, relative = 1, solution = 2, initial = 3 };

    enum class DueFunctionKind : int32_t {
        hand_move = 0,
        hand_hide = 1,
        text_bubble = 2,
        release_control_and_unpause_all_items_and_hint_done_ui = 3,
        place_object = 4,
        hint = 5,
        ui_control = 6,
        items_control = 7,
        items_demonstration_init = 8,
        items_demonstration = 9,
        hand_demonstration = 10,
        animation = 11,
        play_sound = 12,
        particle_effect = 13,
        custom_effect = 14,
        // The count of the kinds above, not a kind: with values 0 to 14 it is 15. It has to stay
        // last and grow with each added kind.
        FUNCTIONS_AMOUNT = 15,
    };

    struct ArgumentsHandMotion {
        float motion_duration = 0.0f;
        bool hand_start_from_current_position = false;
        bool hide_hand_at_the_end = false;
    };
    struct ArgumentsText {
        std::string text;
        bool is_show = false;
    };
    struct ArgumentsUIControl {
        bool is_lock_user_control = false;
    };
    struct ArgumentsPlaceObject {
        bool is_show = false;
        bool is_change_alpha = false;
        float alpha_value = 0.0f;
    };
    struct ArgumentsItemsControl {
        bool is_lock_user_control = false;
        bool is_lock_changes = false;
    };
    struct ArgumentsItemDemonstration {
        bool is_indication_on = false;
        bool is_effect_on = false;
        bool is_effect_touching = false;
        std::vector<bool> item_type;
        bool is_disable = false;
    };
    struct ArgumentsAnimation {
        std::string variable_int_name;
        int variable_int_value = 0;
        std::string variable_trigger_name;
    };
    struct ArgumentsParticles {
        bool is_start = false;
    };
    // Declared with the other argument records; no operation uses these two.
    struct EventArguments {
        ArgumentsHandMotion hand_motion;
        ArgumentsText text;
    };
    struct ArgumentsCharacter {
        int animation_id = 0;
        bool is_show = false;
    };
    // Holds the argument groups side by side instead of in a union, so the record can be copied
    // freely but does not say which group applies. That is told by due_function_kind, next to it
    // in TimedTransform.
    struct DueFunctionArguments {
        ArgumentsHandMotion hand_motion;
        ArgumentsText message;
        ArgumentsUIControl ui_control;
        ArgumentsPlaceObject place_object;
        ArgumentsItemsControl items_control;
        ArgumentsItemDemonstration item_demonstration;
        ArgumentsAnimation animation;
        ArgumentsParticles particles;
        int id = 0;
    };

    struct TimedTransform {
        BasicTransform transform;
        float due_seconds = 0.0f;  // play-time seconds
        // Needed beside the kind, because the kind defaults to hand_move, a real function: alone
        // it could not say that no function is wanted.
        bool is_due_function = false;
        DueFunctionKind due_function_kind = DueFunctionKind::hand_move;
        DueType due_type = DueType::absolute;
        DueFunctionArguments due_arguments;
    };

    // Carries its step by value, so it does not depend on the scenario list staying in place.
    struct TimedEvent {
        engine::Handle<engine::SceneObject> body;  // reads empty once the level's effects are gone
        TimedTransform timed_transform;
        int body_id = 0;
    };

    struct MovableBody {
        BasicTransform transform;
        engine::Handle<engine::SceneObject> body;  // template, copied when the scenario is loaded
        std::string asset_path;
    };
    struct TimedBody {
        MovableBody movable_body;
        std::vector<TimedTransform> timed_transforms;
        int body_id = 0;
        std::vector<bool> item_type;
    };
    struct ScenarioType {
        std::string name;
        std::vector<TimedBody> timed_body;
    };
};
