/*
 * Maps one draw into a range, using 64-bit sums against overflow.
 */
#include "model/tools_order.hpp"

namespace model {

int32_t ToolsOrder::random_range_int(engine::BaseRandom& random, int32_t range_min, int32_t range_max) {
    const int64_t span = static_cast<int64_t>(range_max) - range_min;
    // Drawn before the empty check, so an empty range also uses up a number.
    const int64_t next = random.next();
    if (span == 0) return range_min;
    return static_cast<int32_t>(range_min + next % span);
}

}  // namespace model
