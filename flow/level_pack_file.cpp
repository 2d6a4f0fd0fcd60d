/*
 * Turns the level catalogue and its pack files into checked level data, collecting error lines
 * instead of stopping at the first bad level. LevelCatalogueReading parses the catalogue, then
 * queues one level_pack_load per accepted entry on the loading workers. Each load reads its file
 * and passes the text through level_pack_parse, which turns any error into an unavailable pack
 * without levels. finish() collects the results in game-mode order, so the merged error list does
 * not depend on which worker ends first.
 */
#include "flow/level_pack_file.hpp"

#include <future>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"
#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/worker_pool.hpp"
#include "model/level_board_checks.hpp"

namespace flow {

namespace {

using nlohmann::json;

// Indexed by game mode. Both the catalogue entries and the name inside each pack file are compared
// with these, so the order here fixes which pack belongs to which mode.
constexpr std::array<std::string_view, game_modes_amount> game_mode_names{
    "OmbrevaneOne", "OmbrevaneTwo", "OmbrevaneThree", "OmbrevaneFour", "OmbrevaneFive"};

void report(std::vector<std::string>& errors, const std::string& where, const std::string& problem) {
    engine::content::report(errors, "LevelPackFile", where, problem);
}


// The first key of the object that is not in the list, or none.
std::optional<std::string> unknown_key(const json& object, std::initializer_list<std::string_view> known) {
    // The json type keeps object keys sorted, so the key reported is the first in alphabetical
    // order, not in file order. Callers make sure the value is an object beforehand.
    for (const auto& [key, value] : object.items()) {
        bool is_known = false;
        for (const std::string_view name : known) is_known = is_known || key == name;
        if (!is_known) return key;
    }
    return std::nullopt;
}

std::optional<int64_t> whole_number(const json& value) {
    // A number written as 6.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives here
        // intact and must be refused before the cast to a signed type.
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    return value.get<int64_t>();
}

bool fits_int32(int64_t number) {
    return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// A level entry, or the problem that keeps it out.
// The cell and scenario strings are moved out of the document, which is not used again.
std::optional<LevelPackEntry> parse_level(json& level, std::string& problem) {
    if (!level.is_object()) {
        problem = "a level must be an object";
        return std::nullopt;
    }
    // An unknown field rejects the level, so a misspelt optional name such as "scenario" is
    // reported instead of being silently ignored.
    if (const auto key = unknown_key(level, {"columns", "rows", "cells", "scenarios"})) {
        problem = "unknown field \"" + *key + "\"";
        return std::nullopt;
    }
    // Must come before the lookups below: operator[] on a non-const object would insert a null for
    // a missing key, and the message would then blame the value and not the absence.
    for (const char* required : {"columns", "rows", "cells"}) {
        if (!level.contains(required)) {
            problem = std::string("missing field \"") + required + "\"";
            return std::nullopt;
        }
    }
    const auto columns = whole_number(level["columns"]);
    const auto rows = whole_number(level["rows"]);
    if (!columns || !rows || !fits_int32(*columns) || !fits_int32(*rows)) {
        problem = "\"columns\" and \"rows\" must be whole numbers";
        return std::nullopt;
    }
    // Judges the size before the cell count and the copying of cells, so those steps only see
    // dimensions that passed.
    if (auto size_problem = model::level_board_size_problem(*columns, *rows)) {
        problem = std::move(*size_problem);
        return std::nullopt;
    }
    json& cells = level["cells"];
    if (!cells.is_array()) {
        problem = "\"cells\" must be an array of cell strings";
        return std::nullopt;
    }
    // Both factors fit in 32 bits, so the 64-bit product cannot overflow. With 6 columns and 5
    // rows, 30 cells are expected and 29 are refused.
    const int64_t expected = *columns * *rows;
    if (static_cast<int64_t>(cells.size()) != expected) {
        problem = std::to_string(cells.size()) + " cells for " + std::to_string(*columns) + " x " +
                  std::to_string(*rows) + " (" + std::to_string(expected) + " expected)";
        return std::nullopt;
    }
    LevelPackEntry entry;
    entry.board_data._horizontal_size = static_cast<int32_t>(*columns);
    entry.board_data._vertical_size = static_cast<int32_t>(*rows);
    entry.board_data._board_data.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].is_string()) {
            problem = "cell " + std::to_string(i) + " is not a string";
            return std::nullopt;
        }
        // get_ref gives the string inside the document itself, so the move takes its buffer; get
        // would make a copy first.
        entry.board_data._board_data.push_back(std::move(cells[i].get_ref<std::string&>()));
    }
    if (level.contains("scenarios")) {
        json& scenarios = level["scenarios"];
        if (!scenarios.is_array()) {
            problem = "\"scenarios\" must be an array of names";
            return std::nullopt;
        }
        for (json& name : scenarios) {
            if (!name.is_string()) {
                problem = "\"scenarios\" must be an array of names";
                return std::nullopt;
            }
            entry.scenarios.push_back(std::move(name.get_ref<std::string&>()));
        }
    }
    // Runs last because it needs the complete board: the dimensions and every cell are in place by
    // now.
    if (auto board_problem = model::level_board_problem(entry.board_data)) {
        problem = std::move(*board_problem);
        return std::nullopt;
    }
    return entry;
}

