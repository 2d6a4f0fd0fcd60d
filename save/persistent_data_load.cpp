// Loading the save file, checking and upgrading a read copy, and choosing between the current tree
// and a received copy.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/clock.hpp"
#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/persistent_data_encoding.hpp"
#include "save/saved_data_messages.hpp"

namespace {

constexpr const char* log_prefix = "PersistentDataController, verify_and_load_if_longer_play_time, ";

// A file can hold nil for a level score or a metrics record, or fewer scores than levels; the rest
// of the game reads every level's score, so those get fresh zero records. Not a change to write.
void fill_absent_scores(PersistentDataRecords::GameStateByGameModeSave& mode) {
    using Records = PersistentDataRecords;
    if (!mode._level_scores) mode._level_scores.emplace();
    auto& scores = *mode._level_scores;
    if (scores.size() < mode._levels_amount) scores.resize(mode._levels_amount);
    for (auto& score : scores) {
        if (!score) {
            score = std::make_shared<Records::LevelScore>();
            continue;
        }
        for (auto* metrics : {&score->_victory_with_minimum_time, &score->_victory_with_minimum_touches,
                              &score->_total_played, &score->_last_game}) {
            if (!*metrics) *metrics = std::make_shared<Records::LevelMetrics>();
        }
    }
}

// A volume or difficulty that is not a number would reach the mixer and the shuffle depth as it is;
// it is read as the default, which the next save writes.
void replace_non_finite(float& value, float fallback, const char* name) {
    if (std::isfinite(value)) return;
    char text[160];
    std::snprintf(text, sizeof text, "PersistentDataController, load, %s is %g, not a finite number; using the default %g.",
                  name, static_cast<double>(value), static_cast<double>(fallback));
    engine::log::warning(text);
    value = fallback;
}

// Where the save goes while a folder that cannot be moved stands in the save file's place.
std::string beside_path(const std::string& path) { return path + ".save"; }

}  // namespace

void PersistentDataController::init() {
    // Dropped with the controller, so a later scene's messages never reach a destroyed one.
    subscribe_message<EventPersistantDataSaveIfDirty>([this](const EventPersistantDataSaveIfDirty&) { save_if_dirty(); });
    subscribe_message<EventPersistantDataLoad>([this](const EventPersistantDataLoad& message) {
        verify_and_load_if_longer_play_time(*message._persistent_data_as_stream);
    });
}

void PersistentDataController::load(const std::string& path) {
    _persistent_data_path = path;
    const bool at_start_up = _persistent_data->_persistent_data_version != _persistent_data_current_version;
    try {
        engine::FileRead file = read_save_file(path, at_start_up);
        bool valid = false;
        if (file.is_read()) {
            engine::log::info("PersistentDataController, load, _persistent_data_path: " + _persistent_data_path + ".");
            engine::MemoryStream stream(std::vector<uint8_t>(file.bytes.begin(), file.bytes.end()));
            file.bytes = std::string();
            valid = verify_and_load(stream);
        } else {
            blank_initialization();
        }
        // The blank tree is about to be written over the file: keep what the player had first.
        if (at_start_up && file.is_read() && !valid) keep_unreadable_file(_persistent_data_path);
    } catch (const std::exception& e) {
        // Only a missing level count gets here; the tree stays as it was and nothing is written.
        engine::log::error(std::string("PersistentDataController, load, exception: ") + e.what());
    }
    save_if_dirty();
}

