#include "ui/contact_us.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/system_info.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/url.hpp"
#include "services/analytics_manager.hpp"
#include "ui/contact_mail.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/ui_registry.hpp"

namespace {
// Without a registry or an analytics manager the event is dropped and the link still opens.
void send_contact_event(UIRegistry* components, AnalyticsManager::EventConfiguration code) {
    if (components && components->_analytics_manager) components->_analytics_manager->event_configuration(code, 0);
}

// The text draws in one colour: a line under each link shows where to touch. The letters sit at
// the top of their line, whose spacing is the room below them.
void underline_links(engine::Text& text) {
    // The floor of 1 keeps the division below sound. A region 95 high at spacing 1.9 has letters
    // 50 high, so its line runs from 48 to 52.
    const float spacing = std::max(1.0f, text.style().line_spacing);
    for (const engine::LinkRegion& region : text.layout().link_regions)
        layout::panel(text.object(), "Underline " + region.id,
                      {region.box.x, region.box.y + region.box.height / spacing - 2, region.box.width, 4},
                      layout::accent_color, false);
}
}  // namespace

void ContactUs::init() {
    if (_contact_text) {
        // Meant to run once: a second call would take the finished text as the format and add the
        // underlines again.
        _contact_text_format = _contact_text->text();
        _contact_text->set_text(engine::format_text(_contact_text_format, _store_name));
        // Comes after set_text, since the store's name shifts the link regions.
        underline_links(*_contact_text);
    }
    _link_to_mail = contact_mail::fill_link(_link_to_mail, engine::system_info());
}

void ContactUs::launch_mail() { open_mail("launch_mail"); }

// No usable contact address leaves the mail link empty: there is no mail to open.
void ContactUs::open_mail(const char* operation) {
    if (_link_to_mail.empty()) {
        engine::log::info(std::string("ContactUs, ") + operation + ", no contact address, no mail to open.");
        return;
    }
    engine::url::open(_link_to_mail);
}

void ContactUs::on_contact_text_clicked(engine::Vector2 canvas_point) {
    if (!_contact_text) return;
    const auto link = _contact_text->link_at(canvas_point);
    if (!link) return;
    if (*link == "rate") {
        if (_link_to_rate.empty()) return;
        send_contact_event(_components, AnalyticsManager::EventConfiguration::RateUs);
        engine::url::open(_link_to_rate);
    } else if (*link == "mail") {
        send_contact_event(_components, AnalyticsManager::EventConfiguration::ContactUs);
        open_mail("on_contact_text_clicked");
    }
}
