/*
 * Turns the command-line words into an AppOptions, or into nothing plus one sentence in error
 * saying which word was refused. parse_options walks the words once from left to right, and an
 * option that takes a value consumes the word after it. Numbers go through parse_int, so each
 * range is enforced here and the first bad word ends the parse. A repeated option overwrites its
 * earlier value, except --theme and --click, which add up in the order given.
 */
#include "app/options.hpp"

#include <charconv>

#include "presentation/tiles_appearance.hpp"

namespace {

// The whole text must be one decimal number within low..high, both included. from_chars takes no
// leading space or plus sign and reports overflow; comparing ptr with end refuses trailing text
// such as "12px". On failure out keeps its old value.
bool parse_int(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

// Written by hand: a new option in parse_options or a changed default in AppOptions, such as the
// 540x960 window, has to be repeated here.
std::string usage_text() {
    return "usage: ombrevane [options]\n"
           "  --data-dir DIR     folder of the save file and logs (default $XDG_DATA_HOME/ombrevane)\n"
           "  --cache-dir DIR    folder of downloaded assets and shared pictures (default $XDG_CACHE_HOME/ombrevane)\n"
           "  --cloud-dir DIR    folder of the cloud copy after sign-in, e.g. a synchronised one (default DATA/cloud)\n"
           "  --window WxH       window size in points (default 540x960)\n"
           "  --headless         no window, no sound: the headless back end\n"
           "  --frames N         stop after N frames run, drawn or not (one changing nothing is not drawn)\n"
           "  --screenshot FILE  write the last frame to a PNG file\n"
           "  --board            play a sample board\n"
           "  --theme LIST=N     choose entry N of a theme list (tile_shape, tile_color, dice_shape,\n"
           "                     dice_dots_color, text_color, font, group_style, surface, dice_color);\n"
           "                     repeatable; recorded like a choice in the settings\n"
           "  --click F:X,Y      press and release the mouse at window point X,Y at frame F (repeatable)\n"
           "  --help             this text\n"
           "With SDL_VIDEODRIVER=dummy the frames are drawn off-screen by the software renderer.\n";
}

// args starts at the first option; a program name in front would be refused as unknown.
std::optional<AppOptions> parse_options(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next word
        // is taken as it stands, even one starting with dashes; a missing or empty one fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad word after --help still fails.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--board") {
            options.board_demo = true;
        } else if (arg == "--data-dir" || arg == "--cache-dir" || arg == "--cloud-dir" || arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            (arg == "--data-dir"    ? options.data_dir
             : arg == "--cache-dir" ? options.cache_dir
             : arg == "--cloud-dir" ? options.cloud_dir
                                    : options.screenshot) = v;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // The lower bound 0 keeps -1, which means no limit, out of reach.
            if (!parse_int(v, 0, 1'000'000'000, options.frames)) {
                error = "--frames takes a whole number of frames, not " + v;
                return std::nullopt;
            }
        } else if (arg == "--theme") {
            if (!value(v)) return std::nullopt;
            const auto eq = v.find('=');
            int index = 0;
            if (eq == std::string::npos || !TilesAppearance::list_by_key(v.substr(0, eq)) ||
                !parse_int(v.substr(eq + 1), 0, 1'000'000, index)) {
                error = "--theme takes LIST=N with a theme list's name and an entry number, not " + v;
                return std::nullopt;
            }
            options.themes.emplace_back(v.substr(0, eq), index);
        } else if (arg == "--click") {
            if (!value(v)) return std::nullopt;
            // For "30:270,480" the colon is at 2 and the comma at 6, so x is the 6 - 2 - 1 = 3
            // characters from 3, "270". A comma before the colon is refused first, as that length
            // would wrap around.
            const auto colon = v.find(':'), comma = v.find(',');
            AppOptions::Click click;
            if (colon == std::string::npos || comma == std::string::npos || comma < colon ||
                !parse_int(v.substr(0, colon), 0, 1'000'000'000, click.frame) ||
                !parse_int(v.substr(colon + 1, comma - colon - 1), 0, 16384, click.x) ||
                !parse_int(v.substr(comma + 1), 0, 16384, click.y)) {
                error = "--click takes FRAME:X,Y, not " + v;
                return std::nullopt;
            }
            options.clicks.push_back(click);
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find_first_of("xX");
            if (x == std::string::npos || !parse_int(v.substr(0, x), 64, 16384, options.window_width) ||
                !parse_int(v.substr(x + 1), 64, 16384, options.window_height)) {
                error = "--window takes WIDTHxHEIGHT (64 to 16384 each), not " + v;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}
