/*
 * Lets a test follow saved data to the cloud slot and back. Outward, a saving notice is relayed as
 * a cloud-save request with its play time and bytes; inward, the bytes read after sign-in are
 * recorded in `published` and passed to the saved data as a load. A test fills the slot and
 * scripts the answers, then signs in or requests a save, then runs frames so the answers arrive.
 * The messenger, log and worker pool belong to the whole process, so only one world should exist
 * at a time.
 */
#pragma once
// The road of the cloud copy on its own: the saved data over a temporary data folder, the play
// services manager over the scripted service, and the two relays the game flow runs between them,
// on the headless back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/saved_data_messages.hpp"
#include "scripted_play_games.hpp"
#include "services/google_game_manager.hpp"
#include "tests/support/unique_temp.hpp"

class FiveLevelsEach final : public LevelAmountSource {
public:
    // The same count for any mode, so the trees built here do not depend on real level packs.
    uint32_t level_get_amount(GameMode) const override { return 5; }
};

struct CloudWorld {
    CloudWorld() {
        // Subscriptions left by an earlier test would otherwise receive this world's messages too.
        engine::Messenger::default_instance().reset();
        engine::log::set_stderr_enabled(false);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        saved = &scene.create_object("Saved").add_component<PersistentDataController>();
        // Set before `init` and `load` below, so the controller has its level counts by then.
        saved->_levels_manager = &counts;
        service = &scene.create_object("Service").add_component<ScriptedPlayGames>();
        google = &scene.create_object("Google").add_component<GoogleGameManager>();
        google->_play_games = service;
        google->_persistent_data_controller = saved;
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        scene.start();

        auto& messenger = engine::Messenger::default_instance();
        // First relay: a finished local save becomes a request to write the same bytes to the
        // cloud.
        messenger.subscribe<EventPersistantDataSaving>([](const EventPersistantDataSaving& m) {
            engine::Messenger::default_instance().publish(
                EventGoogleGame_SaveGameDataToCloud(m._total_play_time, m._persistent_data_as_byte_array));
        });
        // Second relay. It captures this world, which is why the destructor resets the messenger.
        messenger.subscribe<EventGoogleGame_GameDataFromCloudAfterConnection>(
            [this](const EventGoogleGame_GameDataFromCloudAfterConnection& m) {
                // A copy is kept before the load is published, so a test can compare the bytes
                // exactly as they were handed over.
                published.push_back(*m.game_save);
                engine::Messenger::default_instance().publish(
                    EventPersistantDataLoad(std::make_shared<engine::MemoryStream>(*m.game_save)));
            });
        saved->init();
        saved->load((folder / "b50ab2be3875eee6").string());
        google->init();
        frames(2);
        // Start-up lines are dropped here, so a test that searches the log sees only what happens
        // after construction.
        engine::log::clear_capture();
    }
    ~CloudWorld() {
        // Work still in the pool could write into the folder, so it has to finish before the
        // folder is removed.
        engine::workers().wait_idle();
        engine::Messenger::default_instance().reset();
        std::filesystem::remove_all(folder);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Waiting before each frame lets that frame see finished worker results, so the number
            // of frames an answer takes does not depend on thread timing.
            engine::workers().wait_idle();
            backend->step_frame();
        }
        engine::workers().wait_idle();
    }

    // The bytes of a tree that has played `minutes` in the first pack.
    std::vector<uint8_t> tree_bytes(int minutes) const {
        // A separate controller builds the tree, so the world's own record is left untouched.
        PersistentDataController other;
        other._levels_manager = &counts;
        other.blank_initialization();
        set_minutes(*other._persistent_data, minutes);
        return other._persistent_data->convert_persistent_data_to_byte_array();
    }
    // Writes the time in milliseconds into the first pack only: 30 minutes become 1,800,000.
    static void set_minutes(PersistentDataRecords::PersistentData& tree, int minutes) {
        (*tree._game_state_save->_save)[0]->_play_time_in_milliseconds = static_cast<uint32_t>(minutes) * 60'000u;
    }
    double local_minutes() const { return saved->_persistent_data->get_total_play_time().total_seconds() / 60.0; }

    // A local save of `minutes` as the saved data's write notice would bring it.
    void save_request(int minutes) {
        // The stated play time and the bytes come from the same `minutes`, so they agree, as they
        // would for a real save.
        engine::Messenger::default_instance().publish(EventGoogleGame_SaveGameDataToCloud(
            engine::TimeSpan::from_seconds(minutes * 60.0), std::make_shared<const std::vector<uint8_t>>(tree_bytes(minutes))));
    }
    void put_in_cloud(int minutes) {
        service->slot_exists = true;
        service->slot_bytes = tree_bytes(minutes);
        service->slot_played_time = engine::TimeSpan::from_seconds(minutes * 60.0);
    }
    // Signs in and lets every answer come.
    void sign_in(int frames_to_wait = 10) {
        google->sign_in();
        frames(frames_to_wait);
    }

    // Initialised before the constructor body runs, which uses it straight away.
    const std::filesystem::path folder = test_support::unique_temp_folder("ombrevane-cloud-world");
    FiveLevelsEach counts;
    engine::Scene scene;
    PersistentDataController* saved = nullptr;
    ScriptedPlayGames* service = nullptr;
    GoogleGameManager* google = nullptr;
    // Declared after the scene it was built on, so it is destroyed first.
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::vector<std::vector<uint8_t>> published;
};
