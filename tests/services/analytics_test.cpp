// Analytics events: every event with its parameters, in order and with each client's types, the
// custom-event client first; and the desktop clients' JSON lines.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/worker_pool.hpp"
#include "services/analytics_file_clients.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

// Both clients write into one list, so the order between them shows.
struct Received {
    // Holds "custom" or "app", written by the recorder that got the event. It also tells which
    // parameter list below is filled; the other stays empty.
    std::string client;
    std::string name;
    std::vector<CustomEventParameter> custom;
    std::vector<AppAnalyticsParameter> app;
};

// Records into a list owned elsewhere and held by reference, so that list must outlive the client.
class RecordingCustomClient final : public CustomEventClient {
public:
    explicit RecordingCustomClient(std::vector<Received>& out) : _out(out) {}
    void custom_event(const std::string& name, const std::vector<CustomEventParameter>& values) override {
        // Recorded before the throw below, so a failing delivery still shows in the list.
        // AFailingClientCostsOnlyItsOwnEvent relies on this when it expects two entries.
        _out.push_back({"custom", name, values, {}});
        if (throws) throw std::runtime_error("client down");
    }
    bool throws = false;

private:
    std::vector<Received>& _out;
};

class RecordingAppClient final : public AppAnalyticsClient {
public:
    explicit RecordingAppClient(std::vector<Received>& out) : _out(out) {}
    void log_event(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override {
        _out.push_back({"app", name, {}, parameters});
    }

private:
    std::vector<Received>& _out;
};

// A manager wired to both recorders and to a level that tests can change. The recorders refer to
// the received member and the callback captures this, so a world must stay where it was built: a
// copy's callback would still read the first world's level.
struct AnalyticsWorld {
    AnalyticsWorld() {
        custom = std::make_shared<RecordingCustomClient>(received);
        analytics._custom_event_client = custom;
        analytics._app_analytics_client = std::make_shared<RecordingAppClient>(received);
        // Reads the level when an event asks for it, not when the world is built, so a case can
        // set the level just before it sends.
        analytics.callback_get_current_level_data = [this] { return level; };
    }
    // Declared before the manager, so it is destroyed after the manager and the recorders that
    // write into it.
    std::vector<Received> received;
    // The manager shares this same object; keeping the concrete type here lets a test switch
    // throws on after wiring.
    std::shared_ptr<RecordingCustomClient> custom;
    AnalyticsManager analytics;
    CurrentLevelData level;
};

using P = CustomEventParameter;
using A = AppAnalyticsParameter;

TEST(Analytics, EveryEventReachesBothClientsWithItsParametersInOrder) {
    struct Case {
        // Both the event name expected at each client and the trace label. Two rows share
        // "level_end" and two share "configuration", so the label alone doesn't single out the
        // row.
        const char* name;
        std::function<void(AnalyticsManager&, CurrentLevelData&)> send;
        std::vector<P> custom;
        std::vector<A> app;
    };
    // 12.345 has no exact float form. The app client is expected to get this float widened to
    // double, which differs from the double literal 12.345, so both expectations derive from this
    // one constant.
    const float seconds = 12.345f;
    // The literals spell out each type on purpose. On the custom side game_mode is uint32 in the
    // level_start and level_end rows but int32 in hint and restart, while the app side takes
    // integers and booleans as int64 and floats as double.
    const Case cases[] = {
        {"level_start",
         [](AnalyticsManager& a, CurrentLevelData&) { a.event_level_start(GameMode::OmbrevaneThree, 0); },
         {{"game_mode", uint32_t{2}}, {"level_number", int32_t{0}}},
         {{"game_mode", int64_t{2}}, {"level_number", int64_t{0}}}},
        {"level_end",
         [seconds](AnalyticsManager& a, CurrentLevelData&) { a.event_level_end(GameMode::OmbrevaneTwo, 7, true, seconds, 33, 2); },
         {{"game_mode", uint32_t{1}}, {"level_number", int32_t{7}}, {"is_successful", true}, {"time_played", seconds},
          {"touches", uint32_t{33}}, {"hints_used", uint32_t{2}}},
         {{"game_mode", int64_t{1}}, {"level_number", int64_t{7}}, {"is_successful", int64_t{1}},
          {"time_played", static_cast<double>(seconds)}, {"touches", int64_t{33}}, {"hints_used", int64_t{2}}}},
        {"level_end",  // an abandoned level
         [](AnalyticsManager& a, CurrentLevelData&) { a.event_level_end(GameMode::OmbrevaneOne, 3, false, 0.5f, 4294967295u, 0); },
         {{"game_mode", uint32_t{0}}, {"level_number", int32_t{3}}, {"is_successful", false}, {"time_played", 0.5f},
          {"touches", uint32_t{4294967295u}}, {"hints_used", uint32_t{0}}},
         {{"game_mode", int64_t{0}}, {"level_number", int64_t{3}}, {"is_successful", int64_t{0}}, {"time_played", 0.5},
          {"touches", int64_t{4294967295}}, {"hints_used", int64_t{0}}}},
        {"window_opened",
         [](AnalyticsManager& a, CurrentLevelData&) { a.event_window_opened(UIWindowName::achievements); },
         {{"window_id", int32_t{8}}},
         {{"window_id", int64_t{8}}}},
        {"configuration",
         [](AnalyticsManager& a, CurrentLevelData&) {
             a.event_configuration(AnalyticsManager::EventConfiguration::MusicVolumeChanged, 55);
         },
         {{"event_configuration", uint32_t{1}}, {"arg", uint32_t{55}}},
         {{"event_configuration", int64_t{1}}, {"arg", int64_t{55}}}},
        {"configuration",  // a negative argument is taken as unsigned and zero-extended
         [](AnalyticsManager& a, CurrentLevelData&) { a.event_configuration(AnalyticsManager::EventConfiguration::RateUs, -1); },
         {{"event_configuration", uint32_t{7}}, {"arg", uint32_t{4294967295u}}},
         {{"event_configuration", int64_t{7}}, {"arg", int64_t{4294967295}}}},
        {"hint",
         [](AnalyticsManager& a, CurrentLevelData& level) {
             // Must be set before the event, which has no level arguments and reads them through
             // the callback. The 1234 milliseconds are expected as 1.234 seconds; the trailing 0
             // has no counterpart among the expected parameters.
             level = {GameMode::OmbrevaneFive, 11, 1234, 9, 0};
             a.event_hint(AnalyticsManager::EventHint::HintNo);
         },
         {{"event_hint", uint32_t{2}}, {"game_mode", int32_t{4}}, {"level_number", int32_t{11}},
          {"time_played_in_seconds", 1.234f}, {"touches", uint32_t{9}}},
         {{"event_hint", int64_t{2}}, {"game_mode", int64_t{4}}, {"level_number", int64_t{11}},
          {"time_played_in_seconds", static_cast<double>(1.234f)}, {"touches", int64_t{9}}}},
        {"restart",  // at the first level of a pack
         [](AnalyticsManager& a, CurrentLevelData& level) {
             // Level number 0 is a real level here and must still be sent, not taken for a missing
             // one. 60001 milliseconds become 60.001 seconds.
             level = {GameMode::OmbrevaneOne, 0, 60001, 5, 0};
             a.event_restart();
         },
         {{"game_mode", int32_t{0}}, {"level_number", int32_t{0}}, {"time_played_in_seconds", 60.001f},
          {"touches", uint32_t{5}}},
         {{"game_mode", int64_t{0}}, {"level_number", int64_t{0}}, {"time_played_in_seconds", static_cast<double>(60.001f)},
          {"touches", int64_t{5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so the list starts empty and the count of two below covers
        // this event alone.
        AnalyticsWorld world;
        c.send(world.analytics, world.level);
        // Stops the test here on a wrong count, because the next lines index both entries.
        ASSERT_EQ(world.received.size(), 2u);
        EXPECT_EQ(world.received[0].client, "custom");
        EXPECT_EQ(world.received[1].client, "app");
        EXPECT_EQ(world.received[0].name, c.name);
        EXPECT_EQ(world.received[1].name, c.name);
        // Compares whole lists, so a missing, extra or reordered parameter fails as well as a
        // wrong value.
        EXPECT_EQ(world.received[0].custom, c.custom);
        EXPECT_EQ(world.received[1].app, c.app);
    }
}

TEST(Analytics, AFailingClientCostsOnlyItsOwnEvent) {
    AnalyticsWorld world;
    world.custom->throws = true;
    world.analytics.event_level_start(GameMode::OmbrevaneOne, 1);
    // The custom entry was recorded before its client threw; the second entry shows that the
    // manager caught the exception and went on to the app client.
    ASSERT_EQ(world.received.size(), 2u);
    EXPECT_EQ(world.received[1].client, "app");

    // Neither clients nor the level callback are set, so this fails if the manager calls an empty
    // one.
    AnalyticsManager unconnected;
    unconnected.event_restart();  // no clients, no level: nothing happens
}

nlohmann::json read_lines(const std::filesystem::path& file) {
    // The file clients write on the worker pool, so reading before it is idle could miss lines.
    engine::workers().wait_idle();
    nlohmann::json lines = nlohmann::json::array();
    std::ifstream in(file);
    // A malformed line makes parse throw and fails the test. A file that can't be opened gives an
    // empty array, which the callers' size checks catch.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Analytics, DesktopClientsAppendOneTypedJsonLinePerEvent) {
    // Fixes the time stamped on each line: the 250 milliseconds must come out as ".250Z".
    engine::install_test_clock(engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 250, engine::DateTimeKind::utc));
    const auto folder = test_support::unique_temp_folder("ombrevane-analytics");
    // The clients append, so lines left by an earlier run would upset the counts. Removing a file
    // that isn't there is no error.
    std::filesystem::remove(folder / "custom.jsonl");
    std::filesystem::remove(folder / "app.jsonl");
    AnalyticsManager analytics;
    analytics._custom_event_client = std::make_shared<CustomEventFileClient>(folder / "custom.jsonl");
    analytics._app_analytics_client = std::make_shared<AppAnalyticsFileClient>(folder / "app.jsonl");
    analytics.event_level_start(GameMode::OmbrevaneTwo, 4);
    analytics.event_level_end(GameMode::OmbrevaneTwo, 4, false, 12.345f, 6, 1);

    const nlohmann::json custom = read_lines(folder / "custom.jsonl");
    const nlohmann::json app = read_lines(folder / "app.jsonl");
    ASSERT_EQ(custom.size(), 2u);
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(custom[0]["time"], "2025-03-14T09:00:00.250Z");
    EXPECT_EQ(custom[0]["name"], "level_start");
    // JSON numbers don't tell int32 from uint32, so each parameter carries its type by name. Array
    // order matters in this comparison; the order of keys within an object does not.
    EXPECT_EQ(custom[0]["parameters"], nlohmann::json::parse(R"([{"name":"game_mode","type":"uint32","value":1},
                                                                  {"name":"level_number","type":"int32","value":4}])"));
    // Parameters keep the order of the event: game_mode is 0, level_number 1, is_successful 2 and
    // time_played 3.
    const nlohmann::json& end = custom[1]["parameters"];
    EXPECT_EQ(end[2], nlohmann::json::parse(R"({"name":"is_successful","type":"bool","value":false})"));
    EXPECT_EQ(end[3]["type"], "float");
    // Narrowed back to float before comparing, since the JSON number is read as a double and
    // needn't equal the double literal 12.345.
    EXPECT_EQ(end[3]["value"].get<float>(), 12.345f) << "a float reads back as the same float";

    EXPECT_EQ(app[1]["name"], "level_end");
    // The same false that the custom file keeps as a bool is an int64 0 here.
    EXPECT_EQ(app[1]["parameters"][2], nlohmann::json::parse(R"({"name":"is_successful","type":"int64","value":0})"));
    EXPECT_EQ(app[1]["parameters"][3]["type"], "double");
    EXPECT_EQ(app[1]["parameters"][3]["value"].get<double>(), static_cast<double>(12.345f));
    std::filesystem::remove_all(folder);
}

// Anything but a regular file where the events go is neither waited on nor written into: one
// warning, that client writes nothing more, and the file worker stays free for the next task.
TEST(Analytics, AnUnwritableEventsFileIsLoggedOnceAndTheGameGoesOn) {
    engine::log::set_stderr_enabled(false);
    const auto folder = test_support::unique_temp_folder("ombrevane-analytics-blocked");
    for (const test_support::OddFile kind : test_support::all_odd_files) {
        SCOPED_TRACE(test_support::odd_file_name(kind));
        test_support::Watchdog watchdog(std::string("an events file that is ") + test_support::odd_file_name(kind));
        // Cleared for each kind, so the count of one warning below is per kind and not a running
        // total.
        engine::log::clear_capture();
        test_support::put_odd_file(kind, folder / "events.jsonl");
        CustomEventFileClient client(folder / "events.jsonl");
        AppAnalyticsFileClient other(folder / "other.jsonl");
        client.custom_event("restart", {});
        // The second event is what proves the "once": a client that tried again would log a second
        // warning.
        client.custom_event("restart", {});
        other.log_event("restart", {});
        // The writes and their warnings happen on the worker, so the log and the files are checked
        // only after it has finished.
        engine::workers().wait_idle();
        // Counted rather than searched for, because a search would also pass with two warnings.
        int warnings = 0;
        for (const auto& line : engine::log::captured())
            warnings += line.text.find("could not write the events file") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "; its events are dropped for this session."));
        // The client must not have replaced the odd file with a plain one in order to write.
        EXPECT_FALSE(std::filesystem::is_regular_file(folder / "events.jsonl"));
        std::ifstream in(folder / "other.jsonl");
        std::string line;
        EXPECT_TRUE(std::getline(in, line)) << "the other client still writes";
        // Otherwise the next kind could pass on the line written in this round.
        std::filesystem::remove(folder / "other.jsonl");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
