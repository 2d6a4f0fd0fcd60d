#pragma once
// The settings window's contact text: a rich text whose "rate" link opens the game's store page
// and whose "mail" link opens a mail to the maker, prepared at start-up with the game's name and
// version in the subject and the device information in the body. The window's contact button
// opens the same mail.
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class Text;
}
class UIRegistry;

class ContactUs : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    // Scene: its authored text holds "{0}" where the store name goes, and the links "rate" and "mail".
    engine::Text* _contact_text = nullptr;
    // The authored text, kept by init.
    std::string _contact_text_format;
    // The mail-link template ("mailto:" + address + "?subject={0}&body={1}") until init fills it.
    std::string _link_to_mail;
    // Scene: the store page to rate the game; may be empty.
    std::string _link_to_rate;
    std::string _store_name = "Google Play Store";

    void init();
    // Opens the mail; no analytics.
    void launch_mail();
    // A click on the contact text at a canvas point: the link under it, if any.
    void on_contact_text_clicked(engine::Vector2 canvas_point);

private:
    void open_mail(const char* operation);
};
