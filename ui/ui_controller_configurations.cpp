/*
 * Connects the settings controls to the saved state and to the game. Pressing or dragging a music,
 * sound or main reminders control sends an analytics event and a request to the game flow, and the
 * update_is_on methods draw whatever state they are given. The reminder days work differently:
 * their handlers edit the shared saved week in place and record it themselves. Call init once the
 * controls are bound, since it fills in the saved values and then attaches the listeners.
 */
#include "ui/ui_controller_configurations.hpp"

#include <algorithm>

#include "engine/messenger.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/music_controller.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/saved_data_messages.hpp"
#include "services/analytics_manager.hpp"
#include "ui/contact_us.hpp"
#include "ui/dropdown_control.hpp"
#include "ui/gameplay_requests.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_registry.hpp"

namespace {

using NotificationWeek = PersistentDataController::NotificationWeek;
using NotificationTime = PersistentDataController::NotificationTime;

using Event = AnalyticsManager::EventConfiguration;

// Analytics is optional: without a manager the event is dropped and the handler carries on.
void send_configuration_event(UIRegistry& components, Event code, int32_t arg) {
    if (components._analytics_manager) components._analytics_manager->event_configuration(code, arg);
}
// Read before the change the event reports.
int32_t last_playing_external_song(UIRegistry& components) {
    // -1 is reported when there is no music controller.
    return components._music_controller ? components._music_controller->get_last_playing_external() : -1;
}

// The fraction is dropped, not rounded: 0.756 gives 75.
int32_t volume_percent(float volume) { return static_cast<int32_t>(volume * 100.0f); }

// The day's entry in the saved week; a day the week lacks (a short or nil entry) is made when it
// is to be written, and counts as off until then.
std::shared_ptr<NotificationTime> day_of(NotificationWeek& week, int day_index, bool make) {
    // A reference, so a list or entry made below becomes part of the week passed in.
    auto& days = week._notification_time_for_week;
    const auto d = static_cast<size_t>(day_index);
    if (days && d < days->size() && (*days)[d]) return (*days)[d];
    if (!make) return nullptr;
    if (!days) days.emplace();
    // Days before this one may be left nil. Writing day 3 into an empty list gives four entries,
    // the first three nil, and those still read as off.
    if (days->size() <= d) days->resize(d + 1);
    (*days)[d] = std::make_shared<NotificationTime>();
    // The caller shares this entry with the week, so a change made through the pointer changes the
    // week too.
    return (*days)[d];
}

void set_normal_color(engine::Selectable* control, engine::Color color) {
    if (!control) return;
    // The whole block is read, changed in one place and set back, which keeps the control's
    // colours for its other states.
    engine::ColorBlock block = control->colors();
    block.normal_color = color;
    control->set_colors(block);
}

// On: the image gets the set's normal sprite and the button its other four; with no image the
// button's text takes the colour instead.
void on_off_looks(engine::Image* image, engine::Button* button, engine::Text* text, const ButtonSprites& sprites,
                  engine::Color text_color) {
    if (image) {
        image->set_sprite(sprites.normal);
        if (button) button_sprites_apply(*button, sprites);
    } else if (text) {
        text->set_color(text_color);
    }
}

// Only the tint changes. The slider's value is left alone, so the chosen volume stays visible
// while the sound or music is off.
void volume_slider_looks(const UIControllerConfigurations::UIConfigurationVolumeSlider& slider, bool is_on) {
    if (engine::Image* fill = slider._slider_visual._fill_area_image)
        fill->set_color(is_on ? slider._fill_color_enabled : slider._fill_color_disabled);
    if (engine::Image* handle = slider._slider_visual._handle_image)
        handle->set_color(is_on ? slider._handle_color_enabled : slider._handle_color_disabled);
}

}  // namespace

UIControllerConfigurations::UIControllerConfigurations()
    : configurations_reminders_color_day_enabled{0.333f, 0.521f, 0.294f, 0.6f},
      configurations_reminders_color_day_disabled{0.274f, 0.411f, 0.247f, 0.792f} {}

