#pragma once
// One run of the game as the executable starts it, on the headless back end and the test clock,
// over a data folder the test owns. Header-only, so the flow tests share it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_objects_control.hpp"
#include "engine/folders.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/worker_pool.hpp"
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "save/persistent_data_controller.hpp"
#include "scene/game_scene.hpp"
#include "tests/support/unique_temp.hpp"
#include "ui/ui_control_main.hpp"

namespace play_test {

// A fresh folder under the system's temporary folder, removed with the object.
using TemporaryFolder = test_support::TemporaryFolder;

// Every new save's reminder week holds the very entries of the one default week, so a reminder
// moved in one session would be moved in every save made after it in the process: they are put
// back when the object goes.
class DefaultReminderWeekKept {
public:
    DefaultReminderWeekKept() {
        for (const auto& day : days()) _times.push_back(*day);
    }
    ~DefaultReminderWeekKept() {
        for (size_t day = 0; day < _times.size(); ++day) *days()[day] = _times[day];
    }
    DefaultReminderWeekKept(const DefaultReminderWeekKept&) = delete;
    DefaultReminderWeekKept& operator=(const DefaultReminderWeekKept&) = delete;

private:
    using Time = PersistentDataRecords::NotificationTime;
    static std::vector<std::shared_ptr<Time>>& days() {
        return *PersistentDataRecords::_default_notification_week->_notification_time_for_week;
    }
    std::vector<Time> _times;
};

class GameSession {
public:
    // Builds and starts the game, which opens on the main menu; when `start_playing`, presses the
    // menu's button of the last played pack. `before_start` may change the built scene first (put
    // a scripted service in place of a stand-in).
    explicit GameSession(const std::filesystem::path& data_folder, bool start_playing = true,
                         engine::DateTime utc_start = engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0,
                                                                                   engine::DateTimeKind::utc),
                         const std::function<void(GameScene&)>& before_start = {}) {
        engine::Messenger::default_instance().reset();
        engine::log::set_stderr_enabled(false);
        engine::folders::set_data_folder(data_folder);
        engine::folders::set_cache_folder(data_folder / "cache");
        _scene = std::make_unique<engine::Scene>();
        _game = std::make_unique<GameScene>(*_scene);
        engine::HeadlessBackend::Options options;
        options.utc_start = utc_start;
        _backend = std::make_unique<engine::HeadlessBackend>(*_scene, options);
        if (before_start) before_start(*_game);
        _game->start();
        if (start_playing)
            components()._ui_control_main->button_main_select_level_for_vextrel(
                game_mode_index(gameplay().from_ui_callback_get_last_game_mode()));
        settle();
    }
    ~GameSession() {
        engine::workers().wait_idle();
        _game.reset();
        _scene.reset();
        _backend.reset();
        engine::Messenger::default_instance().reset();
        // The test's folder goes after the session: nothing may make it again.
        engine::folders::set_data_folder({});
        engine::folders::set_cache_folder({});
    }

    Components& components() { return _game->components(); }
    GameplayManager& gameplay() { return *components()._gameplay_manager; }
    LevelsManager& levels() { return *components()._levels_manager; }
    BoardObjectsControl& board() { return *components()._board_objects_control; }
    PersistentDataController& saved() { return *components()._persistent_data_controller; }
    engine::HeadlessBackend& backend() { return *_backend; }
    const ServicesScene& services() const { return _game->services(); }

    void frames(int count) { _backend->step_frames(count); }
    // Lets a running save write finish and its completion run on the main thread.
    void settle() {
        engine::workers().wait_idle();
        _backend->step_frame();
        engine::workers().wait_idle();
        _backend->step_frame();
    }

    engine::Vector3 cell_world(model::Position cell) {
        return board().offset_in_board_to_world_position(BoardObjectsControl::position_in_board_to_local_position(cell));
    }
    // A press and release on the cell, then frames until the slide and its checks have ended.
    void press(model::Position cell) {
        _backend->click_world(cell_world(cell));
        frames(3);
        for (int i = 0; i < 600 && (board()._is_moving_blocked || !board()._reserved_moves.empty()); ++i) frames(1);
        frames(3);
    }

    PersistentDataController::GameStateByGameModeSave& mode_state(GameMode mode) {
        return *(*saved().get_game_state_save()->_save)[static_cast<size_t>(game_mode_index(mode))];
    }
    PersistentDataController::LevelScore& score(GameMode mode, int level) {
        return *(*mode_state(mode)._level_scores)[static_cast<size_t>(level)];
    }

private:
    DefaultReminderWeekKept _default_week;  // first: put back after the game has gone
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<GameScene> _game;
    std::unique_ptr<engine::HeadlessBackend> _backend;
};

}  // namespace play_test
