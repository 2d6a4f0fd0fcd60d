// The game in its window, driven to one screen and held there, for bench/screens/screens.py: the
// same scene, back end and loop as `ombrevane`, and a player who opens the last played pack
// (level), solves its board (celebration) or opens the level list and scrolls it up and down
// (levels). "menu-failing-downloads" is the menu with a cache folder that cannot be written, so
// every song download fails. It prints "begin" when the screen is reached and settled, then
// "drawn N" (frames drawn while held) and "end" after the given seconds, and quits; the script
// reads the process's CPU time from /proc at "begin" and "end". With --screenshot, the last frame
// held is also written to a PNG file.
//
//   bench_screen_driver --screen menu|menu-failing-downloads|level|celebration|levels --seconds S
//                       --data-dir DIR [--window WxH] [--screenshot FILE]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "board/board_objects_control.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/folders.hpp"
#include "engine/frame_loop.hpp"
#include "engine/pointer.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/worker_pool.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "scene/game_scene.hpp"
#include "tests/play/board_solver.hpp"
#include "ui/ui_control_levels.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_pooled_grid_controller.hpp"

namespace {

enum class Screen { menu, menu_failing_downloads, level, celebration, levels };

struct Settings {
    Screen screen = Screen::menu;
    double seconds = 10.0;
    std::string data_dir;
    std::string screenshot;
    engine::sdl::WindowSettings window;
};

std::optional<Settings> parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--screen" && value == "menu") s.screen = Screen::menu;
        else if (key == "--screen" && value == "level") s.screen = Screen::level;
        else if (key == "--screen" && value == "celebration") s.screen = Screen::celebration;
        else if (key == "--screen" && value == "levels") s.screen = Screen::levels;
        else if (key == "--screen" && value == "menu-failing-downloads") s.screen = Screen::menu_failing_downloads;
        else if (key == "--window" && std::sscanf(value.c_str(), "%dx%d", &s.window.width, &s.window.height) == 2 &&
                 s.window.width > 0 && s.window.height > 0)
            continue;
        else if (key == "--seconds") s.seconds = std::atof(value.c_str());
        else if (key == "--data-dir") s.data_dir = value;
        else if (key == "--screenshot") s.screenshot = value;
        else return std::nullopt;
    }
    if (s.data_dir.empty() || !(s.seconds > 0)) return std::nullopt;
    return s;
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The player: a step between frames, on real time.
class Player {
public:
    Player(GameScene& game, engine::sdl::SdlBackend& backend, const Settings& settings)
        : _game(game), _backend(backend), _settings(settings) {}

    // False once the measured time is over.
    bool step() {
        const double now = engine::clock().real_time();
        Components& c = _game.components();
        LevelsManager& levels = *c._levels_manager;
        BoardObjectsControl& board = *c._board_objects_control;
        switch (_phase) {
            case Phase::start:
                if (_settings.screen == Screen::menu || _settings.screen == Screen::menu_failing_downloads)
                    return settle(now, 2.0);
                if (now < 1.0) return true;
                if (_settings.screen == Screen::levels) {
                    c._ui_control_main->button_main_levels();
                    _phase = Phase::opening_levels;
                    _since = now;
                    return true;
                }
                c._ui_control_main->button_main_select_level_for_vextrel(
                    game_mode_index(c._gameplay_manager->from_ui_callback_get_last_game_mode()));
                _phase = Phase::opening;
                _since = now;
                return true;
            case Phase::opening_levels:
                return settle(now, _since + 1.5);
            case Phase::opening:
                // The level is in and its opening animation is over.
                if (!levels.is_there_level_loaded() || board_busy(board) || now - _since < 3.0) return true;
                if (_settings.screen == Screen::level) return settle(now, 0.0);
                if (auto presses = play_test::find_solving_presses(board._board_data._board_logical_state,
                                                                   levels._levels_01[static_cast<size_t>(
                                                                                          levels.level_get_current())]
                                                                       .board_data)) {
                    _presses.assign(presses->begin(), presses->end());
                }
                _phase = Phase::solving;
                _since = now;
                return true;
            case Phase::solving:
                if (levels.is_level_completed()) return settle(now, 0.0);
                // Each press once the last slide and its checks are over.
                if (board_busy(board) || now - _since < 0.1) return true;
                if (!_presses.empty()) {
                    press(board, _presses.front());
                    _presses.pop_front();
                    _since = now;
                    return true;
                }
                if (now - _since < 2.0) return true;
                say("the board was not won");
                return false;
            case Phase::holding:
                if (_settings.screen == Screen::levels) scroll(now - _since);
                if (now - _since < _settings.seconds) return true;
                if (!_settings.screenshot.empty() && !_shot) {
                    _backend.request_screenshot(_settings.screenshot);
                    _shot = true;
                    return true;
                }
                std::printf("drawn %llu\n", static_cast<unsigned long long>(_backend.presented_frames() - _drawn_at_begin));
                say("end");
                return false;
        }
        return false;
    }

private:
    enum class Phase { start, opening_levels, opening, solving, holding };

