#pragma once
// In-place shuffles of arrays and lists of any element type (anything random-access: std::vector,
// std::array, spans).
//
// shuffle_amount is an END POSITION (exclusive), not a count: (items, 2, 5) shuffles positions 2, 3
// and 4. Let e = min(size, shuffle_amount); for k from e - 1 down to start_index + 1 one index j in
// [start_index, k + 1) is drawn and items j and k are exchanged. When e - 1 <= start_index (or
// start_index is negative) nothing is drawn and nothing changes.
//
// The plain forms draw from the engine's global generator (the seed forms re-seed it first); the
// forms taking an engine::BaseRandom draw from that generator through random_range_int.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>

#include "engine/random.hpp"
#include "engine/text_format.hpp"

namespace model {

template <typename Items>
concept ShuffleRange = std::ranges::random_access_range<Items> && std::ranges::sized_range<Items>;

class ToolsOrder {
public:
    template <ShuffleRange Items>
    static void shuffle(Items&& items, int32_t start_index, int32_t shuffle_amount) {
        shuffle_with(items, start_index, shuffle_amount,
                     [](int32_t min, int32_t max) { return engine::random::range(min, max); });
    }
    template <ShuffleRange Items>
    static void shuffle(Items&& items) {
        shuffle(items, 0, size_of(items));
    }
    // Re-seeds the engine generator with seed, then shuffles.
    template <ShuffleRange Items>
    static void shuffle(Items&& items, int32_t start_index, int32_t shuffle_amount, int32_t seed) {
        engine::random::init_state(seed);
        shuffle(items, start_index, shuffle_amount);
    }
    template <ShuffleRange Items>
    static void shuffle(Items&& items, int32_t seed) {
        engine::random::init_state(seed);
        shuffle(items);
    }
    template <ShuffleRange Items>
    static void shuffle(engine::BaseRandom& random, Items&& items, int32_t start_index, int32_t shuffle_amount) {
        shuffle_with(items, start_index, shuffle_amount,
                     [&random](int32_t min, int32_t max) { return random_range_int(random, min, max); });
    }
    template <ShuffleRange Items>
    static void shuffle(engine::BaseRandom& random, Items&& items) {
        shuffle(random, items, 0, size_of(items));
    }

    // range_min + (the generator's next non-negative integer) mod (range_max - range_min); an empty
    // range gives range_min.
    static int32_t random_range_int(engine::BaseRandom& random, int32_t range_min, int32_t range_max);

    // "," before every element's text: 1, 2 gives ",1,2"; an empty list gives "".
    template <std::ranges::input_range Items>
    static std::string to_string(const Items& items) {
        using engine::to_text;
        std::string text;
        for (const auto& item : items) text += "," + to_text(item);
        return text;
    }

    // The shuffle above with any draw(min, max) giving an index in [min, max).
    template <ShuffleRange Items, typename Draw>
    static void shuffle_with(Items& items, int32_t start_index, int32_t shuffle_amount, Draw&& draw) {
        if (start_index < 0) return;
        const int32_t end = std::min(size_of(items), shuffle_amount);
        auto first = std::ranges::begin(items);
        for (int32_t k = end - 1; k > start_index; --k) {
            const int32_t j = draw(start_index, k + 1);
            std::ranges::iter_swap(first + j, first + k);
        }
    }

private:
    template <ShuffleRange Items>
    static int32_t size_of(const Items& items) {
        return static_cast<int32_t>(std::ranges::size(items));
    }
};

}  // namespace model
