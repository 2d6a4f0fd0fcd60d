#pragma once
// One cell's logical content: the kind of tile, its face text and number, where it stands now and
// where it belongs in the solved board. Boards, their copies and the tile component share the same
// TileState object (TileReference); a board copy never copies tiles.
//
// Authored boards are arrays of cell strings. The grammar (first match wins):
//   "immovable_" prefix  -> the tile never moves; the rest (when there is any) is parsed below
//   "blank"              -> tile_blank (movable, empty face)
//   "border"             -> tile_border
//   "impossible"         -> tile_impossible
//   "invisible"          -> tile_invisible
//   ""                   -> tile_vacant
//   digits only          -> tile_number ("007" keeps its text, value 7; above 2^31 - 1 gives -1
//                           and an error line)
//   two characters       -> tile_line (line ends: l, r, u, d = sides, e = end point)
//   + - × / =            -> tile_operator ("×" is U+00D7)
//   one of a..z          -> tile_letter
//   anything else        -> tile_impossible with an empty value ("<", ">", "A", "*", ...)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/position.hpp"

namespace model {

// Also reachable as BoardLogicalState::TileType.
enum class TileType : int32_t {
    tile_operator = 0,
    tile_number = 1,
    tile_blank = 2,
    tile_vacant = 3,
    tile_border = 4,
    tile_invisible = 5,
    tile_letter = 6,
    tile_line = 7,
    tile_impossible = 8,
};

class TileState;
// How boards, verifiers and tile components hold a tile. An empty reference is "no tile".
using TileReference = std::shared_ptr<TileState>;

class TileState {
public:
    static constexpr std::string_view tile_value_plus = "+";
    static constexpr std::string_view tile_value_minus = "-";
    static constexpr std::string_view tile_value_multiply = "\u00D7";
    static constexpr std::string_view tile_value_divide = "/";
    static constexpr std::string_view tile_value_equal = "=";
    static constexpr std::string_view tile_value_less_than = "<";
    static constexpr std::string_view tile_value_more_than = ">";
    static constexpr std::string_view tile_value_blank = "blank";
    static constexpr std::string_view tile_value_vacant = "";
    static constexpr std::string_view tile_value_border = "border";
    static constexpr std::string_view tile_value_invisible = "invisible";
    static constexpr std::string_view tile_value_immovable = "immovable_";
    static constexpr std::string_view tile_value_impossible = "impossible";
    static constexpr std::string_view tile_value_line_edge = "e";
    static constexpr std::string_view tile_value_line_left = "l";
    static constexpr std::string_view tile_value_line_right = "r";
    static constexpr std::string_view tile_value_line_up = "u";
    static constexpr std::string_view tile_value_line_down = "d";

    TileType _tile_type = TileType::tile_impossible;
    bool _is_immovable = false;
    std::string _tile_value;        // face text: digits as written, the operator, letter or line code
    int32_t _tile_int_value = -1;   // a number tile's value; -1 otherwise or when it does not fit
    Position _tile_position;        // where it stands now; the board writes it on every placement
    Position _position_in_solution; // where it stands in the solved board
    std::string _line_start;        // first character of a line code
    std::string _line_end;          // second character of a line code

    // A fresh tile: impossible, movable flag off, no value, integer value -1, positions (0, 0).
    TileState() = default;
    // Parses an authored cell string; _tile_position stays (0, 0) until a board places the tile.
    TileState(std::string_view serialized_value, Position position_in_solution);
    explicit TileState(TileType tile_type);
    TileState(const TileState&) = default;
    TileState& operator=(const TileState&) = default;

    // Parses a cell string into this tile (grammar above). Unrecognised strings leave the type and
    // value as they were; nothing is ever rejected.
    void deserialize(std::string_view serialized_value);
    // The cell string that reads back to an equal tile.
    std::string serialize() const;

    static bool is_invalid_tile(const TileReference& tile) { return !tile; }

    // False for immovable tiles and for vacant, border, invisible and impossible cells.
    bool can_be_moved() const;
    // Operators (with "="), numbers, letters and lines.
    bool has_face_with_data() const;
    // Same type, immovable flag and value text; positions and integer values are not compared.
    bool is_equal(const TileState* other) const;
    bool is_equal(const TileReference& other) const { return is_equal(other.get()); }
    const std::string& ToString() const { return _tile_value; }

    bool tile_value_is_vacant() const { return _tile_type == TileType::tile_vacant; }
    bool tile_value_is_blank() const { return _tile_type == TileType::tile_blank; }
    bool tile_value_is_border() const { return _tile_type == TileType::tile_border; }
    bool tile_value_is_impossible() const { return _tile_type == TileType::tile_impossible; }
    bool tile_value_is_invisible() const { return _tile_type == TileType::tile_invisible; }
    bool tile_value_is_operator() const { return _tile_type == TileType::tile_operator; }
    bool tile_value_is_number() const { return _tile_type == TileType::tile_number; }
    bool tile_value_is_letter() const { return _tile_type == TileType::tile_letter; }
    bool tile_value_is_line() const { return _tile_type == TileType::tile_line; }

    // Line ends, whatever the type: true when either end is the named side (or "e" for an end point).
    bool tile_value_line_is_left() const { return line_has_end(tile_value_line_left); }
    bool tile_value_line_is_right() const { return line_has_end(tile_value_line_right); }
    bool tile_value_line_is_up() const { return line_has_end(tile_value_line_up); }
    bool tile_value_line_is_down() const { return line_has_end(tile_value_line_down); }
    bool tile_value_line_is_edge() const { return line_has_end(tile_value_line_edge); }
    // Both ends are l/r (horizontal) or both are u/d (vertical).
    bool tile_value_line_is_horizontal() const;
    bool tile_value_line_is_vertical() const;

    // Text tests. "=" counts as an operator here; the comparison signs are "=", "<" and ">".
    static bool tile_value_is_operator(std::string_view text);
    static bool tile_value_is_logical_operator(std::string_view text);
    // Exactly two characters (UTF-8 code points).
    static bool tile_value_is_line(std::string_view text);

private:
    bool line_has_end(std::string_view end) const { return _line_start == end || _line_end == end; }
};

}  // namespace model
