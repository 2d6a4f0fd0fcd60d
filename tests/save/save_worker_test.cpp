// The background write: one at a time, dropped requests, what is published, and failures.
#include <chrono>
#include <future>
#include <thread>

#include "save_controller_fixture.hpp"
#include "tests/support/odd_files.hpp"

using namespace save_test;

namespace {
// Reads the counter that record_game_started(GameMode::OmbrevaneOne, 3) raises: level id 3 in the
// first mode's save. The tree passed in must hold at least four levels in that mode.
uint32_t attempts(const R::PersistentData& tree) {
    return (*(*tree._game_state_save->_save)[0]->_level_scores)[3]->_play_attempts;
}
}  // namespace

TEST_F(SaveControllerTest, CleanTreeIsNotWritten) {
    write_file(stored_tree()->convert_persistent_data_to_byte_array());
    controller->load(path);
    finish();
    // Taken once the load has settled, so the comparison covers only the request below. The empty
    // notice list covers the load as well, since nothing clears it in between.
    const Bytes before = file_bytes();
    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty());
    finish();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(file_bytes(), before);
    EXPECT_FALSE(controller->_is_saving);
}

TEST_F(SaveControllerTest, RequestDuringAWriteIsDroppedAndItsChangeStaysDirty) {
    controller->load(path);
    finish();
    // With no file at the path, load itself starts a write. finish() lets it land, and the clear
    // drops its notice so that the counts below start at zero.
    saved.clear();

    controller->record_game_started(GameMode::OmbrevaneOne, 3);
    EXPECT_TRUE(controller->_is_saving);
    controller->record_game_started(GameMode::OmbrevaneOne, 3);  // the level's first moved tile
    finish();
    ASSERT_EQ(saved.size(), 1u);
    // The running write carries the tree as it stood at the first call, so the file holds 1 while
    // memory holds 2. The dirty flag has to outlive that write's completion, or the next
    // save-if-dirty request would skip the second attempt.
    EXPECT_EQ(attempts(*file_tree()), 1u);
    EXPECT_EQ(attempts(*controller->_persistent_data), 2u);
    EXPECT_TRUE(controller->_persistent_data->_is_dirty);
    EXPECT_FALSE(controller->_is_saving);

    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty());
    finish();
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(attempts(*file_tree()), 2u);
    EXPECT_FALSE(controller->_persistent_data->_is_dirty);
}

// At quit the game ends: a change dropped during a running write must still reach the file.
TEST_F(SaveControllerTest, QuitDuringAWriteWritesTheLaterChange) {
    controller->load(path);
    finish();
    saved.clear();

    // Keeps the worker busy, so the write below is still running when the game quits.
    engine::workers().run([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    controller->record_game_started(GameMode::OmbrevaneOne, 3);
    ASSERT_TRUE(controller->_is_saving);
    controller->record_game_started(GameMode::OmbrevaneOne, 3);  // dropped: a write is running
    controller->on_application_quit();

    // Checked before any finish(), so the quit itself must have brought the second attempt to the
    // file and cleared both flags.
    EXPECT_EQ(attempts(*file_tree()), 2u);
    EXPECT_FALSE(controller->_persistent_data->_is_dirty);
    EXPECT_FALSE(controller->_is_saving);
    // Only the messenger is dispatched, without run_posted, so both notices are counted while the
    // first write's completion is still waiting.
    engine::Messenger::default_instance().dispatch();
    EXPECT_EQ(saved.size(), 2u);

    // The first write's completion, still posted, changes nothing.
    finish();
    EXPECT_EQ(attempts(*file_tree()), 2u);
    EXPECT_FALSE(controller->_persistent_data->_is_dirty);
    EXPECT_EQ(saved.size(), 2u);
}

// A quit never hangs on the file worker: with the worker stuck behind another task, the quit waits
// a moment for the write, then goes without it, and writes nothing beside it.
TEST_F(SaveControllerTest, QuitWithTheWorkerStuckDoesNotWaitForIt) {
    controller->load(path);
    finish();
    saved.clear();
    // The worker blocks until this promise is set. If the ASSERT below returns early, destroying
    // the promise also ends the wait, so wait_idle in TearDown does not hang.
    std::promise<void> release;
    engine::workers().run([stuck = release.get_future().share()] { stuck.wait(); });
    controller->record_game_started(GameMode::OmbrevaneOne, 3);
    ASSERT_TRUE(controller->_is_saving);
    {
        test_support::Watchdog watchdog("a quit with the file worker stuck", std::chrono::seconds(10));
        const auto start = std::chrono::steady_clock::now();
        controller->on_application_quit();
        // Measured with steady_clock because the engine's clock is the test clock here, which does
        // not follow real time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, PersistentDataController::quit_wait_limit + std::chrono::seconds(1));
    }
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "on_application_quit, the save being written has not ended"));
    // The file is still the one written at load, with 0 attempts: the quit started no second write
    // next to the queued one.
    EXPECT_EQ(attempts(*file_tree()), 0u);
    // Once free, the worker writes the save it was given.
    release.set_value();
    finish();
    EXPECT_EQ(attempts(*file_tree()), 1u);
}

