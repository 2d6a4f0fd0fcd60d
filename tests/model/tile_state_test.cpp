/*
 * Checks how a cell string becomes a tile and how a tile turns back into text. One table drives
 * both directions: the first test compares the parsed fields and derived flags, and the second
 * serializes the tile, parses the result and expects an equal tile. Further tests cover the error
 * logged for a number that does not fit, the two ends of line tiles, the static text checks,
 * equality and copying. The log capture is shared state, so the test that reads it clears it
 * before use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "model/tile_state.hpp"

using model::TileState;
using model::TileType;

namespace {

struct GrammarCase {
    std::string cell;
    TileType type;
    bool immovable;
    std::string value;
    int32_t int_value;
    bool movable;
    bool face;
};

// The prefix immovable_ is split off and the rest is parsed as usual, so immovable_7 is a number
// with value 7 that cannot be moved. Two characters that are not both digits make a line, as in ab
// and 1a. 007 keeps its text while its number is 7, and 2147483648 stays a number tile but gets
// -1, as it exceeds 2^31 - 1. Texts that fit no kind, such as cat or 12a, become impossible with
// an empty value.
const std::vector<GrammarCase> grammar_cases = {
    {"12", TileType::tile_number, false, "12", 12, true, true},
    {"007", TileType::tile_number, false, "007", 7, true, true},
    {"2147483647", TileType::tile_number, false, "2147483647", 2147483647, true, true},
    {"2147483648", TileType::tile_number, false, "2147483648", -1, true, true},
    {"1a", TileType::tile_line, false, "1a", -1, true, true},
    {"ab", TileType::tile_line, false, "ab", -1, true, true},
    {"lr", TileType::tile_line, false, "lr", -1, true, true},
    {"a", TileType::tile_letter, false, "a", -1, true, true},
    {"x", TileType::tile_letter, false, "x", -1, true, true},
    {"A", TileType::tile_impossible, false, "", -1, false, false},
    {"*", TileType::tile_impossible, false, "", -1, false, false},
    {"<", TileType::tile_impossible, false, "", -1, false, false},
    {">", TileType::tile_impossible, false, "", -1, false, false},
    {"cat", TileType::tile_impossible, false, "", -1, false, false},
    {"12a", TileType::tile_impossible, false, "", -1, false, false},
    {"+", TileType::tile_operator, false, "+", -1, true, true},
    {"-", TileType::tile_operator, false, "-", -1, true, true},
    {"\u00D7", TileType::tile_operator, false, "\u00D7", -1, true, true},  // two bytes, one character
    {"/", TileType::tile_operator, false, "/", -1, true, true},
    {"=", TileType::tile_operator, false, "=", -1, true, true},
    {"blank", TileType::tile_blank, false, "", -1, true, false},
    {"", TileType::tile_vacant, false, "", -1, false, false},
    {"border", TileType::tile_border, false, "", -1, false, false},
    {"invisible", TileType::tile_invisible, false, "", -1, false, false},
    {"impossible", TileType::tile_impossible, false, "", -1, false, false},
    {"immovable_", TileType::tile_impossible, true, "", -1, false, false},
    {"immovable_blank", TileType::tile_blank, true, "", -1, false, false},
    {"immovable_7", TileType::tile_number, true, "7", 7, false, true},
    {"immovable_=", TileType::tile_operator, true, "=", -1, false, true},
    {"immovable_border", TileType::tile_border, true, "", -1, false, false},
    {"immovable_lr", TileType::tile_line, true, "lr", -1, false, true},
};

}  // namespace

TEST(TileStateGrammar, CellStringsParseToTheirKinds) {
    for (const auto& c : grammar_cases) {
        SCOPED_TRACE("cell string \"" + c.cell + "\"");
        const TileState tile(c.cell, {3, 4});
        EXPECT_EQ(tile._tile_type, c.type);
        EXPECT_EQ(tile._is_immovable, c.immovable);
        EXPECT_EQ(tile._tile_value, c.value);
        EXPECT_EQ(tile._tile_int_value, c.int_value);
        EXPECT_EQ(tile.can_be_moved(), c.movable);
        EXPECT_EQ(tile.has_face_with_data(), c.face);
        // The position given to the constructor goes to the solution field; _tile_position stays
        // at (0, 0) until it is set.
        EXPECT_EQ(tile._position_in_solution, (model::Position{3, 4}));
        EXPECT_EQ(tile._tile_position, (model::Position{0, 0}));
        EXPECT_EQ(tile.ToString(), c.value);
    }
}

TEST(TileStateGrammar, SerializeReadsBackToAnEqualTile) {
    for (const auto& c : grammar_cases) {
        SCOPED_TRACE("cell string \"" + c.cell + "\"");
        const TileState tile(c.cell, {0, 0});
        const TileState again(tile.serialize(), {0, 0});
        // The texts need not be the same: A comes back as impossible, but both tiles are equal.
        EXPECT_TRUE(tile.is_equal(&again)) << tile.serialize();
    }
    EXPECT_EQ(TileState("immovable_blank", {}).serialize(), "immovable_blank");
    EXPECT_EQ(TileState("A", {}).serialize(), "impossible");
    EXPECT_EQ(TileState("", {}).serialize(), "");
    TileState out_of_range;
    // A kind forced in by a cast still yields a text that can be parsed.
    out_of_range._tile_type = static_cast<TileType>(12);
    EXPECT_EQ(out_of_range.serialize(), "impossible");
}

TEST(TileStateGrammar, NumberAbove32BitsLogsOneErrorWithoutThePrefix) {
    // The grammar tests parse 2147483648 as well, so entries may already be captured; without this
    // the count of one could fail.
    engine::log::clear_capture();
    const TileState tile("immovable_2147483648", {});
    EXPECT_EQ(tile._tile_int_value, -1);
    const auto lines = engine::log::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::log::Level::error);
    EXPECT_EQ(lines[0].text, "TileState, deserialize, parsing number error, can't convert \"2147483648\" to number.");
    // Emptied again so that the next check sees only what the largest fitting number logs, which
    // is nothing.
    engine::log::clear_capture();
    TileState("2147483647", {});
    EXPECT_TRUE(engine::log::captured().empty());
}

TEST(TileStateGrammar, LineEndsAndTheirTests) {
    // The first character gives the start, the second the end. Horizontal needs l and r together,
    // vertical u and d, in either order; a corner such as ur is neither.
    const TileState corner("ur", {});
    EXPECT_EQ(corner._line_start, "u");
    EXPECT_EQ(corner._line_end, "r");
    EXPECT_TRUE(corner.tile_value_line_is_up());
    EXPECT_TRUE(corner.tile_value_line_is_right());
    EXPECT_FALSE(corner.tile_value_line_is_left());
    EXPECT_FALSE(corner.tile_value_line_is_down());
    EXPECT_FALSE(corner.tile_value_line_is_horizontal());
    EXPECT_FALSE(corner.tile_value_line_is_vertical());

    EXPECT_TRUE(TileState("rl", {}).tile_value_line_is_horizontal());
    EXPECT_TRUE(TileState("du", {}).tile_value_line_is_vertical());
    EXPECT_TRUE(TileState("eu", {}).tile_value_line_is_edge());

    // Counts as a line by its length, though neither 1 nor a names a direction or an edge.
    const TileState odd("1a", {});
    EXPECT_FALSE(odd.tile_value_line_is_left() || odd.tile_value_line_is_right() || odd.tile_value_line_is_up() ||
                 odd.tile_value_line_is_down() || odd.tile_value_line_is_edge());
    // Characters, not bytes: a two-character code with a multi-byte character is still a line.
    const TileState wide("\u00D7e", {});
    EXPECT_EQ(wide._tile_type, TileType::tile_line);
    EXPECT_EQ(wide._line_start, "\u00D7");
    EXPECT_TRUE(wide.tile_value_line_is_edge());
}

TEST(TileStateGrammar, TextTests) {
    // The equals sign passes both the operator and the logical test; < and > pass only the logical
    // one.
    for (const char* op : {"+", "-", "\u00D7", "/", "="}) EXPECT_TRUE(TileState::tile_value_is_operator(op)) << op;
    for (const char* other : {"<", ">", "x", "*", ""}) EXPECT_FALSE(TileState::tile_value_is_operator(other)) << other;
    for (const char* sign : {"=", "<", ">"}) EXPECT_TRUE(TileState::tile_value_is_logical_operator(sign)) << sign;
    EXPECT_FALSE(TileState::tile_value_is_logical_operator("+"));
    EXPECT_TRUE(TileState::tile_value_is_line("ab"));
    EXPECT_FALSE(TileState::tile_value_is_line("\u00D7"));
    EXPECT_FALSE(TileState::tile_value_is_line("abc"));
}

TEST(TileState, EqualityIgnoresPositionsButNotTheImmovableFlag) {
    const TileState seven("7", {1, 1});
    const TileState other_seven("7", {5, 2});
    const TileState stuck_seven("immovable_7", {1, 1});
    EXPECT_TRUE(seven.is_equal(&other_seven));
    EXPECT_FALSE(seven.is_equal(&stuck_seven));
    EXPECT_FALSE(seven.is_equal(model::TileReference()));
    const TileState eight("8", {1, 1});
    EXPECT_FALSE(seven.is_equal(&eight));
}

TEST(TileState, OtherConstructors) {
    const TileState fresh;
    EXPECT_EQ(fresh._tile_type, TileType::tile_impossible);
    EXPECT_EQ(fresh._tile_int_value, -1);
    const TileState vacant(TileType::tile_vacant);
    EXPECT_TRUE(vacant.tile_value_is_vacant());
    EXPECT_EQ(vacant._tile_value, "");
    TileState line("ud", {2, 3});
    // Differs from the solution position, so that the copy shows both are carried over separately.
    line._tile_position = {4, 5};
    const TileState copy(line);
    EXPECT_EQ(copy._line_end, "d");
    EXPECT_EQ(copy._tile_position, (model::Position{4, 5}));
    EXPECT_EQ(copy._position_in_solution, (model::Position{2, 3}));
    EXPECT_TRUE(TileState::is_invalid_tile(nullptr));
    // A default tile is of the impossible kind, yet it is not invalid in this sense, while a null
    // reference is.
    EXPECT_FALSE(TileState::is_invalid_tile(std::make_shared<TileState>()));
}
