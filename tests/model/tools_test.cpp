/*
 * Pins the results of the shuffling, searching, date and bit helpers. The shuffles are compared
 * with the same algorithm written out in the test and fed by an equally seeded generator, so the
 * number, order and bounds of the draws matter as well as the outcome. The global draw counter
 * tells which forms use the engine's shared generator and which leave it alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "engine/date_time.hpp"
#include "engine/random.hpp"
#include "model/tools_controller.hpp"
#include "model/tools_order.hpp"

using model::ToolsController;
using model::ToolsOrder;

namespace {
std::vector<int> identity(int n) {
    std::vector<int> items(n);
    std::iota(items.begin(), items.end(), 0);
    return items;
}
}  // namespace

TEST(ToolsOrder, AmountIsAnEndPosition) {
    struct Case {
        // With size 10, start 2 and amount 5 the range ends at position 5, so k is 4 and 3: two
        // draws. Size 4 with amount 100 is cut to 4, giving k = 3, 2, 1. A negative start falls
        // outside the formula and is expected to draw nothing.
        int size, start, amount;
        uint64_t draws;
    };
    // Draws: one per k from min(size, amount) - 1 down to start + 1.
    for (const Case c : {Case{10, 2, 5, 2}, Case{10, 3, 2, 0}, Case{4, 0, 100, 3}, Case{6, 5, 6, 0}, Case{6, -1, 6, 0},
                         Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.size) + ", " + std::to_string(c.start) + ", " + std::to_string(c.amount));
        std::vector<int> items = identity(c.size);
        // The counter runs on through the whole process, so only the difference belongs to this
        // shuffle.
        const uint64_t before = engine::random::draw_count();
        ToolsOrder::shuffle(items, c.start, c.amount);
        EXPECT_EQ(engine::random::draw_count() - before, c.draws);
        const int end = std::min(c.size, c.amount);
        for (int i = 0; i < c.size; ++i) {
            if (i < c.start || i >= end) {
                EXPECT_EQ(items[i], i) << "position " << i << " is outside the range";
            }
        }
        // Sorting must give the identity back: a shuffle may move items but not lose or duplicate
        // them.
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, identity(c.size));
    }
}

TEST(ToolsOrder, DrawsFromTheEngineGeneratorTopDown) {
    // Four items: draws in [0, 4), [0, 3), [0, 2), exchanging with positions 3, 2, 1.
    engine::random::init_state(2024);
    std::array<int, 4> expected{0, 1, 2, 3};
    // The upper bound is exclusive, so k + 1 lets an item stay where it is. Going upwards instead
    // would use the same draws for other ranges and give another order.
    for (int k = 3; k > 0; --k) std::swap(expected[engine::random::range(0, k + 1)], expected[k]);

    std::array<int, 4> items{0, 1, 2, 3};
    // The seed passed here has to lead to the same draws as init_state(2024), although the loop
    // above has already moved the generator on.
    ToolsOrder::shuffle(items, 2024);
    EXPECT_EQ(items, expected);
    std::vector<int> list{0, 1, 2, 3};
    ToolsOrder::shuffle(list, 0, 4, 2024);
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.end()), list);
}

TEST(ToolsOrder, GeneratorFormsUseRandomRangeInt) {
    engine::BaseRandom reference(17);
    std::vector<std::string> expected{"a", "b", "c", "d", "e"};
    // Start is 1, so the partner lies in [1, k]: for k = 4 it is 1 + next % 4, that is 1 to 4.
    // Position 0 is never touched and "a" stays first.
    for (int k = 4; k > 1; --k) std::swap(expected[1 + reference.next() % (k + 1 - 1)], expected[k]);

    engine::BaseRandom random(17);
    std::vector<std::string> items{"a", "b", "c", "d", "e"};
    const uint64_t engine_draws = engine::random::draw_count();
    ToolsOrder::shuffle(random, items, 1, 5);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(engine::random::draw_count(), engine_draws);  // the engine generator is left alone

    engine::BaseRandom first(5), second(5);
    std::vector<int> whole_a = identity(20), whole_b = identity(20);
    ToolsOrder::shuffle(first, whole_a);
    ToolsOrder::shuffle(second, whole_b);
    EXPECT_EQ(whole_a, whole_b);
    // The fixed seed makes this repeatable; with a random seed a shuffle could, however rarely,
    // return the original order.
    EXPECT_NE(whole_a, identity(20));
}

TEST(ToolsOrder, RandomRangeInt) {
    engine::BaseRandom reference(3);
    engine::BaseRandom random(3);
    for (int i = 0; i < 20; ++i) {
        // The twin generator has the same seed and is drawn once per call, so both stay in step.
        // The range is 10 wide: a draw of 23 gives -4 + 3 = -1, and 6 itself is never reached.
        const int32_t next = reference.next();
        EXPECT_EQ(ToolsOrder::random_range_int(random, -4, 6), -4 + next % 10);
    }
    // An empty range yields its lower bound; the remainder formula would divide by zero here.
    EXPECT_EQ(ToolsOrder::random_range_int(random, 7, 7), 7);
}

TEST(ToolsOrder, ToString) {
    // The separator goes before each item, hence the leading comma, and an empty list gives an
    // empty string.
    EXPECT_EQ(ToolsOrder::to_string(std::vector<int>{1, 2}), ",1,2");
    EXPECT_EQ(ToolsOrder::to_string(std::vector<std::string>{"a", "b", "c"}), ",a,b,c");
    EXPECT_EQ(ToolsOrder::to_string(std::vector<int>{}), "");
}

TEST(ToolsController, DateComparisonsLookAtTicksOnly) {
    const engine::DateTime early = engine::DateTime::from_parts(2024, 3, 1, 8, 0, 0, 0, engine::DateTimeKind::local);
    const engine::DateTime late = engine::DateTime::from_parts(2024, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::utc);
    // 8:00 local and 9:00 UTC are compared as written, with no conversion to a common zone.
    EXPECT_TRUE(ToolsController::DateTimeIsBefore(early, late));
    EXPECT_FALSE(ToolsController::DateTimeIsBefore(late, early));
    EXPECT_TRUE(ToolsController::DateTimeIsAfter(late, early));
    EXPECT_FALSE(ToolsController::DateTimeIsAfter(early, early));
    EXPECT_TRUE(ToolsController::DateTimeIsEqual(early, early.with_kind(engine::DateTimeKind::utc)));
    EXPECT_FALSE(ToolsController::DateTimeIsEqual(early, late));
}

TEST(ToolsController, ArraysAndBits) {
    const std::vector<int> items{4, 8, 15, 16};
    EXPECT_EQ(ToolsController::ArrayFindItem(items, 15), 2);
    EXPECT_EQ(ToolsController::ArrayFindItem(items, 23), -1);
    // The last argument limits the search to that many leading items: with 2, the 8 at index 1 is
    // found and the 15 at index 2 is not. A limit beyond the size is cut to the size, and zero or
    // less searches nothing.
    EXPECT_TRUE(ToolsController::ArrayIsItemExist(items, 8, 2));
    EXPECT_FALSE(ToolsController::ArrayIsItemExist(items, 15, 2));
    EXPECT_TRUE(ToolsController::ArrayIsItemExist(items, 16, 99));
    EXPECT_FALSE(ToolsController::ArrayIsItemExist(items, 4, 0));
    EXPECT_FALSE(ToolsController::ArrayIsItemExist(items, 4, -3));

    // Filled with 9 so that an element left unwritten shows up.
    std::array<int32_t, 5> ids{9, 9, 9, 9, 9};
    ToolsController::ArrayInitializeWithIdentities(ids);
    EXPECT_EQ(ids, (std::array<int32_t, 5>{0, 1, 2, 3, 4}));

    std::vector<int> shuffled = identity(12);
    const uint64_t engine_draws = engine::random::draw_count();
    // As with ToolsOrder, 9 is an end position and not a count: only positions 4 to 8 may change.
    ToolsController::ArrayShuffle(shuffled, 4, 9);
    EXPECT_EQ(engine::random::draw_count(), engine_draws);
    for (int i : {0, 1, 2, 3, 9, 10, 11}) EXPECT_EQ(shuffled[i], i);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, identity(12));

    // 5 is binary 101, so bits 0 and 2 are set. Positions wrap modulo 32, which makes 34 mean bit
    // 2.
    EXPECT_TRUE(ToolsController::bitwise_is_bit_on(5, 2));
    EXPECT_FALSE(ToolsController::bitwise_is_bit_on(5, 1));
    EXPECT_TRUE(ToolsController::bitwise_is_bit_on(5, 34));
    EXPECT_TRUE(ToolsController::bitwise_is_bit_on(-1, 31));
    EXPECT_TRUE(ToolsController::bitwise_is_bit_on(1 << 30, -2));  // -2 mod 32 = 30
}
