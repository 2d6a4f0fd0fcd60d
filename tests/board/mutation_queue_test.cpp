/*
 * Queues three update requests behind the verification a new board starts, then steps time and
 * checks that they run in the order they were made, each adding one verification.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_fixture.hpp"

namespace board_test {
namespace {

using MutationQueue = BoardFixture;

TEST_F(MutationQueue, RequestsRunFirstInFirstOut) {
    create_board(run_board);
    ASSERT_TRUE(mutations->is_running()) << "the new board's first verification still holds the queue";
    std::vector<std::string> runs;
    for (const char* name : {"first", "second", "third"}) {
        auto request = std::make_shared<MutationSystem::MutationRequestData>();
        request->mutation_event = MutationSystem::MutationEvent::update;
        // The callback runs after the loop has moved on, so it copies the name pointer and refers
        // only to runs.
        request->callback_before_mutation_run = [&runs, name] { runs.push_back(name); };
        mutations->mutation_request(request);
    }
    EXPECT_EQ(mutations->queued_requests(), 3u);
    backend->step_seconds(0.3);
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(verifications, 4) << "the board's first verification and one per request";
}

}  // namespace
}  // namespace board_test
