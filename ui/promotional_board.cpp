/*
 * Draws an entry for the promotional board, fills in its message and picture, and shakes the
 * holder into view. board_create runs once, from the scene or from the first show, and records the
 * resting place that every later shake returns to. set_initial_links has to come before it,
 * because the mail link is filled in only that once. The buttons open whatever link is stored when
 * they are pressed, and show replaces the promotional one with each entry drawn.
 */
#include "ui/promotional_board.hpp"

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/system_info.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_tweens.hpp"
#include "engine/url.hpp"
#include "ui/contact_mail.hpp"

void PromotionalBoard::set_initial_links(std::string store_link, const std::string& contact_address) {
    // Serves only until the first entry is shown; show then overwrites it, even with an empty
    // link.
    _link_to_promotional_app = std::move(store_link);
    _link_to_mail = contact_mail::link_template(contact_address);
}

void PromotionalBoard::board_create() {
    // A second run could take a position in the middle of a shake as the resting place, and would
    // pass an already filled mail link through fill_link again.
    if (_is_created) return;
    _is_created = true;
    if (_promotional_board_holder != nullptr) {
        _promotional_board_holder_rect = _promotional_board_holder->get_component<engine::RectTransform>();
        if (_promotional_board_holder_rect == nullptr)
            engine::log::warning("PromotionalBoard, board_create, the holder has no rectangle: the board does not shake.");
    } else {
        engine::log::warning("PromotionalBoard, board_create, no holder: the board is never shown.");
    }
    if (_promotional_board_holder_rect != nullptr) {
        const engine::Vector2 p = _promotional_board_holder_rect->anchored_position();
        _promotional_board_holder_default_position = {p.x, p.y, 0};
    }
    promotional_message_init();
}

void PromotionalBoard::promotional_message_init() {
    // The filled link replaces the template in the same member, so the template is gone
    // afterwards.
    _link_to_mail = contact_mail::fill_link(_link_to_mail, engine::system_info());
}

void PromotionalBoard::show(bool is_show) {
    if (!is_show) {
        if (_promotional_board_holder != nullptr) _promotional_board_holder->set_active(false);
        return;
    }
    board_create();
    if (_promotional_board_holder == nullptr) return;
    // Checked before the draw, since an empty list has no valid index. The holder may be active
    // from the scene or an earlier show, so it is hidden explicitly.
    if (_promotional_infos.empty()) {
        engine::log::warning("PromotionalBoard, show, no promotional entries: the board stays hidden.");
        _promotional_board_holder->set_active(false);
        return;
    }

    // The upper bound is excluded: three entries give 0, 1 or 2. The same entry can come up twice
    // in a row.
    const int index = engine::random::range(0, static_cast<int32_t>(_promotional_infos.size()));
    _current_promotional_info_index = index;
    const PromotionalInfo& info = _promotional_infos[static_cast<size_t>(index)];
    const engine::Color color = random_color();
    if (_promotional_message != nullptr) {
        _promotional_message->set_color(color);
        if (info._messages.empty()) {
            engine::log::warning(engine::format_text("PromotionalBoard, show, entry {0} has no message.", index));
            _promotional_message->set_text("");
        } else {
            _promotional_message->set_text(
                info._messages[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(info._messages.size())))]);
        }
    }
    if (_promotional_image != nullptr) {
        if (info._images.empty()) {
            engine::log::warning(engine::format_text("PromotionalBoard, show, entry {0} has no image.", index));
            _promotional_image->set_sprite(nullptr);
            // An image without a sprite would draw as a plain box.
            _promotional_image->set_enabled(false);
        } else {
            _promotional_image->set_sprite(
                info._images[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(info._images.size())))]);
            // An earlier entry without pictures may have switched the image off.
            _promotional_image->set_enabled(true);
        }
    }
    // Stored before the board becomes active, so a touch opens the page of the entry on view. An
    // empty link is stored as well; keeping the old one would open another game's page.
    _link_to_promotional_app = info._link;
    _promotional_board_holder->set_active(true);

    if (_promotional_board_holder_rect == nullptr) return;
    // A shake cut short stops where it is; the new one ends by putting the board back at rest.
    engine::tween::kill(*_promotional_board_holder_rect, false);
    engine::RectTransform* rect = _promotional_board_holder_rect;
    // Taken from the position saved at creation, not the current one: after a shake cut short the
    // board may be off its place, and repeated shows would let it drift. The callback copies both
    // locals and so does not depend on the board component.
    const engine::Vector2 rest{_promotional_board_holder_default_position.x, _promotional_board_holder_default_position.y};
    engine::tween::shake_anchored_position(*rect, 1.0f, 5.0f, 15, 90.0f, false, true)
        .set_ease(engine::Ease::out_expo)
        .on_complete([rect, rest] { rect->set_anchored_position(rest); });
}

PromotionalBoard::HueRange PromotionalBoard::hue_range(float v) {
    // The blues between 0.54 and 0.8 and the hues above 0.945 lie in neither range. For example, v
    // = 0.5 selects 0 to 0.54 and v = 0.9 selects 0.8 to 0.945.
    return v < 0.75f ? HueRange{0.0f, 0.54f} : HueRange{0.8f, 0.945f};
}

engine::Color PromotionalBoard::random_color() {
    // One draw picks the range and a second the hue within it. A single draw across both widths,
    // 0.54 and 0.145, would give the purples and pinks about 21 percent instead of a quarter.
    const HueRange hues = hue_range(engine::random::value());
    const float hue = engine::random::range(hues.min, hues.max);
    const float saturation = engine::random::range(0.75f, 1.0f);
    const float brightness = engine::random::range(0.9f, 1.0f);
    return engine::Color::hsv_to_rgb(hue, saturation, brightness);
}

void PromotionalBoard::open_link(const std::string& link, const char* what) {
    // An empty link is an ordinary setting, so it is logged as information and nothing opens;
    // `what` names the button or action in that line.
    if (link.empty()) {
        engine::log::info(engine::format_text("PromotionalBoard, {0}, no link to open.", what));
        return;
    }
    engine::url::open(link);
}

void PromotionalBoard::goto_promotional_app() { open_link(_link_to_promotional_app, "goto_promotional_app"); }
void PromotionalBoard::button_pressed_promotional_message() { goto_promotional_app(); }
void PromotionalBoard::button_pressed_promotional_image() { goto_promotional_app(); }
void PromotionalBoard::button_pressed_contact_us() { open_link(_link_to_mail, "button_pressed_contact_us"); }
void PromotionalBoard::button_pressed_rate_us() { open_link(_link_to_rate, "button_pressed_rate_us"); }
