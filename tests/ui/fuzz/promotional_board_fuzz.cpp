// Any text as the promotional board's content or the contact file: the readers never fail outward,
// and no picture they give can lead out of the content folder.
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/log.hpp"
#include "ui/promotional_content.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PromotionalBoardContent content = promotional_board_content_parse(text, "fuzz.json");
    for (const PromotionalEntryContent& entry : content.entries) {
        for (const std::string& file : entry.image_files) {
            const std::filesystem::path path(file);
            if (file.empty() || path.has_root_path()) std::abort();
            for (const auto& part : path) {
                if (part == "..") std::abort();
            }
        }
    }
    contact_content_parse(text, "fuzz.json");
    engine::log::clear_capture();
    return 0;
}
