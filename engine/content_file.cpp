#include "engine/content_file.hpp"

#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace engine::content {

std::optional<std::string> read_file_text(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) return std::nullopt;
    return text.str();
}

void report(std::vector<std::string>& errors, std::string_view loader, std::string_view where,
            std::string_view problem) {
    std::string line;
    line.reserve(loader.size() + where.size() + problem.size() + 5);
    line.append(loader).append(", ").append(where).append(": ").append(problem).append(".");
    log::error(line);
    errors.push_back(std::move(line));
}

}  // namespace engine::content
