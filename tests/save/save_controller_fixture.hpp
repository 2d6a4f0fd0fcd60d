#pragma once
// A controller over a temporary data folder with the test clock; collects the write notices and
// finishes pending writes on demand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/worker_pool.hpp"
#include "save/persistent_data_encoding.hpp"
#include "save/saved_data_messages.hpp"
#include "save_test_support.hpp"
#include "tests/support/unique_temp.hpp"

namespace save_test {

class SaveControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (folder / "b50ab2be3875eee6").string();
        engine::install_test_clock(start_time);
        engine::log::set_stderr_enabled(false);
        restart();
    }

    void TearDown() override {
        finish();
        engine::Messenger::default_instance().reset();
        controller.reset();
    }

    // A new controller, as after a restart of the game, with fresh subscriptions and log.
    void restart() {
        finish();
        engine::Messenger::default_instance().reset();
        engine::log::clear_capture();
        saved.clear();
        controller = std::make_unique<PersistentDataController>();
        controller->_levels_manager = &counts;
        engine::Messenger::default_instance().subscribe<EventPersistantDataSaving>(
            [this](const EventPersistantDataSaving& message) { saved.push_back(message); });
        controller->init();
    }

    // Lets a running write end and its completion and notice reach the main thread.
    static void finish() {
        engine::workers().wait_idle();
        engine::main_thread::run_posted();
        engine::Messenger::default_instance().dispatch();
    }

    Bytes file_bytes() const { return read_bytes(path); }
    static Bytes read_bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write_file(const Bytes& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::shared_ptr<R::PersistentData> file_tree() const { return save::decode_persistent_data(file_bytes()); }

    // A written-and-clean tree, as a previous run would leave it.
    std::shared_ptr<R::PersistentData> stored_tree() const {
        auto tree = blank_tree(counts);
        tree->_is_dirty = false;
        return tree;
    }

    static R::GameStateByGameModeSave& mode(R::PersistentData& tree, size_t m) {
        return *(*tree._game_state_save->_save)[m];
    }

    bool logged(const char* fragment) const { return engine::log::captured_contains(fragment); }

    inline static const engine::DateTime start_time =
        engine::DateTime::from_parts(2024, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::utc);
    FixedLevelCounts counts{{30, 30, 30, 30, 30}};
    const test_support::TemporaryFolder own{"ombrevane-save"};
    const std::filesystem::path folder = own.path();
    std::string path;
    std::unique_ptr<PersistentDataController> controller;
    std::vector<EventPersistantDataSaving> saved;
};

}  // namespace save_test