// The whole file, or nothing after an error line saying why it cannot be read.
engine::FileRead read_content(const std::filesystem::path& file, const std::string& name, std::vector<std::string>& errors) {
    // Reads at most the shared size limit. A missing file gets a plain line, while other failures
    // add the reader's own reason. Callers must still test is_read() on the result.
    engine::FileRead read = engine::read_regular_file(file, engine::content::max_file_bytes);
    if (read.outcome == engine::FileRead::Outcome::missing) {
        report(errors, name, "cannot be read from " + file.string());
    } else if (!read.is_read()) {
        report(errors, name, "cannot be read from " + file.string() + ": " + read.problem);
    }
    return read;
}

// Meant for a read that failed: a missing file keeps its own wording, and every other outcome
// counts as damaged.
std::string unreadable_reason(const engine::FileRead& read) {
    return std::string(read.outcome == engine::FileRead::Outcome::missing ? level_pack_missing : level_pack_damaged);
}

// Every problem of a pack file; the caller decides what a pack with problems is worth.
LevelPack parse_pack(std::string_view text, const std::string& name) {
    LevelPack pack;
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value,
    // tested next.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        report(pack.errors, name, "not valid JSON");
        return pack;
    }
    if (!document.is_object()) {
        report(pack.errors, name, "a pack must be an object");
        return pack;
    }
    if (const auto key = unknown_key(document, {"format", "game_mode", "levels"})) {
        report(pack.errors, name, "unknown field \"" + *key + "\"");
        return pack;
    }
    const auto format = document.contains("format") ? whole_number(document["format"]) : std::nullopt;
    // An empty optional differs from any number, so this one test covers a missing format, a
    // non-integer one and a wrong version.
    if (format != level_pack_format) {
        report(pack.errors, name, "\"format\" must be " + std::to_string(level_pack_format));
        return pack;
    }
    // The name is optional. When it is left out, game_mode stays empty and finish() skips its
    // comparison with the expected mode.
    if (document.contains("game_mode")) {
        if (!document["game_mode"].is_string()) {
            report(pack.errors, name, "\"game_mode\" must be a name");
            return pack;
        }
        pack.game_mode = document["game_mode"].get<std::string>();
    }
    if (!document.contains("levels") || !document["levels"].is_array()) {
        report(pack.errors, name, "\"levels\" must be an array");
        return pack;
    }
    json& levels = document["levels"];
    pack.levels.reserve(levels.size());
    // Goes on after a bad level so that one run reports them all, by zero-based index. If level 2
    // of 4 fails, level 3 lands at position 2 of the vector; level_pack_parse clears such a list
    // before anyone can use the shifted positions.
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string problem;
        if (auto entry = parse_level(levels[i], problem)) {
            pack.levels.push_back(std::move(*entry));
        } else {
            report(pack.errors, name + ", level " + std::to_string(i), problem);
        }
    }
    return pack;
}

}  // namespace

LevelPack level_pack_parse(std::string_view text, const std::string& name) {
    LevelPack pack = parse_pack(text, name);
    // An empty "levels" array is the only way to get the "no levels" reason. If every level was
    // rejected the list is empty too, but there are errors, so the pack counts as damaged.
    if (pack.errors.empty() && pack.levels.empty()) {
        report(pack.errors, name, "holds no levels");
        pack.unavailable = level_pack_empty;
    } else if (!pack.errors.empty()) {
        pack.unavailable = level_pack_damaged;
    }
    // Keeps the rule that an unavailable pack has no levels, even when some of them parsed well.
    if (!pack.is_loaded()) pack.levels.clear();
    return pack;
}

LevelPack level_pack_load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    LevelPack pack;
    const engine::FileRead read = read_content(file, name, pack.errors);
    if (!read.is_read()) {
        pack.unavailable = unreadable_reason(read);
        return pack;
    }
    // The local pack can be dropped here: after a successful read it holds no errors, and parsing
    // builds a fresh one.
    return level_pack_parse(read.bytes, name);
}