// The step shared by most button handlers here, passed on to the window manager. It does nothing
// while that is not bound.
void UIControllerConfigurations::buttons_common_start() {
    if (_components && _components->_ui_controller) _components->_ui_controller->buttons_common_start();
}

void UIControllerConfigurations::init() {
    PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr;
    const auto week = saved ? saved->get_notifications() : nullptr;
    // Missing saved data or a missing week counts as reminders off. This call also fills the day
    // rows.
    configurations_reminders_update_is_on(week && week->_is_enabled);
    // Listeners are added without removing earlier ones, so init is meant to run once.
    configurations_reminders_connect_toggle_listeners(true);
    // Values first, listeners after: start-up sends nothing and changes nothing.
    if (engine::Slider* music = _configuration_music_volume_slider._slider_visual._slider) {
        if (saved) music->set_value(saved->get_music_volume());
        music->on_value_changed().add_listener([this](float v) { slider_configurations_music_volume_changed(v); });
    }
    if (engine::Slider* sound = _configuration_sound_volume_slider._slider_visual._slider) {
        if (saved) sound->set_value(saved->get_audio_effects_volume());
        sound->on_value_changed().add_listener([this](float v) { slider_configurations_sound_volume_changed(v); });
    }
}

// ---- State shown

void UIControllerConfigurations::configurations_music_update_is_on(bool is_music_on) {
    on_off_looks(_configuration_music_image, _configuration_music_button, _configuration_music_text,
                 is_music_on ? _button_sprites_configuration_music_on : _button_sprites_configuration_music_off,
                 is_music_on ? _text_enabled : _text_disabled);
    volume_slider_looks(_configuration_music_volume_slider, is_music_on);
    if (engine::Button* skip = _configuration_music_skip_next_button) {
        engine::ColorBlock block = skip->colors();
        // When off, the normal colour borrows the block's own disabled colour, so the button looks
        // disabled although only its colour has changed. disabled_color itself is never
        // overwritten, so switching back and forth loses nothing.
        block.normal_color = is_music_on ? engine::Color{1, 1, 1, 0.792f} : block.disabled_color;
        skip->set_colors(block);
    }
}

void UIControllerConfigurations::configurations_sound_update_is_on(bool is_sounds_on) {
    on_off_looks(_configuration_sounds_image, _configuration_sounds_button, _configuration_sounds_text,
                 is_sounds_on ? _button_sprites_configuration_sound_on : _button_sprites_configuration_sound_off,
                 is_sounds_on ? _text_enabled : _text_disabled);
    // Unlike the music counterpart, this method does more than redraw: it also mutes or unmutes
    // the background noise, so pass it the real state.
    if (_components && _components->_audio_effects) _components->_audio_effects->background_noise_mute(!is_sounds_on);
    volume_slider_looks(_configuration_sound_volume_slider, is_sounds_on);
}

void UIControllerConfigurations::configurations_reminders_update_is_on(bool is_reminders_on) {
    on_off_looks(_configuration_reminders_image, _configuration_reminders_button, _configuration_reminders_text,
                 is_reminders_on ? _button_sprites_configuration_reminders_on
                                 : _button_sprites_configuration_reminders_off,
                 is_reminders_on ? _text_enabled : _text_disabled);
    // The rows are redrawn too, because a day's colour depends on the main switch as well as on
    // its own. Passing true also rewrites the hours and minutes.
    configuration_reminders_update_days(true);
}

void UIControllerConfigurations::configurations_music_indication_update(const std::string& song_indication) {
    if (_settings_music_indication_text) _settings_music_indication_text->set_text(song_indication);
}

void UIControllerConfigurations::configurations_tiles_materials_init(uint32_t material_index) {
    // The dropdown and the tile looks get the same index, so the list shows the material in use
    // from the start. Either may be absent.
    if (_tile_materials_dropdown_control) _tile_materials_dropdown_control->init(static_cast<int>(material_index));
    if (_components && _components->_tiles_appearance) _components->_tiles_appearance->tiles_materials_init(material_index);
}

