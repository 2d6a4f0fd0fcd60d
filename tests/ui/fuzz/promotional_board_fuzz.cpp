// Any text as the promotional board's content or the contact file: the readers never fail outward,
// no picture they give can lead out of the content folder, every link they give may be handed to
// the system and the contact address is a plain one or none.
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/log.hpp"
#include "engine/url.hpp"
#include "ui/promotional_content.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PromotionalBoardContent content = promotional_board_content_parse(text, "fuzz.json");
    const auto unsafe_link = [](const std::string& link) {
        return !link.empty() && engine::url::content_link_problem(link).has_value();
    };
    if (unsafe_link(content.store_link)) std::abort();
    for (const PromotionalEntryContent& entry : content.entries) {
        if (unsafe_link(entry.link)) std::abort();
        for (const std::string& file : entry.image_files) {
            const std::filesystem::path path(file);
            if (file.empty() || path.has_root_path()) std::abort();
            for (const auto& part : path) {
                if (part == "..") std::abort();
            }
        }
    }
    const ContactContent contact = contact_content_parse(text, "fuzz.json");
    if (unsafe_link(contact.rate_link)) std::abort();
    if (!contact.contact_address.empty() && !engine::url::is_plain_mail_address(contact.contact_address)) std::abort();
    engine::log::clear_capture();
    return 0;
}
