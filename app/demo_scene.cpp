#include "app/demo_scene.hpp"

#include <cmath>

#include "engine/assets.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"

using engine::sdl::ColorF;
using engine::sdl::RectF;

void DemoScene::step() { _time += engine::clock().frame_delta(); }

void DemoScene::draw(engine::sdl::SdlBackend& backend, engine::sdl::SdlDraw& draw) {
    draw.fill(RectF{140, 500, 250, 250}, ColorF{0.9f, 0.2f, 0.2f, 1});
    draw.fill(RectF{415, 500, 250, 250}, ColorF{1.0f, 956.0f, 0.0f, 1});  // over-bright: full yellow
    draw.fill(RectF{690, 500, 250, 250}, ColorF{0.2f, 0.5f, 1.0f, 1});
    const float t = static_cast<float>(0.5 - 0.5 * std::cos(_time * 2.0));
    draw.fill(RectF{140 + t * 550, 1200, 250, 250}, ColorF{0.3f, 0.9f, 0.4f, 1});
    const auto font = engine::assets::path("fonts/DejaVuSans-Bold.ttf");
    draw.text(backend.texts(), "12 / 3 = 4   3 × 4 ♫ é", font, 80.0f, 540.0f, 300.0f, ColorF{1, 1, 1, 1}, true);
}

void DemoScene::on_application_pause(bool paused) {
    engine::log::info(paused ? "demo, paused" : "demo, resumed");
}

void DemoScene::on_application_quit() { engine::log::info("demo, quit"); }

void DemoScene::on_pointer(const engine::sdl::PointerSample& pointer) {
    if (pointer.phase != engine::sdl::PointerPhase::press) return;
    ++_presses;
    engine::log::info(engine::format_text("demo, press {0} at {1}, {2}", _presses, pointer.x, pointer.y));
}
