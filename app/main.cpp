/*
 * Parses the command line and hands the options to run_game, whose result is the exit code; a bad
 * command line exits with 2.
 */
#include <cstdio>

#include "app/options.hpp"
#include "app/run.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "ombrevane: %s\n%s", error.c_str(), usage_text().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    return run_game(*options);
}
