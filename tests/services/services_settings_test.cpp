// The services' settings: the committed content file, and the defaults kept for bad values.
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "services/services_settings.hpp"

namespace {

// One test loads the JSON file kept in the source tree, the other parses short bad texts from
// memory. Both get back a ServicesSettings whose errors list holds the problems found, so a bad
// value leaves an entry there beside a usable default. The first test repeats values from the
// file, so the two change together.
TEST(ServicesSettings, TheCommittedFileReadsWithoutErrors) {
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    const ServicesSettings settings = services_settings_load(engine::assets::path("services/services.json"));
    EXPECT_TRUE(settings.errors.empty());
    EXPECT_FALSE(settings.leaderboard_id.empty());
    EXPECT_EQ(settings.cloud_folder_in("/data"), std::filesystem::path("/data/cloud"));
    EXPECT_EQ(settings.sign_in_result, SignInStatus::Success);
    EXPECT_EQ(settings.share_subject, "Subject goes here");
    EXPECT_EQ(settings.share_text, "Hello world!");
    EXPECT_EQ(settings.app_name_lowercase_underscores, "ombrevane");
    EXPECT_EQ(settings.app_name_uppercase_spaces, "Ombrevane");
}

TEST(ServicesSettings, ABadValueIsReportedByNameAndKeepsItsDefault) {
    engine::log::set_stderr_enabled(false);
    struct Case {
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"[1, 2]", "services.json, the file: not a JSON object."},
        {R"({"share": {"subject": "s", "text": "t"}, "application": {}})", "services.json, play_services: missing"},
        {R"({"play_services": {"sign_in_delay_seconds": -1}})", "play_services.sign_in_delay_seconds"},
        {R"({"play_services": {"sign_in_result": "Maybe"}})", "play_services.sign_in_result: not Success"},
        {R"({"play_services": {"cloud_folder": ""}})", "play_services.cloud_folder: empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ServicesSettings settings = services_settings_parse(c.text, "services.json");
        bool found = false;
        // One error containing the expected text is enough. Other entries may stand beside it, so
        // a case need not be a complete settings file.
        for (const std::string& e : settings.errors) found = found || e.find(c.reported) != std::string::npos;
        EXPECT_TRUE(found);
        // The -1 must not come through as a delay; comparing with a freshly built ServicesSettings
        // keeps the default's number out of the test.
        EXPECT_EQ(settings.sign_in_delay_seconds, ServicesSettings{}.sign_in_delay_seconds);
        EXPECT_EQ(settings.sign_in_result, SignInStatus::Success);
            EXPECT_EQ(settings.cloud_folder, std::filesystem::path("cloud"));
    }
    // An absolute cloud folder is used as it stands and /data is ignored, whereas the first test
    // gets /data/cloud.
    const ServicesSettings absolute =
        services_settings_parse(R"({"play_services": {"cloud_folder": "/mnt/sync/ombrevane"}})", "services.json");
    EXPECT_EQ(absolute.cloud_folder_in("/data"), std::filesystem::path("/mnt/sync/ombrevane"));
}

}  // namespace
