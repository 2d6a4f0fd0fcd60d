#pragma once
// The mail to the maker, as the settings window's contact and the promotional board open it: a
// "mailto:" link to the contact address whose subject names the game and its version and whose body
// lists the device information as an HTML table. Subject and body are percent-encoded into the
// link, so whatever the system reports (an "&" or "#" in a device model, spaces) reaches the mail
// client whole.
#include <string>

#include "engine/system_info.hpp"

namespace contact_mail {

// "mailto:" + address + "?subject={0}&body={1}"; empty unless the address is a plain one
// (engine::url::is_plain_mail_address), so an address cannot add recipients or fields to the mail.
// The content loader has logged why an address was refused.
std::string link_template(const std::string& contact_address);
// "App " + product name + ", Version " + version + ".".
std::string subject(const engine::SystemInfo& info);
// The one-line HTML table of application, version, engine version, language, system and device.
std::string body(const engine::SystemInfo& info);
// The template with the encoded subject in place of {0} and the encoded body in place of {1};
// empty for an empty template.
std::string fill_link(const std::string& link_template, const engine::SystemInfo& info);

}  // namespace contact_mail
