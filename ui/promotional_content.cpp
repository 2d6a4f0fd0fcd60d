/*
 * Turns the JSON settings of the promotional board and the contact links into plain structs. The
 * load functions read a file and pass its text to the matching parse function, which checks the
 * root object and then takes the fields one by one through the read helpers. Problems are
 * collected as lines in the result's error list, and whatever could be used is still returned. A
 * wrong type inside an entry drops that entry, while a refused link or picture costs only itself.
 */
#include "ui/promotional_content.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "engine/url.hpp"

namespace {

using nlohmann::json;

void report(std::vector<std::string>& errors, const std::string& where, const std::string& problem) {
    engine::content::report(errors, "PromotionalContent", where, problem);
}


// An object parsed from the text, or a discarded value after reporting why.
json parse_object(std::string_view text, const std::string& name, std::vector<std::string>& errors) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        report(errors, name, "not valid JSON");
        return json(json::value_t::discarded);
    }
    // Texts such as [] or 3 are valid JSON but have no keys to read.
    if (!root.is_object()) {
        report(errors, name, "not a JSON object");
        return json(json::value_t::discarded);
    }
    return root;
}

// A list of texts under key (missing: empty); false after reporting a wrong type.
bool read_texts(const json& entry, const char* key, std::vector<std::string>& out, const std::string& where,
                std::vector<std::string>& errors) {
    const auto it = entry.find(key);
    // A missing key is no error: the list stays as it was and the caller goes on.
    if (it == entry.end()) return true;
    if (!it->is_array()) {
        report(errors, where, std::string("\"") + key + "\" is not a list");
        return false;
    }
    for (const json& value : *it) {
        if (!value.is_string()) {
            report(errors, where, std::string("\"") + key + "\" holds something other than text");
            return false;
        }
        // Texts ahead of a wrong one are already in the list when the function fails: ["a", 5]
        // leaves "a" behind. The caller must drop the whole result on false, as the entry loop
        // does.
        out.push_back(value.get<std::string>());
    }
    return true;
}

// A text under key (missing: empty); false after reporting a wrong type.
bool read_text_field(const json& object, const char* key, std::string& out, const std::string& where,
                     std::vector<std::string>& errors) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        report(errors, where, std::string("\"") + key + "\" is not text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A link under key: read as text, then refused (left empty, with an error line) unless the system
// may be handed it. The entry keeps the rest.
bool read_link_field(const json& object, const char* key, std::string& out, const std::string& where,
                     std::vector<std::string>& errors) {
    // False means a wrong type only. A refused link returns true with an empty text, which is why
    // its entry survives.
    if (!read_text_field(object, key, out, where, errors)) return false;
    if (out.empty()) return true;
    if (const auto problem = engine::url::content_link_problem(out)) {
        // Reported before the clearing below, because the line quotes the refused link.
        report(errors, where,
               std::string("\"") + key + "\" refused, " + *problem + ": \"" + engine::url::printable(out) + "\"");
        out.clear();
    }
    return true;
}

// Pictures are named by paths inside the content folder. Anything that could lead out of it (an
// absolute path, a ".." step) is refused rather than tried as a file.
bool is_inside_content_folder(const std::string& file) {
    const std::filesystem::path path(file);
    // A root name alone is enough to refuse a path, so on Windows "C:a.png" is turned down as well
    // as "/a.png".
    if (file.empty() || path.has_root_path()) return false;
    for (const auto& part : path) {
        // Whole steps are compared, so "a..b.png" passes. A path like "x/../a.png" is refused even
        // though it would end up inside the folder.
        if (part == "..") return false;
    }
    return true;
}

void refuse_pictures_outside(PromotionalEntryContent& entry, const std::string& where, std::vector<std::string>& errors) {
    std::vector<std::string> kept;
    for (std::string& file : entry.image_files) {
        if (is_inside_content_folder(file)) {
            // Only accepted names are moved from; a refused one is still intact for its error
            // line. The order of the kept pictures does not change.
            kept.push_back(std::move(file));
        } else {
            report(errors, where, "picture \"" + file + "\" is not a path inside the content folder; left out");
        }
    }
    entry.image_files = std::move(kept);
}

}  // namespace

PromotionalBoardContent promotional_board_content_parse(std::string_view text, const std::string& name) {
    PromotionalBoardContent content;
    const json root = parse_object(text, name, content.errors);
    if (root.is_discarded()) return content;
    // A store link of the wrong type does not stop the parse: the link stays empty and the entries
    // are still read.
    if (!read_link_field(root, "store_link", content.store_link, name, content.errors)) content.store_link.clear();
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array()) {
        report(content.errors, name, "\"entries\" is missing or not a list");
        return content;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        // Entries are counted from 0 in the error lines, so the first one in the list is "entry
        // 0".
        const std::string where = engine::format_text("{0}, entry {1}", name, i);
        if (!entry.is_object()) {
            report(content.errors, where, "not an object");
            continue;
        }
        PromotionalEntryContent read;
        // The chain stops at the first field of a wrong type, so later fields of that entry are
        // neither read nor reported.
        const bool ok = read_text_field(entry, "name", read.name, where, content.errors) &&
                        read_link_field(entry, "link", read.link, where, content.errors) &&
                        read_texts(entry, "messages", read.messages, where, content.errors) &&
                        read_texts(entry, "images", read.image_files, where, content.errors);
        // A skipped entry leaves no gap: if entry 1 of three fails, entry 2 of the file becomes
        // index 1 in the result.
        if (!ok) continue;
        refuse_pictures_outside(read, where, content.errors);
        // An entry whose pictures were all refused is still added, with an empty picture list.
        content.entries.push_back(std::move(read));
    }
    return content;
}

PromotionalBoardContent promotional_board_content_load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto text = engine::content::read_file_text(file);
    if (!text) {
        // An unreadable file gives the same shape of result as a bad text, empty content with an
        // error line, so callers need only one way to handle both.
        PromotionalBoardContent content;
        report(content.errors, name, "cannot be read");
        return content;
    }
    return promotional_board_content_parse(*text, name);
}

ContactContent contact_content_parse(std::string_view text, const std::string& name) {
    ContactContent content;
    const json root = parse_object(text, name, content.errors);
    if (root.is_discarded()) return content;
    if (!read_text_field(root, "contact_address", content.contact_address, name, content.errors))
        content.contact_address.clear();
    // An empty or missing address is accepted silently and means there is no contact mail; only a
    // text that is present and unsuitable is reported.
    if (!content.contact_address.empty() && !engine::url::is_plain_mail_address(content.contact_address)) {
        report(content.errors, name,
               "\"contact_address\" refused, not one plain mail address, so there is no contact mail: \"" +
                   engine::url::printable(content.contact_address) + "\"");
        content.contact_address.clear();
    }
    // Read whatever became of the address, so a refused address does not cost the rate link.
    if (!read_link_field(root, "rate_link", content.rate_link, name, content.errors)) content.rate_link.clear();
    return content;
}

ContactContent contact_content_load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto text = engine::content::read_file_text(file);
    // As with the board's file, failure to read is told through the error list, under the file
    // name without its folder.
    if (!text) {
        ContactContent content;
        report(content.errors, name, "cannot be read");
        return content;
    }
    return contact_content_parse(*text, name);
}
