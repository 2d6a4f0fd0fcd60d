// The advertising settings content file: the committed one, and malformed ones, which fall back
// value by value to the defaults with test mode on.
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "services/advertisements_settings.hpp"

namespace {

TEST(AdvertisementsSettings, TheCommittedFileKeepsTestModeOnAndNoIdentifiers) {
    engine::log::set_stderr_enabled(false);
    const AdvertisementsSettings settings =
        advertisements_settings_load(engine::assets::path("services/advertisements.json"));
    // This check gives the next ones their meaning: a broken file would also end up with test mode
    // on and no identifiers, through the defaults.
    EXPECT_TRUE(settings.errors.empty());
    EXPECT_TRUE(settings.test_mode);
    EXPECT_TRUE(settings.game_id_google.empty());
    EXPECT_TRUE(settings.game_id_apple.empty());
    EXPECT_GT(settings.simulated_loading_seconds, 0.0);
    EXPECT_GT(settings.simulated_playing_seconds, 0.0);
}

TEST(AdvertisementsSettings, MalformedValuesKeepTheirDefaults) {
    engine::log::set_stderr_enabled(false);
    // Each row pairs a text with the values that must come out of it. In "test mode as text" the
    // quoted "false" counts as one error and test mode stays on, yet the identifier "77" from the
    // same object is kept. A text that is no JSON object gives one error and the defaults
    // throughout, such as 3.0 seconds of loading.
    struct Case {
        const char* name;
        const char* text;
        size_t errors;
        bool test_mode;
        std::string game_id;
        double loading_seconds;
    } cases[] = {
        {"all set", R"({"game_id_google": "1234", "test_mode": false, "simulated_loading_seconds": 0.5})", 0, false,
         "1234", 0.5},
        {"empty object", "{}", 0, true, "", 3.0},
        {"not JSON", "{\"test_mode\": fal", 1, true, "", 3.0},
        {"a list", "[true]", 1, true, "", 3.0},
        {"test mode as text", R"({"test_mode": "false", "game_id_google": "77"})", 1, true, "77", 3.0},
        {"identifier as a number", R"({"game_id_google": 1234})", 1, true, "", 3.0},
        {"negative time", R"({"simulated_loading_seconds": -1})", 1, true, "", 3.0},
        {"a day", R"({"simulated_loading_seconds": 86400})", 1, true, "", 3.0},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const AdvertisementsSettings settings = advertisements_settings_parse(c.text, "advertisements.json");
        EXPECT_EQ(settings.errors.size(), c.errors);
        EXPECT_EQ(settings.test_mode, c.test_mode);
        EXPECT_EQ(settings.game_id_google, c.game_id);
        EXPECT_DOUBLE_EQ(settings.simulated_loading_seconds, c.loading_seconds);
        // Searching backwards from position 0 can match only at the start, so each error must
        // begin with the file name passed in above.
        for (const std::string& error : settings.errors) EXPECT_EQ(error.rfind("AdvertisementsSettings, advertisements.json", 0), 0u);
    }
}

}  // namespace
