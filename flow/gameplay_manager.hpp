#pragma once
// The composition root: its start-up wires every manager in a fixed order, and afterwards it carries
// every request of the windows into the level flow and the settings.
#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "save/game_mode.hpp"
#include "flow/screen_margins.hpp"
#include "services/advertisements_controller.hpp"
#include "ui/gameplay_requests.hpp"

class Components;
class Shuffler;
struct EventPersistantDataSaving;
struct ifaddrs;
struct EventGoogleGame_GameDataFromCloudAfterConnection;

class GameplayManager : public engine::Component, public GameplayRequests {
public:
    using GameMode = ::GameMode;
    using ScreenMargins = ::ScreenMargins;
    using StatusCallback = GameplayRequests::StatusCallback;

    static constexpr const char* persistent_data_file_name = "b50ab2be3875eee6";
    static constexpr float _reference_resolution[2] = {1080.0f, 1920.0f};
    static inline ScreenMargins _available_playing_margins_screen_space{260.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    static inline ScreenMargins _available_playing_area_in_world_space{};

    int _level_current = -1;
    Components* _components = nullptr;
    GameMode _game_mode = GameMode::OmbrevaneOne;
    GameMode _game_mode_last = GameMode::OmbrevaneFive;
    bool _configuration_music_enabled = true;
    bool _configuration_sounds_enabled = true;
    std::string _persistent_data_path;
    bool _configuration_reminders_enabled = true;
    int _music_last_song_id_playing = 0;
    Shuffler* _shuffler = nullptr;

    // Start-up and engine callbacks.
    void on_scene_start() override;
    void detect_screen_limits();
    GameMode get_last_played_game_mode_from_persistent_data() const;
    void on_application_pause(bool is_paused) override;
    void on_application_quit() override;

    int level_get_current() const override { return _level_current; }
    GameMode game_mode_get_current() const override { return _game_mode; }
    GameMode from_ui_callback_get_last_game_mode() const override { return _game_mode_last; }

    // Cloud relays and tile sounds (messenger handlers).
    void on_persistent_data_saving(const EventPersistantDataSaving& message);
    void on_game_data_from_cloud(const EventGoogleGame_GameDataFromCloudAfterConnection& message);
    void on_tile_touched();
    void on_tile_end_moving();
    void on_tile_destroy();
    void on_tile_rotating();

    // Level flow requests of the windows and callbacks handed to other components.
    void from_ui_callback_start_playing(const StatusCallback& callback, int game_mode, int level) override;
    void from_ui_callback_level_choose(const StatusCallback& callback, GameMode game_mode, uint32_t level_id) override;
    void from_ui_callback_restart_level(const StatusCallback& callback) override;
    void from_ui_callback_level_end_failure_try_again(const StatusCallback& callback) override;
    void callback_level_end_start_next() override;
    void from_ui_callback_from_game_to_menu() override;
    uint32_t from_ui_callback_get_levels_amount(GameMode game_mode) const override;
    void from_ui_callback_difficulty_change(float difficulty_normalized) override;
    void callback_level_failed();
    void callback_for_advertisement_started();
    void callback_for_advertisement_ended();
    void music_callback_play(int song_id);

    // Hints: at once in a pack's first levels, after an approved advertisement from then on.
    void from_ui_hint_requested() override;
    void from_ui_hint_commercial_approval(bool is_approved) override;

    // The settings window: each control applies its change, refreshes the window's indicator and
    // records the value without writing the file (the window's close asks for the write).
    void from_ui_callback_configurations_closed(bool is_reminders_changed) override;
    void from_ui_callback_configuration_music_toggle() override;
    void from_ui_callback_configuration_music_skip_next() override;
    void from_ui_callback_configuration_music_volume_update(float volume) override;
    void from_ui_callback_configuration_sounds_toggle() override;
    void from_ui_callback_configuration_sound_volume_update(float volume) override;
    void from_ui_callback_configuration_reminders_toggle() override;

    // Diagnostics no code starts by itself: the shuffle quality of one authored board over many
    // step counts, and the machine's network hardware addresses.
    void debug_from_ui_test_shuffling() override;
    void ShowNetworkInterfaces() override;
    // The logged text for a list of interface entries as the system gives it: "MAC INFO: ", then
    // per interface its address bytes and two line feeds.
    static std::string network_interfaces_text(const ifaddrs* list);
    engine::Routine<> coroutine_test_shuffling();
    void level_items_init() {}

    // The render sorting layers of the authored scene; nothing reads them.
    struct SortingLayers {
        static constexpr const char* background = "background";
        static constexpr const char* base_layer = "Default";
        static constexpr const char* game_item_not_touching_now = "game_item_not_touching_now";
        static constexpr const char* game_item_indicators_not_touching_now = "game_item_indicators_not_touching_now";
        static constexpr const char* game_item_touching_now = "game_item_touching_now";
        static constexpr const char* game_item_indicators_touching_now = "game_item_indicators_touching_now";
        static constexpr const char* demonstration_base = "demonstration_base";
        static constexpr const char* demonstration_item = "demonstration_item";
        static constexpr const char* demonstration_item_indicators = "demonstration_item_indicators";
        static constexpr const char* demonstration_above_item = "demonstration_above_item";
    };

    // Settings updates applied at start-up.
    void configuration_reminders_update();
    void configuration_music_pause_update();
    void audio_effects_volume_update(float volume);
    void configuration_sounds_mute_update();

private:
    void subscribe_messages();
    void level_load_and_handle_ad(const StatusCallback& callback);
    void level_load(GameMode game_mode, int level_id);
    void level_unload();
    void difficulty_change(float difficulty_normalized);
};
