// The first use of the vocabulary, in a process of its own: nothing may have used the class before.
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>

#include "vocabulary/vocabulary.hpp"

namespace {

using Fields = std::array<const vocabulary::WordSet*, 6>;

Fields read_fields() {
    return {Vocabulary::_vocabulary_00.load(), Vocabulary::_vocabulary_01.load(),
            Vocabulary::_vocabulary_02.load(), Vocabulary::_vocabulary_03.load(),
            Vocabulary::_vocabulary_04.load(), Vocabulary::_vocabulary_05.load()};
}

TEST(VocabularyFirstUse, TwoThreadsAtOnceFillOnceAndBothSeeCompleteSets) {
    // Unfilled until the first test.
    for (const auto* field : read_fields()) ASSERT_EQ(field, nullptr);

    std::latch start(2);
    bool answers[2][3] = {};
    Fields seen[2] = {};
    auto first_test = [&](int t, const char* held, const char* also_held) {
        start.arrive_and_wait();
        answers[t][0] = Vocabulary::is_in_vocubulary(held);
        answers[t][1] = Vocabulary::is_in_vocubulary(also_held);
        answers[t][2] = Vocabulary::is_in_vocubulary("tile");
        seen[t] = read_fields();
    };
    std::thread a(first_test, 0, "zebra", "ad");
    std::thread b(first_test, 1, "tiles", "zoster");
    a.join();
    b.join();

    for (const auto& thread_answers : answers) {
        EXPECT_TRUE(thread_answers[0]);
        EXPECT_TRUE(thread_answers[1]);
        EXPECT_FALSE(thread_answers[2]);
    }
    // A second filling would have stored new sets; both threads and later readers see the same ones.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], read_fields());
    const std::array<std::size_t, 6> entries = {3271, 3088, 3369, 2381, 2495, 3397};
    for (std::size_t n = 0; n < entries.size(); ++n) {
        ASSERT_NE(seen[0][n], nullptr);
        EXPECT_EQ(seen[0][n]->size(), entries[n]) << "set " << n;
    }
}

}  // namespace