    bool settle(double now, double after) {
        if (now < after) return true;
        say("begin");
        _drawn_at_begin = _backend.presented_frames();
        _phase = Phase::holding;
        _since = now;
        return true;
    }
    static bool board_busy(const BoardObjectsControl& board) {
        return board._is_moving_blocked || !board._reserved_moves.empty();
    }
    // Down the whole list in two seconds and up again, as a finger would drag it.
    void scroll(double held) {
        auto* grid = _game.components()._ui_control_levels->_ui_pooled_grid_controller;
        if (grid == nullptr || grid->scroll_view() == nullptr) return;
        const double phase = std::fmod(held / 2.0, 2.0);
        const float down = static_cast<float>(phase < 1.0 ? phase : 2.0 - phase);
        grid->scroll_view()->set_vertical_normalized_position(1.0f - down);
    }
    // A tap on the cell, as the mouse would give it.
    void press(BoardObjectsControl& board, model::Position cell) {
        engine::Scene& scene = _game.scene();
        const engine::Vector3 world = board.offset_in_board_to_world_position(
            BoardObjectsControl::position_in_board_to_local_position(cell));
        const engine::Vector3 s = scene.main_camera()->world_to_screen_point(world);
        scene.pointer().press({s.x, s.y});
        scene.pointer().release({s.x, s.y});
        engine::redraw::request();
    }

    GameScene& _game;
    engine::sdl::SdlBackend& _backend;
    const Settings& _settings;
    bool _shot = false;
    uint64_t _drawn_at_begin = 0;
    Phase _phase = Phase::start;
    double _since = 0.0;
    std::deque<model::Position> _presses;
};

}  // namespace

int main(int argc, char** argv) {
    const auto settings = parse(argc, argv);
    if (!settings) {
        std::fprintf(stderr,
                     "usage: bench_screen_driver --screen menu|menu-failing-downloads|level|celebration|levels "
                     "--seconds S --data-dir DIR [--window WxH] [--screenshot FILE]\n");
        return 2;
    }
    engine::folders::set_data_folder(settings->data_dir);
    engine::folders::set_cache_folder(settings->data_dir);
    if (settings->screen == Screen::menu_failing_downloads) {
        // A cache folder under a plain file: nothing can be written there.
        const std::filesystem::path blocker = std::filesystem::path(settings->data_dir) / "not-a-folder";
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        if (f != nullptr) std::fclose(f);
        engine::folders::set_cache_folder(blocker / "cache");
    }
    auto backend = engine::sdl::SdlBackend::start(settings->window);
    if (!backend) return 1;
    backend->_background = {24, 28, 48, 255};
    {
        engine::Scene scene;
        GameScene game(scene);
        game.start();
        engine::FrameLoop loop;
        engine::connect_frame_loop(loop, scene, *backend);
        Player player(game, *backend, *settings);
        while (player.step()) {
            loop.step_frame();
            if (scene.quit_requested()) break;
            backend->wait_for_next_frame(loop);
        }
        engine::workers().wait_idle();
    }
    return 0;
}
