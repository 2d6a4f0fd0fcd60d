/*
 * Turns authored cell strings into tiles and back, and answers questions about a tile's kind,
 * mobility and line ends. deserialize sorts a string by a chain of tests whose order matters,
 * fills the type and face text, and adds the integer for numbers or the two ends for lines. The
 * query methods and serialize then work from those fields without parsing again.
 */
#include "model/tile_state.hpp"

#include <vector>

#include "engine/log.hpp"
#include "model/decimal_number.hpp"

namespace model {

namespace {

// Splits UTF-8 text into its characters (code points); a stray continuation byte joins the
// character before it, so malformed text still splits without reading past the end.
std::vector<std::string_view> split_characters(std::string_view text) {
    // The pieces are views into the caller's text, so they must be copied before that text goes
    // away, as deserialize does for the line ends.
    std::vector<std::string_view> characters;
    size_t start = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so a cut is made only before other
        // bytes or at the end of the text. "lr" gives "l" and "r"; the two-byte "×" stays whole.
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            characters.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return characters;
}

// Counts by the same rule as split_characters, so a count of 2 guarantees that the split gives
// exactly two pieces.
size_t character_count(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool is_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool is_letter(std::string_view text) { return text.size() == 1 && text[0] >= 'a' && text[0] <= 'z'; }

}  // namespace

TileState::TileState(std::string_view serialized_value, Position position_in_solution) {
    deserialize(serialized_value);
    _position_in_solution = position_in_solution;
}

// Sets the type only; face text, integer value and line ends keep their defaults.
TileState::TileState(TileType tile_type) : _tile_type(tile_type) {}

void TileState::deserialize(std::string_view s) {
    // Assigned on each call, so a tile that is parsed again does not keep an earlier immovable
    // flag.
    _is_immovable = s.starts_with(tile_value_immovable);
    if (_is_immovable && s.size() > tile_value_immovable.size()) s.remove_prefix(tile_value_immovable.size());

    if (s == tile_value_blank) {
        _tile_type = TileType::tile_blank;
    } else if (s == tile_value_border) {
        _tile_type = TileType::tile_border;
    } else if (s == tile_value_impossible) {
        _tile_type = TileType::tile_impossible;
    } else if (s == tile_value_invisible) {
        _tile_type = TileType::tile_invisible;
    } else if (s == tile_value_vacant) {
        _tile_type = TileType::tile_vacant;
    } else if (is_digits(s)) {
        // Digits are tested before the two-character rule; otherwise "12" would become a line.
        _tile_type = TileType::tile_number;
        _tile_value = std::string(s);
        DecimalNumber number;
        number.append(s);
        if (number.is_valid()) {
            _tile_int_value = number.value();
        } else {
            // The tile stays a number with its digits as face text, so it can still be shown and
            // serialized; only the integer value is marked unusable.
            _tile_int_value = -1;
            engine::log::error("TileState, deserialize, parsing number error, can't convert \"" + std::string(s) +
                               "\" to number.");
        }
    } else if (character_count(s) == 2) {
        // The test above counts characters, not bytes: "×" takes two bytes but is one character,
        // so it falls through to the operator test.
        const auto characters = split_characters(s);
        _tile_type = TileType::tile_line;
        _tile_value = std::string(s);
        _line_start = std::string(characters[0]);
        _line_end = std::string(characters[1]);
    } else if (tile_value_is_operator(s)) {
        _tile_type = TileType::tile_operator;
        _tile_value = std::string(s);
    } else if (is_letter(s)) {
        _tile_type = TileType::tile_letter;
        _tile_value = std::string(s);
    }
}

std::string TileState::serialize() const {
    std::string kind;
    switch (_tile_type) {
        case TileType::tile_blank: kind = tile_value_blank; break;
        case TileType::tile_vacant: kind = tile_value_vacant; break;
        case TileType::tile_border: kind = tile_value_border; break;
        case TileType::tile_invisible: kind = tile_value_invisible; break;
        case TileType::tile_operator:
        case TileType::tile_number:
        case TileType::tile_letter:
        // Writes the face text rather than the integer, so leading zeros survive: "007" comes back
        // as "007".
        case TileType::tile_line: kind = _tile_value; break;
        default: kind = tile_value_impossible; break;
    }
    // The prefix goes in front of the kind, where deserialize looks for it: an immovable 5 gives
    // "immovable_5".
    return _is_immovable ? std::string(tile_value_immovable) + kind : kind;
}

// The immovable flag overrides the type. Blank tiles count as movable here although
// has_face_with_data says false for them.
bool TileState::can_be_moved() const {
    if (_is_immovable) return false;
    switch (_tile_type) {
        case TileType::tile_operator:
        case TileType::tile_number:
        case TileType::tile_blank:
        case TileType::tile_letter:
        case TileType::tile_line: return true;
        default: return false;
    }
}

// Ignores the immovable flag: a fixed number still carries data.
bool TileState::has_face_with_data() const {
    switch (_tile_type) {
        case TileType::tile_operator:
        case TileType::tile_number:
        case TileType::tile_letter:
        case TileType::tile_line: return true;
        default: return false;
    }
}

// Compares text, not numeric value, so "7" and "07" differ although both hold 7. A null pointer
// equals nothing.
bool TileState::is_equal(const TileState* other) const {
    return other != nullptr && other->_tile_type == _tile_type && other->_is_immovable == _is_immovable &&
           other->_tile_value == _tile_value;
}

bool TileState::tile_value_line_is_horizontal() const {
    const auto horizontal = [](const std::string& end) {
        return end == tile_value_line_left || end == tile_value_line_right;
    };
    // Both ends must lie on the axis, so a corner such as "lu" and an end piece such as "le" are
    // neither horizontal nor vertical. A tile without line ends gives false as well.
    return horizontal(_line_start) && horizontal(_line_end);
}

bool TileState::tile_value_line_is_vertical() const {
    const auto vertical = [](const std::string& end) { return end == tile_value_line_up || end == tile_value_line_down; };
    return vertical(_line_start) && vertical(_line_end);
}

bool TileState::tile_value_is_operator(std::string_view text) {
    return text == tile_value_plus || text == tile_value_minus || text == tile_value_multiply ||
           text == tile_value_divide || text == tile_value_equal;
}

bool TileState::tile_value_is_logical_operator(std::string_view text) {
    return text == tile_value_equal || text == tile_value_less_than || text == tile_value_more_than;
}

// Looks at length alone, so "12" passes too; deserialize rules digits out before it applies this
// rule.
bool TileState::tile_value_is_line(std::string_view text) { return character_count(text) == 2; }

}  // namespace model
