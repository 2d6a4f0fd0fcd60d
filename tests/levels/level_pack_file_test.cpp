#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "flow/level_pack_file.hpp"

namespace {

namespace fs = std::filesystem;

// A pack holding a good level, the level under test, and another good level.
std::string pack_around(const std::string& level) {
    const std::string good =
        R"({"columns": 3, "rows": 3, "cells": ["border","border","border","border","","border","border","border","border"]})";
    return R"({"format": 1, "game_mode": "OmbrevaneOne", "levels": [)" + good + "," + level + "," + good + "]}";
}

TEST(LevelPackFile, ReadsSizesCellsAndScenarios) {
    const auto pack = flow::level_pack_parse(R"({"format": 1, "game_mode": "OmbrevaneTwo", "levels": [
        {"columns": 4, "rows": 3, "cells": ["border","border","border","border",
                                            "1","=","1","",
                                            "border","border","border","×"],
         "scenarios": ["help_first", "hint"]}]})",
                                             "two.json");
    EXPECT_TRUE(pack.errors.empty());
    EXPECT_EQ(pack.game_mode, "OmbrevaneTwo");
    ASSERT_EQ(pack.levels.size(), 1u);
    const auto& data = pack.levels[0].board_data;
    EXPECT_EQ(data._horizontal_size, 4);
    EXPECT_EQ(data._vertical_size, 3);
    EXPECT_EQ(data.get_cell(1, 2), "1");
    EXPECT_EQ(data.get_cell(1, 3), "");
    EXPECT_EQ(data.get_cell(2, 3), "\u00D7");
    EXPECT_EQ(pack.levels[0].scenarios, (std::vector<std::string>{"help_first", "hint"}));
}

// A malformed level is named (file and level index) with its fault and left out; its neighbours load.
TEST(LevelPackFile, MalformedLevelIsNamedAndLeftOut) {
    struct Case {
        const char* what;
        std::string level;
        std::string message;
    };
    const Case cases[] = {
        {"too few cells", R"({"columns": 3, "rows": 3, "cells": ["border","border"]})", "2 cells for 3 x 3 (9 expected)"},
        {"too many cells", R"({"columns": 3, "rows": 3, "cells": ["","","","","","","","","",""]})",
         "10 cells for 3 x 3 (9 expected)"},
        {"size below 3 x 3", R"({"columns": 2, "rows": 3, "cells": ["","","","","",""]})", "size 2 x 3 is below 3 x 3"},
        {"negative size", R"({"columns": -3, "rows": -3, "cells": ["","","","","","","","",""]})", "below 3 x 3"},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::clear_capture();
        const auto pack = flow::level_pack_parse(pack_around(c.level), "one.json");
        EXPECT_EQ(pack.levels.size(), 2u);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pack = flow::level_pack_parse(c.text, "bad.json");
        EXPECT_TRUE(pack.levels.empty());
        ASSERT_EQ(pack.errors.size(), 1u);
        EXPECT_NE(pack.errors[0].find("bad.json: " + c.message), std::string::npos) << pack.errors[0];
    }
}

class LevelCatalogueFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("ombrevane_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const fs::path& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // A catalogue naming the given pack files, one per game mode.
    void write_catalogue(const std::vector<std::string>& files, const std::string& seed = "7919") const {
        const char* modes[] = {"OmbrevaneOne", "OmbrevaneTwo", "OmbrevaneThree", "OmbrevaneFour", "OmbrevaneFive"};
        std::string packs;
        for (size_t i = 0; i < files.size(); ++i) {
            packs += std::string(i ? "," : "") + R"({"game_mode": ")" + modes[i] + R"(", "file": ")" + files[i] + "\"}";
        }
        write("levels.json", R"({"format": 1, "unique_seed_for_flavor": )" + seed + R"(, "packs": [)" + packs + "]}");
    }
    static std::string pack(const char* mode, int levels) {
        std::string text = std::string(R"({"format": 1, "game_mode": ")") + mode + R"(", "levels": [)";
        for (int i = 0; i < levels; ++i) {
            text += std::string(i ? "," : "") +
                    R"({"columns": 3, "rows": 3, "cells": ["border","border","border","border","","border","border","border","border"]})";
        }
        return text + "]}";
    }
    void write_five_packs() const {
        write("a.json", pack("OmbrevaneOne", 1));
        write("b.json", pack("OmbrevaneTwo", 2));
        write("c.json", pack("OmbrevaneThree", 3));
        write("d.json", pack("OmbrevaneFour", 4));
        write("e.json", pack("OmbrevaneFive", 5));
    }

    fs::path folder;
};

TEST_F(LevelCatalogueFolder, ReadsTheFivePacksInGameModeOrderAndTheFlavourSeed) {
    write_five_packs();
    write_catalogue({"a.json", "b.json", "c.json", "d.json", "e.json"}, "-12345");
    const auto catalogue = flow::level_catalogue_load(folder);
    EXPECT_TRUE(catalogue.errors.empty());
    EXPECT_EQ(catalogue.unique_seed_for_flavor, -12345);
    for (size_t mode = 0; mode < 5; ++mode) EXPECT_EQ(catalogue.packs[mode].levels.size(), mode + 1);
}

// A pack file named with a path, or holding another game mode, is refused; the other packs load.
TEST_F(LevelCatalogueFolder, RefusesPackFilesOutsideTheFolderOrOfAnotherMode) {
    write_five_packs();
    write("../outside.json", pack("OmbrevaneTwo", 9));
    write_catalogue({"a.json", "../outside.json", "d.json", "/etc/passwd", "e.json"});
    const auto catalogue = flow::level_catalogue_load(folder);
    EXPECT_EQ(catalogue.packs[0].levels.size(), 1u);
    EXPECT_TRUE(catalogue.packs[1].levels.empty());
    EXPECT_TRUE(catalogue.packs[2].levels.empty());  // d.json holds OmbrevaneFour
    EXPECT_TRUE(catalogue.packs[3].levels.empty());
    EXPECT_EQ(catalogue.packs[4].levels.size(), 5u);
    ASSERT_EQ(catalogue.errors.size(), 3u);
    EXPECT_NE(catalogue.errors[0].find("levels.json, pack 1: \"file\" must be a plain file name"), std::string::npos);
    EXPECT_NE(catalogue.errors[1].find("d.json: holds OmbrevaneFour, not OmbrevaneThree"), std::string::npos);
    EXPECT_NE(catalogue.errors[2].find("levels.json, pack 3: \"file\" must be a plain file name"), std::string::npos);
    fs::remove(folder.parent_path() / "outside.json");
}

TEST_F(LevelCatalogueFolder, MissingFilesAreErrorsNotCrashes) {
    auto catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("levels.json: cannot be read"), std::string::npos);
    EXPECT_EQ(catalogue.unique_seed_for_flavor, 0);

    write_catalogue({"a.json", "b.json", "c.json", "d.json", "missing.json"});
    write_five_packs();
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("missing.json: cannot be read"), std::string::npos);
    EXPECT_EQ(catalogue.packs[3].levels.size(), 4u);
    EXPECT_TRUE(catalogue.packs[4].levels.empty());

    write_catalogue({"a.json", "b.json"});
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("\"packs\" must list the five packs"), std::string::npos);

    write_catalogue({"a.json", "b.json", "c.json", "d.json", "e.json"}, "4294967296");
    catalogue = flow::level_catalogue_load(folder);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("\"unique_seed_for_flavor\" must be a 32-bit whole number"), std::string::npos);
    EXPECT_EQ(catalogue.packs[4].levels.size(), 5u);
}

}  // namespace