// Reads the save file only when it is a regular file of a size the game could have written. Anything
// else in its place (a folder, a FIFO, a device, a huge file) is unreadable: it is moved aside like
// an undecodable file. A folder that cannot be moved leaves the save beside it, and a save left
// beside the usual place comes back to it once the place is free.
engine::FileRead PersistentDataController::read_save_file(const std::string& path, bool at_start_up) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string beside = beside_path(path);
    if (at_start_up && !fs::exists(fs::symlink_status(path, error)) && fs::is_regular_file(beside, error)) {
        fs::rename(beside, path, error);
    }
    engine::FileRead file = engine::read_regular_file(path, _save_file_size_limit);
    if (file.outcome != engine::FileRead::Outcome::refused || !at_start_up) return file;

    engine::log::error("PersistentDataController, load, the save file " + path + " cannot be read, ex: " +
                       file.problem + ".");
    if (keep_unreadable_file(path) || !file.is_directory) return file;
    engine::log::error("PersistentDataController, load, the folder in the save file's place cannot be moved; the "
                       "game saves to " + beside + " instead.");
    _persistent_data_path = beside;
    file = engine::read_regular_file(beside, _save_file_size_limit);
    if (file.outcome == engine::FileRead::Outcome::refused) {
        engine::log::error("PersistentDataController, load, the save file " + beside + " cannot be read, ex: " +
                           file.problem + ".");
        keep_unreadable_file(beside);
    }
    return file;
}

void PersistentDataController::verify_and_load_if_longer_play_time(engine::MemoryStream& stream) {
    verify_and_load(stream);
}

bool PersistentDataController::verify_and_load(engine::MemoryStream& stream) {
    std::shared_ptr<PersistentData> loaded;
    try {
        loaded = read_and_upgrade(stream);
    } catch (const std::exception& e) {
        engine::log::error(std::string(log_prefix) + "exception: " + e.what());
        loaded = nullptr;
    }

    if (_persistent_data->_persistent_data_version == _persistent_data_current_version) {
        // A tree is in place: the loaded one is a received copy.
        if (!loaded) {
            engine::log::info(std::string(log_prefix) + "keep current because loaded blank.");
        } else if (loaded->get_total_play_time() > _persistent_data->get_total_play_time()) {
            engine::log::info(std::string(log_prefix) + "use loaded with longer play time.");
            loaded->_is_dirty = true;
            _persistent_data = loaded;
            ++_changes;
        } else {
            engine::log::info(std::string(log_prefix) + "use current with longer play time.");
        }
    } else if (!loaded) {
        engine::log::info(std::string(log_prefix) + "blank_initialization.");
        blank_initialization();
    } else {
        engine::log::info(std::string(log_prefix) + "load_persistent_data assigned.");
        _persistent_data = loaded;
        ++_changes;
    }
    return loaded != nullptr;
}

std::shared_ptr<PersistentDataController::PersistentData> PersistentDataController::read_and_upgrade(
    engine::MemoryStream& stream) const {
    const std::vector<uint8_t> bytes = stream.read_to_end();
    std::shared_ptr<PersistentData> loaded = save::decode_persistent_data(bytes);
    if (loaded->_header != _magic_header || loaded->_footer != _magic_footer ||
        loaded->_persistent_data_version != _persistent_data_current_version) {
        return nullptr;
    }
    bool upgraded = false;
    upgrade(*loaded, upgraded, bytes.size());
    loaded->_is_dirty = upgraded;
    return loaded;
}

