#pragma once
// The saved record tree: every setting and all progress. Plain records with public fields; a child
// record is a shared pointer and an array an optional vector, because a file may hold nil for any of
// them and that must survive a load untouched. PersistentDataController inherits these names, so
// they read as PersistentDataController::LevelScore everywhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/date_time.hpp"

class PersistentDataRecords {
public:
    enum class DayOfWeekName : int32_t {
        Sunday = 0,
        Monday = 1,
        Tuesday = 2,
        Wednesday = 3,
        Thursday = 4,
        Friday = 5,
        Saturday = 6,
        FIRST = 0,
        LAST = 6,
        AMOUNT = 7,
    };

    template <typename T>
    using RecordArray = std::optional<std::vector<std::shared_ptr<T>>>;

    struct NotificationTime {
        int32_t _hour = 0;
        int32_t _minute = 0;
        bool _is_on = false;
    };

    struct NotificationWeek {
        RecordArray<NotificationTime> _notification_time_for_week;
        uint32_t _days_amount = 0;
        bool _is_enabled = false;
    };

    struct LevelMetrics {
        uint32_t _play_time_in_milliseconds = 0;
        uint32_t _touches_amount = 0;
        uint32_t _hints_used = 0;
        engine::DateTime _date_start;
    };

    struct LevelScore {
        LevelScore();  // four new zero metrics
        std::shared_ptr<LevelMetrics> _victory_with_minimum_time;
        std::shared_ptr<LevelMetrics> _victory_with_minimum_touches;
        std::shared_ptr<LevelMetrics> _total_played;
        std::shared_ptr<LevelMetrics> _last_game;
        uint32_t _play_attempts = 0;
        uint32_t _play_victories = 0;
    };

    struct GameStateByGameModeSave {
        RecordArray<LevelScore> _level_scores;
        int32_t _last_played_level_id = 0;
        int32_t _last_won_level_id = 0;
        uint32_t _minimum_not_won_level_id = 0;
        uint32_t _levels_amount = 0;
        uint32_t _play_time_in_milliseconds = 0;
    };

    struct GameStateSave {
        RecordArray<GameStateByGameModeSave> _save;
        uint32_t _game_modes_amount = 0;
    };

    struct SettingsData {
        float _music_volume = 0.0f;
        bool _music_pause = false;
        float _audio_effects_volume = 0.0f;
        bool _audio_effects_pause = false;
        std::shared_ptr<NotificationWeek> _notifications;
        float _difficulty = 0.0f;
        uint32_t _theme_index = 0;
        uint32_t _faces_index = 0;
        uint32_t _tiles_materials_index = 0;
    };

    // The constructor takes the tile looks' own defaults; the decoder zeroes what a file lacks.
    struct ThemeData {
        ThemeData();
        uint32_t _tiles_shape = 0;
        uint32_t _tiles_color = 0;
        uint32_t _dice_shape = 0;
        uint32_t _dice_dots_color = 0;
        uint32_t _text_color = 0;
        uint32_t _font = 0;
        uint32_t _group_style = 0;
        uint32_t _dice_color = 0;
        uint32_t _surface = 0;
    };

    struct PersistentData {
        uint32_t _header = 0;
        uint32_t _persistent_data_version = 0;
        std::shared_ptr<SettingsData> _settings;
        std::shared_ptr<ThemeData> _theme;
        std::shared_ptr<GameStateSave> _game_state_save;
        engine::DateTime _save_date;
        bool _is_dirty = false;
        uint32_t _footer = 0;

        // Sum of the first _game_modes_amount modes' play time, as a duration (no 32-bit wrap).
        // Absent records count as zero.
        engine::TimeSpan get_total_play_time() const;
        // The tree as the save file's bytes.
        std::vector<uint8_t> convert_persistent_data_to_byte_array() const;
    };

    static constexpr uint32_t _persistent_data_current_version = 40962;  // 0xA002
    static constexpr uint32_t _magic_header = 0x1AC7ECF0;
    static constexpr uint32_t _magic_footer = 0xA8026836;
    static constexpr float _default_music_volume = 0.4f;
    static constexpr bool _default_music_pause = false;
    static constexpr float _default_audio_effects_volume = 0.55f;
    static constexpr bool _default_audio_effects_pause = false;
    static constexpr float _default_difficulty = 0.263f;
    static constexpr uint32_t _default_theme_index = 15;
    static constexpr uint32_t _default_faces_index = 0;
    static constexpr uint32_t _default_tiles_materials_index = 1;
    // Registers the record formatters ahead of the serializer's own; once per run.
    static void SerializerInitialize();
    static bool serializerRegistered;

    // The default week; weeks made by init_notification_week share its entry objects.
    static const std::shared_ptr<NotificationWeek> _default_notification_week;
};
