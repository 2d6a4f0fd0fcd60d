// One headless frame of a scene with 100 objects (a component each, stepped every frame) and 100
// running tweens; the tweens are restarted whenever they finish so that 100 always run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"

namespace {

class Spinner : public engine::Component {
public:
    float _angle = 0;
    void on_frame_step() override { _angle += 1.0f; }
};

void restart(engine::SceneObject& o, int i) {
    const float x = static_cast<float>(i % 10) * 1.8f;
    engine::tween::move(o, {x, static_cast<float>(i / 10) * -1.8f + 0.5f, 0}, 0.5f)
        .set_ease(engine::Ease::out_cubic)
        .on_complete([&o, i] { restart(o, i); });
}

void BM_HeadlessFrame100Objects100Tweens(benchmark::State& state) {
    engine::Scene scene;
    engine::HeadlessBackend backend(scene);
    engine::SceneObject& board = scene.create_object("board");
    std::vector<engine::SceneObject*> tiles;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& tile = scene.create_object("tile", &board);
        tile.add_component<Spinner>();
        tiles.push_back(&tile);
    }
    scene.start();
    for (int i = 0; i < 100; ++i) restart(*tiles[static_cast<size_t>(i)], i);
    for (auto _ : state) backend.step_frame();
    state.counters["tweens"] = static_cast<double>(scene.tweens().active_count());
}
BENCHMARK(BM_HeadlessFrame100Objects100Tweens);

}  // namespace
