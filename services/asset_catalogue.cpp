/*
 * Parses the asset catalogue's JSON text into checked entries and a list of errors. A bad document
 * ends the parse with nothing usable, while a bad entry is reported and skipped so that the others
 * still load. Entries are accepted in file order, and among them each key and each file name is
 * unique.
 */
#include "services/asset_catalogue.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/text_format.hpp"
#include "services/remote_asset_loader.hpp"

namespace {

using nlohmann::json;

// The line content loaders log ("AssetCatalogue, <where>: <problem>."), kept for the loader.
void report(std::vector<std::string>& errors, const std::string& where, const std::string& problem) {
    errors.push_back("AssetCatalogue, " + where + ": " + problem + ".");
}

bool is_sha256_hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// The entry's problem, or empty when it is fit to use.
std::string entry_problem(const json& entry, AssetCatalogueEntry& out) {
    // Each check tests presence, then type, then content, because get throws on a value of the
    // wrong type. The output is filled only after all checks pass.
    if (!entry.is_object()) return "not an object";
    const auto key = entry.find("key");
    const auto file = entry.find("file");
    const auto size = entry.find("size");
    const auto sha = entry.find("sha256");
    if (key == entry.end() || !key->is_string() || !is_valid_runtime_key(key->get<std::string>()))
        return "\"key\" is missing or not a plain name";
    if (file == entry.end() || !file->is_string() || !is_plain_file_name(file->get<std::string>()))
        return "\"file\" is missing or not a plain file name";
    // A fraction such as 3.0 is not an integer here and is refused. An unsigned value too large
    // for int64_t, such as 18446744073709551615, converts to -1 and fails the lower bound.
    if (size == entry.end() || !size->is_number_integer() || size->get<int64_t>() <= 0 ||
        size->get<int64_t>() > AssetCatalogue::max_asset_bytes)
        return "\"size\" is missing or not a byte count from 1 to 64 MiB";
    if (sha == entry.end() || !sha->is_string() || !is_sha256_hex(sha->get<std::string>()))
        return "\"sha256\" is missing or not 64 hex digits";
    out.key = key->get<std::string>();
    out.file = file->get<std::string>();
    out.size = size->get<int64_t>();
    out.sha256 = sha->get<std::string>();
    // Upper-case digits are accepted but stored in lower case, so equal hashes have equal text.
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(out.sha256.begin(), out.sha256.end(), out.sha256.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {};
}

}  // namespace

// The pointer refers into the entries vector, so adding or removing entries can invalidate it. An
// unknown key gives null.
const AssetCatalogueEntry* AssetCatalogue::find(std::string_view key) const {
    for (const auto& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

bool is_plain_file_name(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the allowed characters include no path
    // separator, so an accepted name cannot point to another folder. For example, song-01.ogg
    // passes and a/b.ogg does not.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

AssetCatalogue asset_catalogue_parse(std::string_view text, const std::string& name) {
    AssetCatalogue catalogue;
    // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report(catalogue.errors, name, "not a JSON object");
        return catalogue;
    }
    const auto assets = root.find("assets");
    if (assets == root.end() || !assets->is_array()) {
        report(catalogue.errors, name, "\"assets\" is missing or not a list");
        return catalogue;
    }
    // Set before the entries are checked, so a catalogue whose entries are all refused, or whose
    // list is empty, still counts as readable.
    catalogue.readable = true;
    std::set<std::string> files;
    for (size_t i = 0; i < assets->size(); ++i) {
        // Entry numbers in the messages start at 0.
        const std::string where = engine::format_text("{0}, entry {1}", name, i);
        AssetCatalogueEntry entry;
        std::string problem = entry_problem((*assets)[i], entry);
        if (problem.empty() && catalogue.find(entry.key) != nullptr) problem = "the key \"" + entry.key + "\" comes twice";
        // A file name is recorded only when the entry has passed every earlier check. A refused
        // entry therefore reserves neither its key nor its file, and a later correct one can still
        // use them.
        if (problem.empty() && !files.insert(entry.file).second) problem = "the file \"" + entry.file + "\" comes twice";
        if (!problem.empty()) {
            report(catalogue.errors, where, problem);
            continue;
        }
        catalogue.entries.push_back(std::move(entry));
    }
    return catalogue;
}