void PersistentDataController::upgrade(PersistentData& loaded, bool& upgraded, size_t file_bytes) const {
    constexpr uint32_t modes = static_cast<uint32_t>(game_modes_amount);
    if (!loaded._game_state_save) throw std::runtime_error("the game state record is absent");
    const GameStateSave& state = *loaded._game_state_save;
    const size_t listed = state._save ? state._save->size() : 0;

    // Modes added since the file was written.
    if (state._game_modes_amount < modes) {
        if (listed < state._game_modes_amount) throw std::runtime_error("the mode list is shorter than its count");
        auto grown = std::make_shared<GameStateSave>();
        grown->_save.emplace();
        if (listed > 0) grown->_save->assign(state._save->begin(), state._save->begin() + state._game_modes_amount);
        for (uint32_t m = state._game_modes_amount; m < modes; ++m) {
            grown->_save->push_back(init_game_state_for_game_mode(static_cast<GameMode>(m)));
        }
        grown->_game_modes_amount = modes;
        loaded._game_state_save = grown;
        upgraded = true;
    }

    // Level counts of the current level packs.
    const GameStateSave& current = *loaded._game_state_save;
    if (!current._save || current._save->size() < modes) throw std::runtime_error("the mode list holds fewer than 5 modes");
    auto sized = std::make_shared<GameStateSave>();
    sized->_save.emplace();
    for (uint32_t m = 0; m < modes; ++m) {
        const std::shared_ptr<GameStateByGameModeSave>& mode = (*current._save)[m];
        if (!mode) throw std::runtime_error("the record of mode " + std::to_string(m) + " is absent");
        const uint32_t levels = level_amount(static_cast<GameMode>(m));
        // A pack that did not load says nothing about the mode's levels: its scores stay as stored,
        // and the stored count is believed only as far as the file could hold that many scores.
        if (mode->_levels_amount == levels || !level_pack_is_loaded(static_cast<GameMode>(m))) {
            if (mode->_levels_amount != levels && mode->_levels_amount > file_bytes / save::smallest_level_score_bytes()) {
                throw std::runtime_error("mode " + std::to_string(m) + " claims " + std::to_string(mode->_levels_amount) +
                                         " levels, more than a file of " + std::to_string(file_bytes) + " bytes holds");
            }
            sized->_save->push_back(mode);
            continue;
        }
        const uint32_t kept = std::min(mode->_levels_amount, levels);
        if (kept > 0 && (!mode->_level_scores || mode->_level_scores->size() < kept)) {
            throw std::runtime_error("the scores of mode " + std::to_string(m) + " are fewer than its level count");
        }
        auto resized = std::make_shared<GameStateByGameModeSave>();
        resized->_level_scores.emplace();
        if (kept > 0) resized->_level_scores->assign(mode->_level_scores->begin(), mode->_level_scores->begin() + kept);
        for (uint32_t i = kept; i < levels; ++i) resized->_level_scores->push_back(std::make_shared<LevelScore>());
        resized->_levels_amount = levels;
        resized->_minimum_not_won_level_id = std::min(mode->_minimum_not_won_level_id, levels);
        resized->_play_time_in_milliseconds = mode->_play_time_in_milliseconds;
        resized->_last_played_level_id = 0;
        resized->_last_won_level_id = 0;
        sized->_save->push_back(resized);
        upgraded = true;
    }
    sized->_game_modes_amount = modes;
    loaded._game_state_save = sized;
    for (const auto& mode : *sized->_save) fill_absent_scores(*mode);

    // An absent or short reminder week and an absent theme take the defaults, which need no rewrite
    // of their own; a nil day of a full week is a change that is written.
    if (!loaded._settings) throw std::runtime_error("the settings record is absent");
    replace_non_finite(loaded._settings->_music_volume, _default_music_volume, "_music_volume");
    replace_non_finite(loaded._settings->_audio_effects_volume, _default_audio_effects_volume, "_audio_effects_volume");
    replace_non_finite(loaded._settings->_difficulty, _default_difficulty, "_difficulty");
    auto& week = loaded._settings->_notifications;
    if (!week || !week->_notification_time_for_week ||
        week->_notification_time_for_week->size() < static_cast<size_t>(DayOfWeekName::AMOUNT)) {
        week = init_notification_week();
    }
    // A nil day would reach the reminders and the settings window: it gets the default week's entry.
    auto& days = *week->_notification_time_for_week;
    const auto& defaults = *_default_notification_week->_notification_time_for_week;
    for (size_t day = 0; day < static_cast<size_t>(DayOfWeekName::AMOUNT); ++day) {
        if (days[day]) continue;
        days[day] = defaults[day];
        upgraded = true;
    }
    if (!loaded._theme) {
        engine::log::info("PersistentDataController, load_persistent_data._theme is Null, set it to new.");
        loaded._theme = std::make_shared<ThemeData>();
    }
}

bool PersistentDataController::keep_unreadable_file(const std::string& path) const {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return true;
    const engine::DateTime now = engine::clock().now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                  now.minute(), now.second());
    std::string kept = path + ".unreadable-" + stamp;
    for (int n = 2; std::filesystem::exists(kept, error); ++n) kept = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, kept, error);
    if (error) {
        engine::log::error("PersistentDataController, load, could not keep the unreadable save file, ex: " +
                           error.message() + ".");
        return false;
    }
    engine::log::warning("PersistentDataController, load, kept the unreadable save file as " + kept + ".");
    return true;
}
