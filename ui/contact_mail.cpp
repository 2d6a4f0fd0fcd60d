#include "ui/contact_mail.hpp"

#include "engine/url.hpp"

namespace contact_mail {

namespace {

// Replaces the first "{n}" only: the address before it is ours, the encoded text has no braces.
void replace_placeholder(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string link_template(const std::string& contact_address) {
    if (!engine::url::is_plain_mail_address(contact_address)) return {};
    return "mailto:" + contact_address + "?subject={0}&body={1}";
}

std::string subject(const engine::SystemInfo& info) {
    return "App " + info.product_name + ", Version " + info.version + ".";
}

std::string body(const engine::SystemInfo& info) {
    return "<table><tr><th>Information for developer:</th></tr><tr><td>App:</td><td>" + info.product_name +
           "</td></tr><tr><td>Version:</td><td>" + info.version +
           "</td></tr><tr><td>Engine Version:</td><td>" + info.engine_version +
           "</td></tr><tr><td>System Language:</td><td>" + info.system_language +
           "</td></tr><tr><td>OS:</td><td>" + info.operating_system +
           "</td></tr><tr><td>Device Model:</td><td>" + info.device_model + "</td></tr></table>";
}

std::string fill_link(const std::string& link_template, const engine::SystemInfo& info) {
    // Encoded first, so a "{1}" inside the subject cannot be taken for the body's place.
    const std::string encoded_subject = engine::url::percent_encode(subject(info));
    const std::string encoded_body = engine::url::percent_encode(body(info));
    std::string link = link_template;
    replace_placeholder(link, "{0}", encoded_subject);
    replace_placeholder(link, "{1}", encoded_body);
    return link;
}

}  // namespace contact_mail
