#pragma once
// The main menu's promotional board: each time the menu opens it shows a randomly chosen promoted
// game (one of its messages, in a random bright colour, and one of its pictures), shakes into
// place, and opens that game's store page when the message or picture is touched. It also has the
// contact button (the mail to the maker) and a rate button.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"

namespace engine {
class SceneObject;
class RectTransform;
class Text;
class Image;
}  // namespace engine

// One promoted game.
struct PromotionalInfo {
    std::vector<engine::SpriteRef> _images;
    std::vector<std::string> _messages;
    // Its store page; may be empty (touching the board then opens nothing).
    std::string _link;
};

class PromotionalBoard : public engine::Component {
public:
    // Set by the scene.
    engine::SceneObject* _promotional_board_holder = nullptr;
    engine::Text* _promotional_message = nullptr;
    engine::Image* _promotional_image = nullptr;
    std::vector<PromotionalInfo> _promotional_infos;

    // The settings the board starts from, given by the scene before the board is created: the
    // page to open before the first show, and where the contact mail goes.
    void set_initial_links(std::string store_link, const std::string& contact_address);
    // The creation step: remembers the holder's rectangle and resting place and fills the mail
    // link. The scene runs it when it is built, so the board is ready before the main menu first
    // opens; a show before it runs it first.
    void board_create();
    bool is_created() const { return _is_created; }

    // Shows a newly drawn entry (true) or hides the board (false).
    void show(bool is_show);
    void promotional_message_init();

    void goto_promotional_app();
    void button_pressed_promotional_message();
    void button_pressed_promotional_image();
    void button_pressed_contact_us();
    void button_pressed_rate_us();

    int current_promotional_info_index() const { return _current_promotional_info_index; }
    const std::string& link_to_promotional_app() const { return _link_to_promotional_app; }
    const std::string& link_to_mail() const { return _link_to_mail; }
    engine::Vector3 default_position() const { return _promotional_board_holder_default_position; }

    // A bright colour: three quarters reds to cyans, one quarter purples to pinks.
    static engine::Color random_color();
    struct HueRange {
        float min = 0.0f;
        float max = 0.0f;
    };
    // The hues a colour takes for its first draw v in [0, 1]; the generator never gives 0.75
    // itself, so the boundary is reachable only here.
    static HueRange hue_range(float v);

private:
    static void open_link(const std::string& link, const char* what);

    engine::RectTransform* _promotional_board_holder_rect = nullptr;
    engine::Vector3 _promotional_board_holder_default_position{0, 0, 0};
    int _current_promotional_info_index = 0;
    std::string _link_to_promotional_app;
    std::string _link_to_mail;
    std::string _link_to_rate;
    bool _is_created = false;
};