void UIControllerConfigurations::configurations_current_faces_init(uint32_t faces_index) {
    if (_faces_dropdown_control) _faces_dropdown_control->init(static_cast<int>(faces_index));
    if (_components && _components->_tiles_appearance) _components->_tiles_appearance->tiles_identifiers_appearance_init(faces_index);
}

// ---- Handlers

void UIControllerConfigurations::button_configurations_music_toggle() {
    buttons_common_start();
    send_configuration_event(*_components, Event::MusicToggle, last_playing_external_song(*_components));
    _components->gameplay_requests()->from_ui_callback_configuration_music_toggle();
}

// Runs for every value the slider reports, so one drag can send many events and volume updates. It
// skips the shared button step.
void UIControllerConfigurations::slider_configurations_music_volume_changed(float volume) {
    send_configuration_event(*_components, Event::MusicVolumeChanged, volume_percent(volume));
    _components->gameplay_requests()->from_ui_callback_configuration_music_volume_update(volume);
}

void UIControllerConfigurations::button_configurations_music_skip_next() {
    buttons_common_start();
    send_configuration_event(*_components, Event::MusicPlayNext, last_playing_external_song(*_components));
    _components->gameplay_requests()->from_ui_callback_configuration_music_skip_next();
}

void UIControllerConfigurations::button_configurations_sound_toggle() {
    buttons_common_start();
    send_configuration_event(*_components, Event::EffectsToggle, 0);
    _components->gameplay_requests()->from_ui_callback_configuration_sounds_toggle();
}

void UIControllerConfigurations::slider_configurations_sound_volume_changed(float volume) {
    send_configuration_event(*_components, Event::EffectsVolumeChanged, volume_percent(volume));
    _components->gameplay_requests()->from_ui_callback_configuration_sound_volume_update(volume);
}

// Also called by toggle_configurations_reminders_is_on_changed, so it can run without a press of
// this button.
void UIControllerConfigurations::button_configurations_reminders_toggle() {
    buttons_common_start();
    send_configuration_event(*_components, Event::RemindersChanged, 0);
    _components->gameplay_requests()->from_ui_callback_configuration_reminders_toggle();
    _is_reminders_changed = true;
}

void UIControllerConfigurations::button_configurations_contact_us() {
    buttons_common_start();
    if (_components->_contact_us) _components->_contact_us->launch_mail();
}

void UIControllerConfigurations::button_configurations_back() {
    buttons_common_start();
    // The save is asked for before the transition starts, while the settings window is still the
    // current one.
    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty{});
    UIController& ui = *_components->_ui_controller;
    ui.windows_transition(UIController::UIWindowName::configurations, ui._back_window);
}

void UIControllerConfigurations::button_configurations_theme_select(int) { buttons_common_start(); }

// The tile looks play the click themselves.
void UIControllerConfigurations::button_configurations_faces_select(int faces_index) {
    if (_components->_tiles_appearance) _components->_tiles_appearance->from_ui_tiles_identifiers_appearance_change(faces_index);
}

void UIControllerConfigurations::button_configurations_tiles_materials_select(int material_index) {
    buttons_common_start();
    if (_components->_tiles_appearance) _components->_tiles_appearance->tiles_materials_change(material_index);
}

void UIControllerConfigurations::dropdown_configurations_reminders_hour_changed(int day_index) {
    const auto* hours = _configuration_reminders_for_week[static_cast<size_t>(day_index)]._configuration_reminders_dropdown_hours;
    // -1 tells reminders_time_changed to leave the minutes as they are; the minutes handler does
    // the same for the hour.
    if (hours) reminders_time_changed(day_index, from_dropdown_index_to_hour(hours->value()), -1);
}