// Each early return leaves the futures invalid, which finish() takes as "no pack was started" and
// keeps the reason stored here in the catalogue.
LevelCatalogueReading::LevelCatalogueReading(const std::filesystem::path& levels_folder) {
    LevelCatalogue& catalogue = _catalogue;
    // Until its file has loaded, a pack is not there: a damaged catalogue leaves every pack out.
    for (LevelPack& pack : catalogue.packs) pack.unavailable = level_pack_damaged;
    const std::string name(level_catalogue_file_name);
    const engine::FileRead read = read_content(levels_folder / name, name, catalogue.errors);
    if (!read.is_read()) {
        // Replaces the default reason, so a missing catalogue shows every pack as missing and not
        // as damaged.
        for (LevelPack& pack : catalogue.packs) pack.unavailable = unreadable_reason(read);
        return;
    }
    const json document = json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        report(catalogue.errors, name, "not a JSON object");
        return;
    }
    if (const auto key = unknown_key(document, {"format", "generated_by", "unique_seed_for_flavor", "packs"})) {
        report(catalogue.errors, name, "unknown field \"" + *key + "\"");
        return;
    }
    const auto format = document.contains("format") ? whole_number(document["format"]) : std::nullopt;
    if (format != level_pack_format) {
        report(catalogue.errors, name, "\"format\" must be " + std::to_string(level_pack_format));
        return;
    }
    const auto seed = document.contains("unique_seed_for_flavor") ? whole_number(document["unique_seed_for_flavor"])
                                                                  : std::nullopt;
    // A bad seed is reported without returning: the seed stays 0 and the packs are still loaded.
    if (!seed || !fits_int32(*seed)) {
        report(catalogue.errors, name, "\"unique_seed_for_flavor\" must be a 32-bit whole number");
    } else {
        catalogue.unique_seed_for_flavor = static_cast<int32_t>(*seed);
    }
    // Stands in for an absent "packs" field, which then fails the size test below and gets the
    // same message as a list of the wrong length.
    const json empty = json::array();
    const json& packs = document.contains("packs") ? document["packs"] : empty;
    if (!packs.is_array() || packs.size() != game_mode_names.size()) {
        report(catalogue.errors, name, "\"packs\" must list the five packs in game-mode order");
        return;
    }
    for (size_t mode = 0; mode < game_mode_names.size(); ++mode) {
        const std::string where = name + ", pack " + std::to_string(mode);
        const json& entry = packs[mode];
        const auto is_string_field = [&entry](const char* key) {
            // contains must come first, since the document is const and operator[] on a const
            // object requires the key to exist.
            return entry.contains(key) && entry[key].is_string();
        };
        // The name must match the position: with the first two entries swapped, both are refused
        // and the other three still load. The object test comes first because unknown_key expects
        // an object.
        if (!entry.is_object() || unknown_key(entry, {"game_mode", "file"}) || !is_string_field("file") ||
            !is_string_field("game_mode") || entry["game_mode"].get<std::string>() != game_mode_names[mode]) {
            // Kept per mode and not added to the catalogue yet, so that finish() can put it beside
            // the same pack's other errors.
            report(_entry_errors[mode], where,
                   "must be {\"game_mode\": \"" + std::string(game_mode_names[mode]) + "\", \"file\": name}");
            continue;
        }
        const std::filesystem::path file(entry["file"].get<std::string>());
        // A name with a folder part, such as "sub/a.json", differs from its own filename(). "."
        // and ".." equal theirs, so they need tests of their own.
        if (file.empty() || file != file.filename() || file == "." || file == "..") {
            report(_entry_errors[mode], where, "\"file\" must be a plain file name in the levels folder");
            continue;
        }
        _files[mode] = file;
        // The five packs are read and checked side by side.
        auto task = std::make_shared<std::packaged_task<LevelPack()>>(
            [path = levels_folder / file] { return level_pack_load(path); });
        _packs[mode] = task->get_future();
        // The task is shared because a packaged_task cannot be copied, while the lambda holding
        // the pointer can. The job owns its path and uses no member of this object; an exception
        // inside it is stored and comes out of get() in finish().
        engine::loading_workers().run([task] { (*task)(); });
    }
}

LevelCatalogueReading::~LevelCatalogueReading() {
    // A future from a packaged_task does not wait when destroyed, so the wait is explicit. After
    // finish() the futures are invalid and this loop does nothing.
    for (auto& pack : _packs)
        if (pack.valid()) pack.wait();
}

LevelCatalogue LevelCatalogueReading::finish() {
    LevelCatalogue catalogue = std::move(_catalogue);
    for (size_t mode = 0; mode < game_mode_names.size(); ++mode) {
        std::vector<std::string>& entry_errors = _entry_errors[mode];
        catalogue.errors.insert(catalogue.errors.end(), entry_errors.begin(), entry_errors.end());
        // No task was started for this mode, so the pack keeps the reason set by the constructor.
        if (!_packs[mode].valid()) continue;
        LevelPack pack = _packs[mode].get();
        // Catches a catalogue entry that points at another mode's file. Its levels would otherwise
        // be played and recorded under the wrong mode.
        if (!pack.game_mode.empty() && pack.game_mode != game_mode_names[mode]) {
            report(pack.errors, _files[mode].string(),
                   "holds " + pack.game_mode + ", not " + std::string(game_mode_names[mode]) + "; not used");
            pack.levels.clear();
            pack.unavailable = level_pack_damaged;
        }
        // Comes after the mismatch check so that its line is included too. The lines are copied,
        // so the pack keeps its own list as well.
        catalogue.errors.insert(catalogue.errors.end(), pack.errors.begin(), pack.errors.end());
        catalogue.packs[mode] = std::move(pack);
    }
    return catalogue;
}

LevelCatalogue level_catalogue_load(const std::filesystem::path& levels_folder) {
    return LevelCatalogueReading(levels_folder).finish();
}

}  // namespace flow
