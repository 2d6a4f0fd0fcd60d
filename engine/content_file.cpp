/*
 * Reads content files whole under a shared size bound, and turns a loader's problem into one line
 * for both the log and the caller's list.
 */
#include "engine/content_file.hpp"

#include "engine/file_read.hpp"
#include "engine/log.hpp"

namespace engine::content {

std::optional<std::string> read_file_text(const std::filesystem::path& file) {
    FileRead read = read_regular_file(file, max_file_bytes);
    if (!read.is_read()) return std::nullopt;
    return std::move(read.bytes);
}

void report(std::vector<std::string>& errors, std::string_view loader, std::string_view where,
            std::string_view problem) {
    std::string line;
    // The 5 is the added punctuation: two characters, two more and the full stop.
    line.reserve(loader.size() + where.size() + problem.size() + 5);
    line.append(loader).append(", ").append(where).append(": ").append(problem).append(".");
    log::error(line);
    errors.push_back(std::move(line));
}

}  // namespace engine::content
