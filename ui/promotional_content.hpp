#pragma once
// The authored content of the main menu's promotional board and the contact address, read from the
// assets:
//   ui/promotional_board.json - {"store_link": "...", "entries": [{"name": "...", "link": "...",
//                               "messages": ["..."], "images": ["picture.png"]}]}; "store_link" is the
//                               page the board opens before its first show; a link may be empty;
//                               pictures are paths relative to the assets folder (a
//                               path that could lead out of it is left out);
//   ui/contact.json           - {"contact_address": "...", "rate_link": "..."}: where the contact mail
//                               goes (the settings window's contact mail uses the same address), and
//                               the game's store page that the settings window's "rate" link opens
//                               (may be empty or missing: the link then opens nothing).
// Links must be ones the system may be handed (engine::url::content_link_problem) and the contact
// address a plain mail address; anything else is refused with an error line and left empty.
// Malformed content never throws: each problem is one error line naming the file and the entry; a
// malformed entry is left out, an unreadable file gives no entries (or an empty address).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct PromotionalEntryContent {
    std::string name;
    std::string link;
    std::vector<std::string> messages;
    std::vector<std::string> image_files;
};

struct PromotionalBoardContent {
    std::string store_link;
    std::vector<PromotionalEntryContent> entries;
    std::vector<std::string> errors;
};

PromotionalBoardContent promotional_board_content_load(const std::filesystem::path& file);
PromotionalBoardContent promotional_board_content_parse(std::string_view text, const std::string& name);

struct ContactContent {
    std::string contact_address;
    std::string rate_link;
    std::vector<std::string> errors;
};

ContactContent contact_content_load(const std::filesystem::path& file);
ContactContent contact_content_parse(std::string_view text, const std::string& name);
