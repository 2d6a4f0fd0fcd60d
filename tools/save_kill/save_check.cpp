// Reads save files as the game does at start-up and says of each whether it holds a tree the game
// would adopt: "ok FILE", or "bad FILE: why". Exits 1 when any file is bad.
//   save_check FILE...
#include <cstdio>
#include <exception>
#include <span>
#include <string>

#include "engine/file_read.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/persistent_data_encoding.hpp"

namespace {

std::string problem_of(const char* file) {
    using R = PersistentDataRecords;
    const engine::FileRead read = engine::read_regular_file(file, PersistentDataController::_save_file_size_limit);
    if (read.outcome == engine::FileRead::Outcome::missing) return "missing";
    if (!read.is_read()) return read.problem;
    try {
        const auto bytes = std::span(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size());
        const auto tree = save::decode_persistent_data(bytes);
        if (tree->_header != R::_magic_header || tree->_footer != R::_magic_footer) return "another magic";
        if (tree->_persistent_data_version != R::_persistent_data_current_version) return "another version";
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_check FILE...\n");
        return 2;
    }
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string problem = problem_of(argv[i]);
        if (problem.empty()) {
            std::printf("ok %s\n", argv[i]);
        } else {
            std::printf("bad %s: %s\n", argv[i], problem.c_str());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
