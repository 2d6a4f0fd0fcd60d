/*
 * Drives the level pack reader in two stages: texts handed straight to level_pack_parse, then
 * catalogues of files loaded with level_catalogue_load from a temporary folder. Faults are mostly
 * set among good levels and good packs, so a test sees both the error and what the fault does to
 * its neighbours. The results looked at are the levels taken, the reason a pack is unavailable,
 * and the number and wording of the errors. Together they hold the reader to taking a pack whole
 * or leaving it out, while other packs of the catalogue can still load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "engine/log.hpp"
#include "flow/level_pack_file.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

namespace fs = std::filesystem;

// The smallest playable level: one row "1 = 1" with a vacant cell beside a number, in its frame.
const std::string good_level =
    R"({"columns": 6, "rows": 3, "cells": ["border","border","border","border","border","border",)"
    R"("border","1","=","1","","border", "border","border","border","border","border","border"]})";

// A level of the given size whose cells are given row by row inside a frame: "x" is a border cell.
std::string framed_level(int columns, int rows, const std::vector<std::string>& inner) {
    std::string cells;
    for (int v = 0; v < rows; ++v) {
        for (int h = 0; h < columns; ++h) {
            const bool frame = v == 0 || h == 0 || v == rows - 1 || h == columns - 1;
            // Position in `inner`, which has columns - 2 cells to a row. With 6 columns, row 2,
            // column 1 gives 1 * 4 + 0 = 4, the fifth string. On the frame the sum can be negative
            // and wrap to a huge value, which does no harm because `frame` is tested before the
            // index is used.
            const size_t i = static_cast<size_t>((v - 1) * (columns - 2) + (h - 1));
            // Cells beyond the end of `inner` become "blank", so a case may give just the first
            // few.
            const std::string cell = frame ? "border" : (i < inner.size() ? inner[i] : "blank");
            // The quotes make even an empty cell add text, so `cells` is empty for the first cell
            // alone and the commas come out right.
            cells += (cells.empty() ? "\"" : ",\"") + cell + "\"";
        }
    }
    // Cell strings go in without escaping, so they must hold no quote or backslash.
    return "{\"columns\": " + std::to_string(columns) + ", \"rows\": " + std::to_string(rows) + ", \"cells\": [" +
           cells + "]}";
}

// A pack holding a good level, the level under test, and another good level.
std::string pack_around(const std::string& level) {
    // The level under test stands at index 1, which is why the errors are expected to say "level
    // 1". The good levels on both sides show that they are left out with it.
    return R"({"format": 1, "game_mode": "OmbrevaneOne", "levels": [)" + good_level + "," + level + "," + good_level +
           "]}";
}

TEST(LevelPackFile, ReadsSizesCellsAndScenarios) {
    const auto pack = flow::level_pack_parse(R"({"format": 1, "game_mode": "OmbrevaneTwo", "levels": [
        {"columns": 8, "rows": 3, "cells": ["border","border","border","border","border","border","border","border",
                                            "border","2","×","3","=","6","","border",
                                            "border","border","border","border","border","border","border","border"]},
        {"columns": 6, "rows": 4, "cells": ["border","border","border","border","border","border",
                                            "border","1","=","1","","border",
                                            "border","immovable_blank","","blank","immovable_blank","border",
                                            "border","border","border","border","border","border"],
         "scenarios": ["help_first", "hint"]}]})",
                                             "two.json");
    // The streamed message is evaluated only when the expectation fails, and then there is a first
    // error to show.
    EXPECT_TRUE(pack.errors.empty()) << pack.errors.front();
    EXPECT_TRUE(pack.is_loaded());
    EXPECT_EQ(pack.game_mode, "OmbrevaneTwo");
    ASSERT_EQ(pack.levels.size(), 2u);
    const auto& data = pack.levels[1].board_data;
    EXPECT_EQ(data._horizontal_size, 6);
    EXPECT_EQ(data._vertical_size, 4);
    // Row first, then column, both counted from 0 with the frame included: (1, 3) is the second
    // "1" of the equation. Swapped, it would be row 3, column 1, a border cell.
    EXPECT_EQ(data.get_cell(1, 3), "1");
    EXPECT_EQ(data.get_cell(1, 4), "");
    EXPECT_EQ(data.get_cell(2, 1), "immovable_blank");
    // The sign is typed as itself in the JSON above and must come back as the same character.
    EXPECT_EQ(pack.levels[0].board_data.get_cell(1, 2), "\u00D7");
    EXPECT_TRUE(pack.levels[0].scenarios.empty());
    EXPECT_EQ(pack.levels[1].scenarios, (std::vector<std::string>{"help_first", "hint"}));
}

// A malformed level, or one no player could play, is named (file and level index) with its fault,
// and the whole pack is left out: without it the levels after it would take others' saved scores.
TEST(LevelPackFile, MalformedOrImpossibleLevelIsNamedAndThePackIsNotUsed) {
    struct Case {
        const char* what;
        std::string level;
        std::string message;
    };
    // A proper row for a 6 x 3 level. In the two oversized boards the rest is filled with "blank",
    // and the size is what the reader must name.
    const std::vector<std::string> one_row{"1", "=", "1", ""};
    // Several entries guard against a check that looks right but lets the level through. -3 x -3
    // multiplies to 9 and comes with 9 cells, so comparing counts would accept it. 4294967299 is
    // 2^32 + 3 and would become a valid 3 if cut to 32 bits before the range check. 2000 x 2000
    // has no cells at all, yet the size must be reported, not the count. Where a level breaks more
    // than one rule, as "colums" with an empty cell list does, the message shows which check
    // speaks first.
    const Case cases[] = {
        {"too few cells", R"({"columns": 3, "rows": 3, "cells": ["border","border"]})", "2 cells for 3 x 3 (9 expected)"},
        {"too many cells", R"({"columns": 3, "rows": 3, "cells": ["","","","","","","","","",""]})",
         "10 cells for 3 x 3 (9 expected)"},
        {"size below 3 x 3", R"({"columns": 2, "rows": 3, "cells": ["","","","","",""]})",
         "size 2 x 3 is outside 3 x 3 to 14 x 14"},
        {"negative size", R"({"columns": -3, "rows": -3, "cells": ["","","","","","","","",""]})", "is outside"},
        {"a huge board", R"({"columns": 2000, "rows": 2000, "cells": []})", "size 2000 x 2000 is outside 3 x 3 to 14 x 14"},
        {"one column too wide", framed_level(15, 3, one_row), "size 15 x 3 is outside"},
        {"one row too tall", framed_level(6, 15, one_row), "size 6 x 15 is outside"},
        {"unknown field", R"({"columns": 3, "rows": 3, "colums": 3, "cells": []})", "unknown field \"colums\""},
        {"missing cells", R"({"columns": 3, "rows": 3})", "missing field \"cells\""},
        {"size as text", R"({"columns": "3", "rows": 3, "cells": []})", "must be whole numbers"},
        {"size beyond 32 bits", R"({"columns": 4294967299, "rows": 3, "cells": []})", "must be whole numbers"},
        {"fractional size", R"({"columns": 3.5, "rows": 3, "cells": []})", "must be whole numbers"},
        {"cell not a string", R"({"columns": 3, "rows": 3, "cells": ["","","","",7,"","","",""]})", "cell 4 is not a string"},
        {"missing cell string", R"({"columns": 3, "rows": 3, "cells": ["","","","",null,"","","",""]})", "cell 4 is not a string"},
        {"scenarios not names", R"({"columns": 3, "rows": 3, "cells": ["","","","","","","","",""], "scenarios": [1]})",
         "\"scenarios\" must be an array of names"},
        {"level not an object", R"([3, 3])", "a level must be an object"},
        {"unknown cell string", framed_level(6, 3, {"1", "=", "@@", ""}),
         "row 1, column 3: \"@@\" is not a cell the game knows"},
        {"a word for a cell", framed_level(6, 4, {"1", "=", "1", "", "one"}), "row 2, column 1: \"one\" is not a cell"},
        {"no vacant cell", framed_level(6, 3, {"1", "=", "1", "blank"}), "no vacant cell"},
        {"every cell vacant", framed_level(6, 4, {"", "", "", "", "", "", "", ""}), "no movable tile next to a vacant cell"},
        {"only fixed tiles beside the vacant cell", framed_level(6, 3, {"1", "=", "immovable_1", ""}),
         "no movable tile next to a vacant cell"},
        {"no frame", R"({"columns": 4, "rows": 3, "cells": ["1","=","1","", "border","border","border","border",)"
                     R"("border","border","border","border"]})",
         "row 0, column 0: the frame is not all border cells"},
        {"nothing to solve", framed_level(5, 3, {"blank", "blank", ""}), "no row holds an equation"},
        {"a false equation", framed_level(6, 3, {"1", "=", "2", ""}), "the solved board does not read as true equations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log capture, so the error found at the end of this round was logged by this
        // case and not by an earlier one.
        engine::log::clear_capture();
        const auto pack = flow::level_pack_parse(pack_around(c.level), "one.json");
        EXPECT_TRUE(pack.levels.empty());
        EXPECT_EQ(pack.unavailable, flow::level_pack_damaged);
        ASSERT_EQ(pack.errors.size(), 1u);
        EXPECT_NE(pack.errors[0].find("one.json, level 1: "), std::string::npos) << pack.errors[0];
        EXPECT_NE(pack.errors[0].find(c.message), std::string::npos) << pack.errors[0];
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, pack.errors[0]));
    }
}

TEST(LevelPackFile, MalformedFileGivesNoLevels) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        // Applies to the cases that leave it out. The last one overrides it: a well-formed pack
        // with an empty list is reported as having no levels, not as damaged.
        std::string_view unavailable = flow::level_pack_damaged;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": 1, \"levels\": [", "not valid JSON"},
        {"empty text", "", "not valid JSON"},
        {"not an object", "[1, 2]", "a pack must be an object"},
        {"unknown field", R"({"format": 1, "levels": [], "author": "x"})", "unknown field \"author\""},
        {"no format", R"({"levels": []})", "\"format\" must be 1"},
        {"newer format", R"({"format": 2, "levels": []})", "\"format\" must be 1"},
        {"levels not an array", R"({"format": 1, "levels": {}})", "\"levels\" must be an array"},
        {"game mode not a name", R"({"format": 1, "game_mode": 0, "levels": []})", "\"game_mode\" must be a name"},
        {"no levels", R"({"format": 1, "game_mode": "OmbrevaneOne", "levels": []})", "holds no levels", "no levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pack = flow::level_pack_parse(c.text, "bad.json");
        EXPECT_TRUE(pack.levels.empty());
        EXPECT_EQ(pack.unavailable, c.unavailable);
        ASSERT_EQ(pack.errors.size(), 1u);
        // The message must follow the file name directly, with no level index between, since the
        // fault belongs to the pack as a whole.
        EXPECT_NE(pack.errors[0].find("bad.json: " + c.message), std::string::npos) << pack.errors[0];
    }
}

class LevelCatalogueFolder : public ::testing::Test {
protected:
    // The catalogue's folder lies inside one of the test's own, where a name with ".." may reach.
    void SetUp() override { fs::create_directories(folder); }

    void write(const fs::path& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a catalogue is loaded. A name such as "../outside.json" lands in the test's own
        // folder, one above.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // A catalogue naming the given pack files, one per game mode.
    void write_catalogue(const std::vector<std::string>& files, const std::string& seed = "7919") const {
        const char* modes[] = {"OmbrevaneOne", "OmbrevaneTwo", "OmbrevaneThree", "OmbrevaneFour", "OmbrevaneFive"};
        std::string packs;
        // Files are paired with modes by position, so there may be at most five. Fewer give a
        // catalogue with a short list, which one test uses.
        for (size_t i = 0; i < files.size(); ++i) {
            packs += std::string(i ? "," : "") + R"({"game_mode": ")" + modes[i] + R"(", "file": ")" + files[i] + "\"}";
        }
        // The seed is pasted in as text, which lets a test write a number that does not fit the
        // field.
        write("levels.json", R"({"format": 1, "unique_seed_for_flavor": )" + seed + R"(, "packs": [)" + packs + "]}");
    }
    static std::string pack(const char* mode, int levels) {
        std::string text = std::string(R"({"format": 1, "game_mode": ")") + mode + R"(", "levels": [)";
        for (int i = 0; i < levels; ++i) text += (i ? "," : "") + good_level;
        return text + "]}";
    }
    // Pack sizes run from 1 to 5, so the number of levels read tells which file a pack came from.
    void write_five_packs() const {
        write("a.json", pack("OmbrevaneOne", 1));
        write("b.json", pack("OmbrevaneTwo", 2));
        write("c.json", pack("OmbrevaneThree", 3));
        write("d.json", pack("OmbrevaneFour", 4));
        write("e.json", pack("OmbrevaneFive", 5));
    }

    // Must stay above `folder`, which is built from it: members are initialised in the order they
    // are declared.
    const test_support::TemporaryFolder own{"ombrevane_levels"};
    const fs::path folder = own / "levels";
};

TEST_F(LevelCatalogueFolder, ReadsTheFivePacksInGameModeOrderAndTheFlavourSeed) {
    write_five_packs();
    write_catalogue({"a.json", "b.json", "c.json", "d.json", "e.json"}, "-12345");
    const auto catalogue = flow::level_catalogue_load(folder);
    EXPECT_TRUE(catalogue.errors.empty());
    EXPECT_EQ(catalogue.unique_seed_for_flavor, -12345);
    for (size_t mode = 0; mode < 5; ++mode) {
        EXPECT_EQ(catalogue.packs[mode].levels.size(), mode + 1);
        EXPECT_TRUE(catalogue.packs[mode].is_loaded());
    }
}

// A pack file named with a path, or holding another game mode, is refused; the other packs load.
TEST_F(LevelCatalogueFolder, RefusesPackFilesOutsideTheFolderOrOfAnotherMode) {
    write_five_packs();
    // The file exists and holds the mode expected at its position, so its path is the one reason
    // to refuse it; 9 levels would give it away if it were read.
    write("../outside.json", pack("OmbrevaneTwo", 9));
    // Three ways to be refused, among good packs: a step out of the folder, a good file of the
    // wrong mode, and an absolute path. Joining an absolute path to a folder with std::filesystem
    // drops the folder, so a plain join would not keep the reader inside it.
    write_catalogue({"a.json", "../outside.json", "d.json", "/etc/passwd", "e.json"});
    const auto catalogue = flow::level_catalogue_load(folder);
    EXPECT_EQ(catalogue.packs[0].levels.size(), 1u);
    EXPECT_TRUE(catalogue.packs[1].levels.empty());
    EXPECT_TRUE(catalogue.packs[2].levels.empty());  // d.json holds OmbrevaneFour
    EXPECT_TRUE(catalogue.packs[3].levels.empty());
    EXPECT_EQ(catalogue.packs[4].levels.size(), 5u);
    for (const size_t mode : {1, 2, 3}) EXPECT_EQ(catalogue.packs[mode].unavailable, flow::level_pack_damaged) << mode;
    ASSERT_EQ(catalogue.errors.size(), 3u);
    EXPECT_NE(catalogue.errors[0].find("levels.json, pack 1: \"file\" must be a plain file name"), std::string::npos);
    EXPECT_NE(catalogue.errors[1].find("d.json: holds OmbrevaneFour, not OmbrevaneThree"), std::string::npos);
    EXPECT_NE(catalogue.errors[2].find("levels.json, pack 3: \"file\" must be a plain file name"), std::string::npos);
}

// Whatever stands in for a file, each pack that did not load says why, for its menu button.
TEST_F(LevelCatalogueFolder, MissingOrDamagedFilesLeaveTheirPacksOut) {
    // Gives one reason per pack in catalogue order, empty for a loaded pack, and checks on the way
    // that a pack that did not load holds no levels.
    const auto unavailable = [](const flow::LevelCatalogue& catalogue) {
        std::vector<std::string> reasons;
        for (const auto& pack : catalogue.packs) {
            EXPECT_TRUE(pack.is_loaded() || pack.levels.empty());
            reasons.push_back(pack.unavailable);
        }
        return reasons;
    };
    const std::string missing(flow::level_pack_missing), damaged(flow::level_pack_damaged);

    // The folder is still empty here. One error about levels.json covers all five packs, each of
    // which is marked missing.
    auto catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("levels.json: cannot be read"), std::string::npos);
    EXPECT_EQ(catalogue.unique_seed_for_flavor, 0);
    EXPECT_EQ(unavailable(catalogue), std::vector<std::string>(5, missing));

    // The fifth entry names a file that does not exist, although e.json does; the other four must
    // load as usual.
    write_catalogue({"a.json", "b.json", "c.json", "d.json", "missing.json"});
    write_five_packs();
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("missing.json: cannot be read"), std::string::npos);
    EXPECT_EQ(catalogue.packs[3].levels.size(), 4u);
    EXPECT_EQ(unavailable(catalogue), (std::vector<std::string>{"", "", "", "", missing}));

    // A FIFO or a folder in a file's place is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.json");
    // Nothing writes to the FIFO, so a plain blocking open for reading would hang the test at the
    // next load. Something does exist under both names, so the reason is damaged and not missing.
    write_catalogue({"a.json", "fifo.json", "c.json", "folder.json", "e.json"});
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 2u);
    EXPECT_NE(catalogue.errors[0].find("fifo.json: cannot be read from"), std::string::npos);
    EXPECT_NE(catalogue.errors[0].find("is a FIFO, not a file"), std::string::npos);
    EXPECT_EQ(unavailable(catalogue), (std::vector<std::string>{"", damaged, "", damaged, ""}));

    // Both named files are good, but a list of two is refused as a whole and no pack loads.
    write_catalogue({"a.json", "b.json"});
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("\"packs\" must list the five packs"), std::string::npos);
    EXPECT_EQ(unavailable(catalogue), std::vector<std::string>(5, damaged));

    // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits. A bad seed is reported, yet
    // unlike a bad pack list it does not keep the packs from loading.
    write_catalogue({"a.json", "b.json", "c.json", "d.json", "e.json"}, "4294967296");
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("\"unique_seed_for_flavor\" must be a 32-bit whole number"), std::string::npos);
    EXPECT_EQ(catalogue.packs[4].levels.size(), 5u);
}

}  // namespace