void UIControllerConfigurations::dropdown_configurations_reminders_minutes_changed(int day_index) {
    const auto* minutes =
        _configuration_reminders_for_week[static_cast<size_t>(day_index)]._configuration_reminders_dropdown_minutes;
    if (minutes) reminders_time_changed(day_index, -1, from_dropdown_index_to_minutes(minutes->value()));
}

// ---- Reminder rows

int UIControllerConfigurations::from_dropdown_index_to_hour(int index) {
    // The list starts at first_hour_in_list and wraps past midnight. With 24 options and a first
    // hour of 8, index 0 would give 8 and index 20 would give (20 + 24 + 8) % 24 = 4. Adding the
    // amount keeps an index of -1 from giving a negative hour.
    return ((index % hour_options_amount) + hour_options_amount + first_hour_in_list) % hour_options_amount;
}

// A non-negative remainder: a saved hour of 24 or -1 still names a place in the list.
int UIControllerConfigurations::from_hour_to_dropdown_index(int hour) {
    // The % operator keeps the sign of its left side, so -1 % 24 is -1; adding 24 and reducing
    // again gives 23.
    const int in_day = ((hour % hour_options_amount) + hour_options_amount) % hour_options_amount;
    // The inverse of from_dropdown_index_to_hour. In a 24-hour list starting at 8, hour 4 gives (4
    // + 24 - 8) % 24 = 20; without the added amount, 4 - 8 would be negative.
    return (in_day + hour_options_amount - first_hour_in_list) % hour_options_amount;
}

// With five-minute steps, index 3 gives 15.
int UIControllerConfigurations::from_dropdown_index_to_minutes(int index) { return minutes_per_option * index; }

// Clamped: a negative minute shows the first step, one past 55 the last.
int UIControllerConfigurations::from_minutes_to_dropdown_index(int minutes) {
    // Integer division picks the step at or below the minute: with five-minute steps, 17 gives
    // index 3, shown as 15. A minute of 60 gives 12, which is clamped to 11, shown as 55.
    return std::clamp(minutes / minutes_per_option, 0, minute_options_amount - 1);
}

std::function<void(bool)> UIControllerConfigurations::toggle_configurations_reminders_is_on_changed_listener_creator(
    int day_index) {
    // The day is captured by value, so each row's listener keeps its own. The bool is ignored
    // because the handler reads the toggle itself. The listener holds this, so it must not be
    // called after the controller is gone.
    return [this, day_index](bool) { toggle_configurations_reminders_is_on_changed(day_index); };
}

void UIControllerConfigurations::configurations_reminders_connect_toggle_listeners(bool is_enable) {
    for (int d = 0; d < days_in_week; ++d) {
        engine::Toggle* toggle = _configuration_reminders_for_week[static_cast<size_t>(d)]._configuration_reminders_toggle_enabled;
        if (!toggle) continue;
        // Disconnecting clears every listener on the toggle, including one added by other code.
        if (is_enable) toggle->on_value_changed().add_listener(toggle_configurations_reminders_is_on_changed_listener_creator(d));
        else toggle->on_value_changed().remove_all_listeners();
    }
}

// The controls are set without their handlers: showing the saved week never writes it.
void UIControllerConfigurations::configuration_reminders_update_days(bool is_update_time) {
    PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr;
    const auto week = saved ? saved->get_notifications() : nullptr;
    for (int d = 0; d < days_in_week; ++d) {
        const UIConfigurationReminderVisual& row = _configuration_reminders_for_week[static_cast<size_t>(d)];
        // Asked for without making: a day the week lacks is shown as off at 0:00 and is not added
        // to the week.
        const auto day = week ? day_of(*week, d, false) : nullptr;
        const bool is_day_on = day && day->_is_on;
        if (row._configuration_reminders_toggle_enabled)
            row._configuration_reminders_toggle_enabled->set_is_on_without_notify(is_day_on);
        // With false, only the switches and colours are refreshed and the shown times stay as they
        // are.
        if (is_update_time) {
            if (row._configuration_reminders_dropdown_hours)
                row._configuration_reminders_dropdown_hours->set_value_without_notify(
                    from_hour_to_dropdown_index(day ? day->_hour : 0));
            if (row._configuration_reminders_dropdown_minutes)
                row._configuration_reminders_dropdown_minutes->set_value_without_notify(
                    from_minutes_to_dropdown_index(day ? day->_minute : 0));
        }
        // A day is coloured as enabled only if the main switch and its own are both on. With
        // reminders off, a day that is on keeps its toggle on but takes the disabled colour.
        configurations_reminders_color_day(d, week && week->_is_enabled && is_day_on);
    }
}

