#pragma once
// The windows by number. The number is also the "window_id" of the window-opened analytics event,
// so the values are fixed (7 is not a window).
#include <cstdint>
#include <string>

enum class UIWindowName : int32_t {
    none = 0,
    main = 1,
    game = 2,
    configurations = 3,
    level_end_success = 4,
    level_end_failure = 5,
    levels = 6,
    achievements = 8,
    main_background = 9,
    before_ads = 10,
};

// "main", "before_ads"...; a value outside the list reads as its number.
inline std::string ui_window_name_text(UIWindowName window) {
    switch (window) {
        case UIWindowName::none: return "none";
        case UIWindowName::main: return "main";
        case UIWindowName::game: return "game";
        case UIWindowName::configurations: return "configurations";
        case UIWindowName::level_end_success: return "level_end_success";
        case UIWindowName::level_end_failure: return "level_end_failure";
        case UIWindowName::levels: return "levels";
        case UIWindowName::achievements: return "achievements";
        case UIWindowName::main_background: return "main_background";
        case UIWindowName::before_ads: return "before_ads";
    }
    return std::to_string(static_cast<int32_t>(window));
}
