// Until the scene and the window back end exist, the executable runs the engine's demo loop.
#include <cstdio>

#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"

int main() {
    engine::log::info("ombrevane: the game scene is not built yet; running the engine's demo loop for 120 frames");
    engine::FrameLoop loop;
    loop.run_frames(120);
    engine::log::info(engine::format_text("ombrevane: demo loop done, {0} frames", engine::clock().frame_count()));
    return 0;
}