void UIControllerConfigurations::configurations_reminders_color_day(int day_index, bool is_enable) {
    const engine::Color color = is_enable ? configurations_reminders_color_day_enabled : configurations_reminders_color_day_disabled;
    const UIConfigurationReminderVisual& row = _configuration_reminders_for_week[static_cast<size_t>(day_index)];
    set_normal_color(row._configuration_reminders_dropdown_minutes, color);
    set_normal_color(row._configuration_reminders_dropdown_hours, color);
    set_normal_color(row._configuration_reminders_toggle_enabled, color);
}

// hours or minutes below 0: that part is not the one edited.
void UIControllerConfigurations::reminders_time_changed(int day_index, int hours, int minutes) {
    PersistentDataController& saved = *_components->_persistent_data_controller;
    const auto week = saved.get_notifications();
    if (!week) return;
    const auto known = day_of(*week, day_index, false);
    // Nothing is recorded if the edited part already matches: for a saved 9:30, hours 9 with
    // minutes -1 returns here. A missing day never matches, so choosing any time for it goes on to
    // make its entry.
    if (known && (hours < 0 || known->_hour == hours) && (minutes < 0 || known->_minute == minutes)) return;
    const auto day = known ? known : day_of(*week, day_index, true);
    // On a newly made day, the part not edited keeps the default of NotificationTime.
    if (hours >= 0) day->_hour = hours;
    if (minutes >= 0) day->_minute = minutes;
    // The entry belongs to this week, so the week already holds the new time. It is recorded
    // before the toggle is touched, because the toggle's handler fetches the week again.
    saved.record_notifications(week, false);
    _is_reminders_changed = true;
    // Choosing a time for a day that is off also turns the day on. This uses set_is_on, not the
    // setter without notification, because the toggle's listener does the rest: it saves the day
    // as on, recolours the row and, if needed, turns on the main switch.
    if (!day->_is_on)
        if (engine::Toggle* toggle = _configuration_reminders_for_week[static_cast<size_t>(day_index)]._configuration_reminders_toggle_enabled)
            toggle->set_is_on(true);
}

void UIControllerConfigurations::toggle_configurations_reminders_is_on_changed(int day_index) {
    engine::Toggle* toggle = _configuration_reminders_for_week[static_cast<size_t>(day_index)]._configuration_reminders_toggle_enabled;
    PersistentDataController& saved = *_components->_persistent_data_controller;
    const auto week = saved.get_notifications();
    if (!toggle || !week) return;
    const bool is_on = toggle->is_on();
    const auto known = day_of(*week, day_index, false);
    // Stops when the saved state already agrees with the toggle, so a repeated notification
    // records nothing. A missing day counts as off, so turning it off makes no entry.
    if ((known && known->_is_on) == is_on) return;
    // Makes the entry if the week lacks it; the time of a new one is then the default, not what
    // the dropdowns show.
    day_of(*week, day_index, true)->_is_on = is_on;
    saved.record_notifications(week, false);
    _is_reminders_changed = true;
    configurations_reminders_color_day(day_index, is_on);
    // Turning a day on while reminders are off also toggles the main switch, through the same
    // handler as its button, so the shared button step and the analytics event happen too. The day
    // is recorded first, so the flow handles the request with the day already on. Turning a day
    // off leaves the main switch alone, even if no day remains on.
    if (is_on && !week->_is_enabled) button_configurations_reminders_toggle();
}
