// Commits save after save to one cloud folder as a game does, while another writer does the same:
// opens the slot, leaves it when it has played longer, else commits the bytes of a tree that has
// played that long. Round n plays <first ms> + n × <step ms>. Exits 1 when a request failed.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"
#include "services/local_play_games.hpp"
#include "tests/support/played_save.hpp"

namespace {

// Steps frames until the answer has come.
template <typename T>
bool wait_for(engine::HeadlessBackend& backend, const std::optional<T>& answer) {
    for (int frame = 0; frame < 100'000 && !answer; ++frame) {
        engine::workers().wait_idle();
        backend.step_frame();
    }
    return answer.has_value();
}

int fail(const std::string& what) {
    std::fprintf(stderr, "cloud_commit_writer: %s\n", what.c_str());
    for (const engine::log::Line& line : engine::log::captured())
        if (line.level == engine::log::Level::error) std::fprintf(stderr, "  %s\n", line.text.c_str());
    engine::log::clear_capture();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: cloud_commit_writer <cloud folder> <first ms> <step ms> <rounds>\n");
        return 2;
    }
    engine::log::set_stderr_enabled(false);
    const uint32_t first = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const uint32_t step = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const int rounds = std::atoi(argv[4]);

    engine::Scene scene;
    auto& service = scene.create_object("LocalPlayGames").add_component<LocalPlayGames>();
    service._cloud_folder = argv[1];
    service._sign_in_delay_seconds = 0;
    engine::HeadlessBackend backend(scene);
    scene.start();
    service.initialize(PlayGamesConfigurationBuilder().enable_saved_games().build());
    service.activate();
    std::optional<SignInStatus> signed_in;
    service.authenticate(true, [&](SignInStatus s) { signed_in = s; });
    if (!wait_for(backend, signed_in) || signed_in != SignInStatus::Success) return fail("the sign-in failed");

    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        const uint32_t played = first + static_cast<uint32_t>(round) * step;
        std::optional<SavedGameRequestStatus> opened;
        SavedGame game;
        service.open_with_automatic_conflict_resolution("gamesave_default", DataSource::ReadCacheOrNetwork,
                                                        ConflictResolutionStrategy::UseLongestPlaytime,
                                                        [&](SavedGameRequestStatus s, SavedGame g) { opened = s, game = g; });
        if (!wait_for(backend, opened) || opened != SavedGameRequestStatus::Success || !game) {
            ++failures;
            fail("round " + std::to_string(round) + ": the open failed");
            continue;
        }
        const engine::TimeSpan time = engine::TimeSpan::from_seconds(played / 1000.0);
        if (game->total_time_played > time) continue;  // the game leaves a copy that has played longer
        std::optional<SavedGameRequestStatus> committed;
        service.commit_update(game, {time, "Saved game at round " + std::to_string(round)}, test_support::played_save_bytes(played),
                              [&](SavedGameRequestStatus s, SavedGame) { committed = s; });
        if (!wait_for(backend, committed) || committed != SavedGameRequestStatus::Success) {
            ++failures;
            fail("round " + std::to_string(round) + ": the commit failed");
        }
    }
    engine::workers().wait_idle();
    return failures == 0 ? 0 : 1;
}
