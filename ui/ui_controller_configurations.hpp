#pragma once
// The settings window: music and sound effects on and off with their volumes, the next song and
// the song playing, the weekly reminder (a switch for the week, and per weekday a switch, an hour
// and a minute), the tile looks, the contact mail and the way back. Music, sound and the reminder
// switch go through the game flow, which calls back to show the new state; weekday edits go
// straight into the saved reminder week. The window keeps no copy of the settings.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "ui/button_sprites.hpp"

namespace engine {
class Button;
class Dropdown;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class UIRegistry;
class DropdownControl;

class UIControllerConfigurations : public engine::Component {
public:
    // One weekday row.
    struct UIConfigurationReminderVisual {
        engine::Toggle* _configuration_reminders_toggle_enabled = nullptr;
        engine::Dropdown* _configuration_reminders_dropdown_hours = nullptr;
        engine::Dropdown* _configuration_reminders_dropdown_minutes = nullptr;
    };
    struct UIConfigurationSliderVisual {
        engine::Slider* _slider = nullptr;
        engine::Image* _fill_area_image = nullptr;
        engine::Image* _handle_image = nullptr;
    };
    struct UIConfigurationVolumeSlider {
        UIConfigurationSliderVisual _slider_visual;
        engine::Color _fill_color_enabled;
        engine::Color _handle_color_enabled;
        engine::Color _fill_color_disabled;
        engine::Color _handle_color_disabled;
    };

    static constexpr int days_in_week = 7;          // Sunday first, as the saved week
    static constexpr int hour_options_amount = 24;  // from 6 o'clock round to 5
    static constexpr int minute_options_amount = 12;
    static constexpr int minutes_per_option = 5;
    static constexpr int first_hour_in_list = 6;

    UIRegistry* _components = nullptr;

    // Music.
    engine::Image* _configuration_music_image = nullptr;  // may be absent: the text is coloured instead
    engine::Button* _configuration_music_button = nullptr;
    ButtonSprites _button_sprites_configuration_music_on;
    ButtonSprites _button_sprites_configuration_music_off;
    UIConfigurationVolumeSlider _configuration_music_volume_slider;
    engine::Text* _settings_music_indication_text = nullptr;
    engine::Button* _configuration_music_skip_next_button = nullptr;

    // Sound effects.
    engine::Image* _configuration_sounds_image = nullptr;
    engine::Button* _configuration_sounds_button = nullptr;
    ButtonSprites _button_sprites_configuration_sound_on;
    ButtonSprites _button_sprites_configuration_sound_off;
    UIConfigurationVolumeSlider _configuration_sound_volume_slider;

    // Reminders.
    std::array<UIConfigurationReminderVisual, days_in_week> _configuration_reminders_for_week{};
    engine::Image* _configuration_reminders_image = nullptr;
    engine::Button* _configuration_reminders_button = nullptr;
    ButtonSprites _button_sprites_configuration_reminders_on;
    ButtonSprites _button_sprites_configuration_reminders_off;

    // The on/off buttons' texts, coloured when their button has no image.
    engine::Text* _configuration_sounds_text = nullptr;
    engine::Text* _configuration_music_text = nullptr;
    engine::Text* _configuration_reminders_text = nullptr;
    engine::Color _text_enabled{1, 1, 1, 1};
    engine::Color _text_disabled{1, 1, 1, 0.45f};

    // Whether a reminder changed while the window was open; the window manager clears it on opening.
    bool _is_reminders_changed = false;

    DropdownControl* _theme_dropdown_control = nullptr;
    DropdownControl* _faces_dropdown_control = nullptr;
    DropdownControl* _tile_materials_dropdown_control = nullptr;

    engine::Color configurations_reminders_color_day_enabled;
    engine::Color configurations_reminders_color_day_disabled;

    UIControllerConfigurations();

    // Start-up: the reminder rows from the saved week, the day listeners, the saved volumes.
    void init();

    // The state the flow has just applied.
    void configurations_music_update_is_on(bool is_music_on);
    void configurations_sound_update_is_on(bool is_sounds_on);
    void configurations_reminders_update_is_on(bool is_reminders_on);
    void configurations_music_indication_update(const std::string& song_indication);
    void configurations_tiles_materials_init(uint32_t material_index);
    void configurations_current_faces_init(uint32_t faces_index);

    // Handlers of the window's controls.
    void button_configurations_music_toggle();
    void slider_configurations_music_volume_changed(float volume);
    void button_configurations_music_skip_next();
    void button_configurations_sound_toggle();
    void slider_configurations_sound_volume_changed(float volume);
    void button_configurations_reminders_toggle();
    void button_configurations_contact_us();
    void button_configurations_back();
    void button_configurations_theme_select(int theme_index);
    void button_configurations_faces_select(int faces_index);
    void button_configurations_tiles_materials_select(int material_index);
    void dropdown_configurations_reminders_hour_changed(int day_index);
    void dropdown_configurations_reminders_minutes_changed(int day_index);

    // The drop-down lists' indexes: the hours run 6, 7, ..., 23, 0, ..., 5 and the minutes 0 to 55 in
    // steps of five. A stored value that is not a whole step or lies outside the day still gives an
    // index inside the list.
    static int from_dropdown_index_to_hour(int index);
    static int from_hour_to_dropdown_index(int hour);
    static int from_dropdown_index_to_minutes(int index);
    static int from_minutes_to_dropdown_index(int minutes);

private:
    void toggle_configurations_reminders_is_on_changed(int day_index);
    std::function<void(bool)> toggle_configurations_reminders_is_on_changed_listener_creator(int day_index);
    void configurations_reminders_connect_toggle_listeners(bool is_enable);
    void configuration_reminders_update_days(bool is_update_time);
    void configurations_reminders_color_day(int day_index, bool is_enable);
    // Hour or minute of a day edited: stored, recorded and the day switched on.
    void reminders_time_changed(int day_index, int hours, int minutes);
    void buttons_common_start();
    bool _is_toggle_listeners_connected = false;
};
