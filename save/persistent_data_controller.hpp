#pragma once
// Owner of the one current saved tree: builds blank trees, loads and upgrades the save file, takes a
// received copy when it has played longer, writes the file on the worker thread and gives the rest
// of the game its settings and progress. Everything but the file write runs on the main thread.
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/file_read.hpp"
#include "engine/memory_stream.hpp"
#include "save/game_mode.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_records.hpp"

class PersistentDataController : public engine::Component, public PersistentDataRecords {
public:
    PersistentDataController() = default;
    PersistentDataController(const PersistentDataController&) = delete;
    PersistentDataController& operator=(const PersistentDataController&) = delete;

    // Scene reference: each mode's level count.
    const LevelAmountSource* _levels_manager = nullptr;
    // The current root. Until a load puts a real tree in place this is a placeholder whose version
    // is not the current one; it still has settings and looks so that a stray read finds values.
    std::shared_ptr<PersistentData> _persistent_data = make_placeholder();
    std::string _persistent_data_path;
    bool _is_saving = false;
    // How long a quit waits for a write under way.
    static constexpr std::chrono::seconds quit_wait_limit{3};
    // Far more than any save the game writes; a bigger file is unreadable.
    static constexpr size_t _save_file_size_limit = 16 * 1024 * 1024;

    // Blank trees.
    std::shared_ptr<GameStateByGameModeSave> init_game_state_for_game_mode(GameMode game_mode) const;
    std::shared_ptr<GameStateSave> init_game_state_save() const;
    // A week enabled as a whole whose entries are the default week's own objects.
    static std::shared_ptr<NotificationWeek> init_notification_week();
    // Puts a new blank, dirty root in place of the current one.
    void blank_initialization();

    // Subscribes the save-if-dirty request and the received copy on the default messenger. The
    // subscriptions last as long as the controller.
    void init();
    // Start-up: reads the save file at path (or starts blank) and writes it when it changed.
    void load(const std::string& path);
    // Reads one root record from the stream's position, checks and upgrades it, then puts it in
    // place at start-up, or, later, when it has played longer than the current tree.
    void verify_and_load_if_longer_play_time(engine::MemoryStream& stream);

    // Starts a write of a dirty tree unless one is under way; the request is dropped otherwise.
    void save_if_dirty();
    // The game is ending: waits for a running write and takes its completion, then writes a tree
    // still dirty on this thread, so a change dropped during that write is not lost.
    void on_application_quit() override;

    // Settings.
    float get_music_volume() const;
    void record_music_volume(float music_volume, bool force_save);
    bool get_music_pause() const;
    void record_music_pause(bool is_music_pause, bool force_save);
    float get_audio_effects_volume() const;
    void record_audio_effects_volume(float audio_effects_volume, bool force_save);
    bool get_audio_effects_pause() const;
    void record_audio_effects_pause(bool is_audio_effects_pause, bool force_save);
    float get_difficulty() const;
    void record_difficulty(float difficulty, bool force_save);
    uint32_t get_theme_index() const;
    void record_theme_index(uint32_t theme_index, bool force_save);
    uint32_t get_faces_index() const;
    void record_faces_index(uint32_t faces_index, bool force_save);
    uint32_t get_tiles_materials_index() const;
    void record_tiles_materials_index(uint32_t tiles_materials_index, bool force_save);
    uint32_t get_theme_tiles_shape() const;
    void record_theme_tiles_shape(uint32_t _tiles_shape, bool force_save);
    uint32_t get_theme_tiles_color() const;
    void record_theme_tiles_color(uint32_t _tiles_color, bool force_save);
    uint32_t get_theme_dice_shape() const;
    void record_theme_dice_shape(uint32_t _dice_shape, bool force_save);
    uint32_t get_theme_dice_dots_colors() const;
    void record_theme_dice_dots_colors(uint32_t _dice_dots_colors, bool force_save);
    uint32_t get_theme_dice_colors() const;
    void record_theme_dice_colors(uint32_t _dice_colors, bool force_save);
    uint32_t get_theme_text_color() const;
    void record_theme_text_color(uint32_t _text_color, bool force_save);
    uint32_t get_theme_font() const;
    void record_theme_font(uint32_t _font, bool force_save);
    uint32_t get_theme_group_style() const;
    void record_theme_group_style(uint32_t _group_style, bool force_save);
    uint32_t get_theme_surface() const;
    void record_theme_surface(uint32_t _surface, bool force_save);
    // The week object itself: callers change it in place, then record it to mark the tree dirty.
    std::shared_ptr<NotificationWeek> get_notifications() const;
    void record_notifications(std::shared_ptr<NotificationWeek> notifications, bool force_save);

    // Progress.
    std::shared_ptr<GameStateSave> get_game_state_save() const;
    void record_game_started(GameMode game_mode, uint32_t level_id);
    // The metrics are kept as a new record of their own; the caller's object is not held.
    void record_game_ended(GameMode game_mode, uint32_t level_id, bool is_won, const LevelMetrics& level_metrics);
    void make_dirty_and_save_if_forced(bool force_save);
    bool verify_data_valid() const { return false; }

private:
    // What a write took from the tree, for its completion to judge the tree by.
    struct SaveSnapshot {
        std::shared_ptr<PersistentData> root;
        engine::DateTime previous_save_date;
        uint64_t changes = 0;
    };
    // A write handed to the worker; its completion is taken once, by the main thread's post or
    // by the quit, whichever comes first.
    struct RunningSave {
        SaveSnapshot snapshot;
        std::shared_future<bool> written;
        bool is_taken = false;
    };

    static std::shared_ptr<PersistentData> make_placeholder();
    uint32_t level_amount(GameMode game_mode) const;
    bool level_pack_is_loaded(GameMode game_mode) const;

    // The checks and upgrade of a read copy; nullptr when the copy is not valid.
    std::shared_ptr<PersistentData> read_and_upgrade(engine::MemoryStream& stream) const;
    // `file_bytes`: the size of the encoded copy, which bounds the level counts it can claim.
    void upgrade(PersistentData& loaded, bool& upgraded, size_t file_bytes) const;
    // Returns whether the copy was valid.
    bool verify_and_load(engine::MemoryStream& stream);
    // Moves an unreadable save file aside under a dated name; false when it is there and cannot be.
    bool keep_unreadable_file(const std::string& path) const;
    engine::FileRead read_save_file(const std::string& path, bool at_start_up);

    // Worker thread: writes the bytes and publishes them; touches no state of the controller.
    static bool save_if_dirty_async(const std::string& path, const std::shared_ptr<const std::vector<uint8_t>>& bytes,
                                    engine::TimeSpan total_play_time);
    void async_save_done(const SaveSnapshot& snapshot, bool written);
    void take_save_completion(RunningSave& running);
    // Stamps and encodes the dirty tree for a write; false (logged, date restored) when it fails.
    bool prepare_save(SaveSnapshot& snapshot, std::shared_ptr<const std::vector<uint8_t>>& bytes,
                      engine::TimeSpan& total);

    // Every change of the tree counts here, so a write's completion can tell whether the tree
    // changed while the bytes were being written.
    void mark_dirty();
    template <typename T>
    void record_setting(T& field, T value, bool force_save);
    std::shared_ptr<LevelScore> level_score(GameMode game_mode, uint32_t level_id,
                                            std::shared_ptr<GameStateByGameModeSave>* mode_out);

    uint64_t _changes = 0;
    std::shared_ptr<RunningSave> _running_save;
};
