/*
 * Checks the praise texts drawn at random and the cancelling of a celebration. Both tests go
 * through the hub of the fixture's world. The first draws many messages from a fixed seed and
 * counts them, and the second steps the clock past a reset to see that nothing arrives late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/random.hpp"
#include "windows_fixture.hpp"

namespace {

class AnimationHubTest : public WindowsFixture {
protected:
    AnimationHub& hub() { return *world->hub; }
};

// Every praise text can be drawn, "Special" twice as often, each with one to three "!".
TEST_F(AnimationHubTest, PraiseIsOneOfTheTextsWithOneToThreeExclamations) {
    engine::random::init_state(12345);
    std::map<std::string, int> texts;
    std::map<size_t, int> exclamations;
    // 27 texts with one counted twice make 28 equal shares, so 28'000 draws give about 1000 for
    // each text and 2000 for "Special".
    constexpr int draws = 28'000;
    for (int i = 0; i < draws; ++i) {
        std::string message = hub().get_random_win_message();
        const size_t bang = message.find('!');
        ASSERT_NE(bang, std::string::npos) << message;
        // From the first "!" on there may be nothing else, so the size less that position is the
        // number of marks.
        ASSERT_EQ(message.find_first_not_of('!', bang), std::string::npos) << message;
        ++exclamations[message.size() - bang];
        ++texts[message.substr(0, bang)];
    }
    EXPECT_EQ(texts.size(), 27u);
    for (const auto& [text, count] : texts)
        EXPECT_TRUE(std::find(hub()._win_messages.begin(), hub()._win_messages.end(), text) != hub()._win_messages.end())
            << text;
    EXPECT_NEAR(texts["Special"], 2000, 250);
    EXPECT_NEAR(texts["Great"], 1000, 180);
    EXPECT_NEAR(texts["Board Completed"], 1000, 180);
    EXPECT_EQ(exclamations.size(), 3u);
    for (size_t k = 1; k <= 3; ++k) EXPECT_NEAR(exclamations[k], draws / 3, 500) << k;
}

// Reset cancels a running celebration: the message goes, and its end never comes.
TEST_F(AnimationHubTest, ResetCancelsTheCelebration) {
    hub().animation_board_completed();
    EXPECT_TRUE(hub()._big_message->active_self());
    EXPECT_TRUE(hub().is_celebrating());
    world->backend->step_seconds(1.0);
    hub().animation_reset();
    EXPECT_FALSE(hub()._big_message->active_self());
    EXPECT_FALSE(hub().is_celebrating());
    // Time runs on after the reset, so an end still scheduled would show itself in the log.
    world->backend->step_seconds(5.0);
    EXPECT_FALSE(hub()._big_message->active_self());
    EXPECT_FALSE(engine::log::captured_contains("AnimationHub, celebration of level"));
}

}  // namespace
