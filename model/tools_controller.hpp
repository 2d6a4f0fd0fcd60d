#pragma once
// Small shared helpers: date comparisons, integer arrays and bits.
#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>

#include "engine/date_time.hpp"
#include "engine/random.hpp"
#include "model/tools_order.hpp"

namespace model {

class ToolsController {
public:
    // Compare the stored ticks, whatever the kinds (local, UTC, unspecified) of the two values.
    static bool DateTimeIsBefore(const engine::DateTime& reference_time, const engine::DateTime& compare_to) {
        return reference_time.ticks() < compare_to.ticks();
    }
    static bool DateTimeIsAfter(const engine::DateTime& reference_time, const engine::DateTime& compare_to) {
        return reference_time.ticks() > compare_to.ticks();
    }
    static bool DateTimeIsEqual(const engine::DateTime& reference_time, const engine::DateTime& compare_to) {
        return reference_time.ticks() == compare_to.ticks();
    }

    // The generic shuffle (shuffle_amount is an end position, see tools_order.hpp), drawing from
    // this class's own generator.
    template <ShuffleRange Items>
    static void ArrayShuffle(Items&& array, int32_t start_index, int32_t shuffle_amount) {
        ToolsOrder::shuffle_with(array, start_index, shuffle_amount,
                                 [](int32_t min, int32_t max) { return _random().next(min, max); });
    }
    // Whether one of the first min(size, search_amount) elements equals search_for.
    template <ShuffleRange Items, typename T>
    static bool ArrayIsItemExist(const Items& array, const T& search_for, int32_t search_amount) {
        const auto count = std::min<int64_t>(static_cast<int64_t>(std::ranges::size(array)), search_amount);
        if (count <= 0) return false;
        const auto first = std::ranges::begin(array);
        return std::find(first, first + count, search_for) != first + count;
    }
    // Position of the first element equal to search_for, or -1.
    template <ShuffleRange Items, typename T>
    static int32_t ArrayFindItem(const Items& array, const T& search_for) {
        const auto first = std::ranges::begin(array);
        const auto last = std::ranges::end(array);
        const auto found = std::find(first, last, search_for);
        return found == last ? -1 : static_cast<int32_t>(found - first);
    }
    // Element i becomes i.
    static void ArrayInitializeWithIdentities(std::span<int32_t> array) {
        for (size_t i = 0; i < array.size(); ++i) array[i] = static_cast<int32_t>(i);
    }
    // Bit (check_bit mod 32) of value.
    static bool bitwise_is_bit_on(int32_t value, int32_t check_bit) {
        return ((static_cast<uint32_t>(value) >> (static_cast<uint32_t>(check_bit) & 31u)) & 1u) != 0;
    }

    // The class's own generator, seeded from the system clock when first used.
    static engine::BaseRandom& _random();
};

}  // namespace model
