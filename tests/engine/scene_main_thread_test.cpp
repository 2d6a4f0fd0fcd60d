// The thread that builds a scene is the main thread, even when a worker touched the engine first
// (the save worker publishes its notice from its own thread).
#include <gtest/gtest.h>

#include <thread>

#include "engine/main_thread.hpp"
#include "engine/scene.hpp"

TEST(SceneMainThread, TheBuildingThreadIsTheMainThread) {
    bool worker_was_main = false;
    std::thread worker([&] { worker_was_main = engine::main_thread::is_current(); });
    worker.join();
    engine::Scene scene;
    EXPECT_TRUE(engine::main_thread::is_current());
    std::thread later([&] { worker_was_main = engine::main_thread::is_current(); });
    later.join();
    EXPECT_FALSE(worker_was_main);
}
