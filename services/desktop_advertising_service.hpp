#pragma once
// The advertising service on the desktop, a stand-in of ours: a placement is ready a short,
// settable time after its load, and a show covers the screen with an overlay that says plainly it
// is a simulated advertisement, fills a progress bar for a few seconds (with a skip button on the
// skippable placement) and then reports the placement finished, or skipped. Nothing is played,
// fetched or sent.
#include <string>

#include "services/local_advertising_service.hpp"

namespace engine {
class Scene;
class SceneObject;
class Text;
class Button;
class RectTransform;
}  // namespace engine

class DesktopAdvertisingService : public LocalAdvertisingService {
public:
    double _loading_seconds = 3.0;
    double _playing_seconds = 5.0;
    std::string _skippable_placement;

    // The overlay, built by build_desktop_advertising_service.
    engine::SceneObject* _overlay = nullptr;
    engine::Text* _placement_text = nullptr;
    engine::Text* _remaining_text = nullptr;
    engine::RectTransform* _progress_fill = nullptr;
    engine::Button* _skip_button = nullptr;

    void show(const std::string& placement_id) override;
    void button_skip();
    bool is_showing() const { return !_showing_placement.empty(); }
    // 0 when the show starts, 1 when it is over.
    double progress() const;

    void on_frame_step() override;

protected:
    std::optional<double> loading_seconds(const std::string&) const override { return _loading_seconds; }

private:
    void show_end(AdvertisementShowResult result);
    void progress_update();

    std::string _showing_placement;
    int64_t _showing_start_ns = 0;
};

// A canvas of its own above every other, holding the overlay (hidden until a show).
DesktopAdvertisingService& build_desktop_advertising_service(engine::Scene& scene);
