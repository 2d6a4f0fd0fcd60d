/*
 * Keeps one shared generator, seeded with the low 32 bits of the clock's ticks.
 */
#include "model/tools_controller.hpp"

#include "engine/clock.hpp"

namespace model {

engine::BaseRandom& ToolsController::_random() {
    static engine::BaseRandom random(static_cast<int32_t>(static_cast<uint32_t>(engine::clock().utc_now().ticks())));
    return random;
}

}  // namespace model