TEST_F(SaveControllerTest, PublishedBytesAreTheFile) {
    controller->load(path);
    finish();
    saved.clear();
    // The cast holds because SetUp installed the test clock.
    auto& clock = static_cast<engine::TestClock&>(engine::clock());
    clock.advance(90.5);
    R::LevelMetrics metrics;
    metrics._play_time_in_milliseconds = 61'234;
    controller->record_game_ended(GameMode::OmbrevaneThree, 0, false, metrics);
    finish();
    ASSERT_EQ(saved.size(), 1u);
    const Bytes file = file_bytes();
    EXPECT_EQ(*saved[0]._persistent_data_as_byte_array, file);
    EXPECT_EQ(saved[0]._total_play_time, controller->_persistent_data->get_total_play_time());
    EXPECT_EQ(saved[0]._total_play_time.ticks, 61'234LL * engine::TimeSpan::ticks_per_millisecond);
    const auto tree = file_tree();
    // The bytes are encoded while the tree is still dirty, so the flag reads true in the file.
    EXPECT_TRUE(tree->_is_dirty);
    // 12:00:00 plus 90.5 seconds gives 12:01:30.5 UTC in the file, while the live tree keeps its
    // date with the local kind.
    EXPECT_EQ(tree->_save_date, start_time.add(engine::TimeSpan::from_seconds(90.5)));
    EXPECT_EQ(controller->_persistent_data->_save_date.kind(), engine::DateTimeKind::local);
    // No file with the ".writing" suffix may remain beside the target once a write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".writing"));
}

TEST_F(SaveControllerTest, WriteIntoAMissingFolderFailsAndKeepsTheTreeDirty) {
    // The folder "gone" is never created, so the write that load starts cannot open its file.
    const std::string missing = (folder / "gone" / "b50ab2be3875eee6").string();
    controller->load(missing);
    finish();
    const auto lines = engine::log::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::log::Level::error);
    EXPECT_TRUE(lines[0].text.starts_with("PersistentDataController, could not save_if_dirty file, ex: "));
    EXPECT_NE(lines[0].text.find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(lines[0].text.ends_with("."));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(controller->_persistent_data->_is_dirty);
    // A failed write must leave no save date, and the saving flag must fall as well, or later
    // requests would be dropped as if a write were still running.
    EXPECT_EQ(controller->_persistent_data->_save_date.ticks(), 0u);
    EXPECT_FALSE(controller->_is_saving);

    // The next trigger tries again.
    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty());
    finish();
    EXPECT_EQ(engine::log::captured().size(), 2u);
}

TEST_F(SaveControllerTest, CopyAdoptedDuringAWriteStaysDirty) {
    controller->load(path);
    finish();
    controller->record_game_started(GameMode::OmbrevaneOne, 3);
    auto copy = stored_tree();
    // 1'000'000 ms puts the copy's play time ahead of the live tree's, which has none recorded.
    mode(*copy, 0)._play_time_in_milliseconds = 1'000'000;
    engine::Messenger::default_instance().publish(
        EventPersistantDataLoad(std::make_shared<engine::MemoryStream>(copy->convert_persistent_data_to_byte_array())));
    finish();
    // The copy was clean when encoded, yet it must end dirty and undated: the write under way held
    // the old tree, so its completion says nothing about the copy. The 0 attempts show that the
    // copy replaced the live tree, which had 1.
    EXPECT_TRUE(controller->_persistent_data->_is_dirty);
    EXPECT_EQ(controller->_persistent_data->_save_date.ticks(), 0u);
    EXPECT_EQ(attempts(*controller->_persistent_data), 0u);
}

TEST(SavedDataMessages, ConstructorsRefuseAbsentPayloads) {
    // Returns the exception's text, or "no failure", which contains neither parameter name and so
    // fails the checks below. An exception of another type escapes and fails the test.
    auto message_of = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_NE(message_of([] { EventPersistantDataSaving(engine::TimeSpan{}, nullptr); }).find("persistentDataAsByteArray"),
              std::string::npos);
    EXPECT_NE(message_of([] { EventPersistantDataLoad(nullptr); }).find("persistent_data_as_stream"), std::string::npos);
    // An empty byte array is accepted; only a null pointer is refused.
    EXPECT_NO_THROW(EventPersistantDataSaving(engine::TimeSpan{}, std::make_shared<const std::vector<uint8_t>>()));
}
