// Reading saved bytes: the rules that let older and odd files load, and the inputs that must fail
// the whole decode.
#include <gtest/gtest.h>

#include "save/persistent_data_encoding.hpp"
#include "save_test_support.hpp"

using namespace save_test;

namespace {

// A root array whose positions are given; every other position nil.
Bytes root_with(std::initializer_list<std::pair<int, Bytes>> fields, int length = 46) {
    std::vector<Bytes> positions(static_cast<size_t>(length), hex("c0"));
    for (const auto& [i, bytes] : fields) positions[static_cast<size_t>(i)] = bytes;
    // Up to 15 elements the header is one byte, 0x90 plus the length; beyond that it is dc and a
    // 16-bit length, high byte first. The high byte is fixed at 00, so the length may be 255 at
    // most: 46 gives dc 00 2e.
    Bytes out = length <= 15 ? Bytes{static_cast<uint8_t>(0x90 + length)} : hex("dc 00") ;
    if (length > 15) out.push_back(static_cast<uint8_t>(length));
    for (const Bytes& p : positions) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(SaveDecoding, UnusedPositionsAreSkippedWhateverTheyHold) {
    // NotificationTime of 5: the extra positions hold a map and a nested array.
    const auto time = decode_value<std::shared_ptr<R::NotificationTime>>(hex("95 13 0f c3 81 a1 61 92 90 01 91 c0"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->_hour, 19);
    EXPECT_EQ(time->_minute, 15);
    EXPECT_TRUE(time->_is_on);

    // Root position 37 is reserved: an array, a number or nil there reads the same tree.
    FixedLevelCounts counts({2, 1, 0, 0, 3});
    const Bytes file = blank_tree(counts)->convert_persistent_data_to_byte_array();
    // The header dc 00 2e (3 bytes), 35 nils, the magic number (5) and the version (3) come first,
    // so position 37 starts at byte 46.
    const size_t at37 = 3 + 35 + 5 + 3;
    ASSERT_EQ(file[at37], 0xc0);
    for (const char* filler : {"c0", "2a", "93 01 a2 68 69 90", "cb 40 09 21 fb 54 44 2d 18"}) {
        // Puts the filler in place of the single nil byte. The later positions shift, so the
        // decoder must skip exactly the filler's own length, nested elements included, or it would
        // misread the settings that follow.
        Bytes changed(file.begin(), file.begin() + static_cast<long>(at37));
        const Bytes f = hex(filler);
        changed.insert(changed.end(), f.begin(), f.end());
        changed.insert(changed.end(), file.begin() + static_cast<long>(at37) + 1, file.end());
        const auto tree = save::decode_persistent_data(changed);
        EXPECT_EQ(to_hex(tree->convert_persistent_data_to_byte_array()), to_hex(file)) << filler;
    }
}

TEST(SaveDecoding, ShortArraysGiveZerosAndAbsentRecords) {
    // A theme of 50 positions reads the first four choices; the rest are 0, not the looks' defaults.
    const auto theme = decode_value<std::shared_ptr<R::ThemeData>>(hex("dc 00 32 c0*46 09 08 07 06"));
    // In these strings c0*46 means 46 nil bytes, so 09 08 07 06 are positions 46 to 49, and 50 to
    // 54 lie past the end.
    ASSERT_TRUE(theme);
    EXPECT_EQ((std::array{theme->_tiles_shape, theme->_tiles_color, theme->_dice_shape, theme->_dice_dots_color,
                          theme->_text_color, theme->_font, theme->_group_style, theme->_dice_color, theme->_surface}),
              (std::array<uint32_t, 9>{9, 8, 7, 6, 0, 0, 0, 0, 0}));

    // Metrics a score lacks are absent, whether a nil holds their place or the array stops short;
    // they never take the constructor's zero records.
    struct ScoreCase {
        const char* name;
        Bytes bytes;
        std::array<bool, 4> present;  // quickest, fewest, total, last game
        uint32_t attempts;
    } score_cases[] = {
        {"nil at position 12", concat({hex("dc 00 10 c0*10"), zero_metrics, zero_metrics, hex("c0"), zero_metrics, hex("03 01")}),
         {true, true, false, true}, 3},
        {"12 positions, 11 nil", concat({hex("9c c0*10"), zero_metrics, hex("c0")}), {true, false, false, false}, 0},
        {"13 positions", concat({hex("9d c0*10"), zero_metrics, zero_metrics, zero_metrics}), {true, true, true, false}, 0},
    };
    for (const ScoreCase& c : score_cases) {
        const auto score = decode_value<std::shared_ptr<R::LevelScore>>(c.bytes);
        ASSERT_TRUE(score) << c.name;
        EXPECT_EQ((std::array<bool, 4>{!!score->_victory_with_minimum_time, !!score->_victory_with_minimum_touches,
                                       !!score->_total_played, !!score->_last_game}),
                  c.present)
            << c.name;
        EXPECT_EQ(score->_play_attempts, c.attempts) << c.name;
    }

    // A root that stops after the version: no settings, game state or theme; footer 0.
    const auto root = save::decode_persistent_data(root_with({{35, hex("ce 1a c7 ec f0")}, {36, hex("cd a0 02")}}, 37));
    // Positions 35 and 36 are the last of this 37-element root. The save date at 40 may be missing
    // and reads as zero, yet a nil written there is refused in a test below.
    EXPECT_EQ(root->_header, R::_magic_header);
    EXPECT_EQ(root->_persistent_data_version, R::_persistent_data_current_version);
    EXPECT_FALSE(root->_settings);
    EXPECT_FALSE(root->_game_state_save);
    EXPECT_FALSE(root->_theme);
    EXPECT_EQ(root->_footer, 0u);
    EXPECT_EQ(root->_save_date.ticks(), 0u);

    // Absent elements of record arrays stay absent.
    const auto scores = decode_value<R::RecordArray<R::LevelScore>>(hex("92 c0 90"));
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_FALSE((*scores)[0]);
    // The byte 90 is an empty array: a score that is present with its fields missing, unlike the
    // nil before it.
    EXPECT_TRUE((*scores)[1]);
}

TEST(SaveDecoding, AcceptedNumberForms) {
    struct Case {
        const char* value;
        uint32_t expected;
    } unsigned_cases[] = {{"cd 00 05", 5}, {"ce 00 00 00 05", 5}, {"cf 00 00 00 00 ff ff ff ff", 4294967295u},
                          {"d0 05", 5}, {"d3 00 00 00 00 00 00 00 07", 7}};
    // After 9f and 14 nils the value lands on the attempts. The field takes wider forms than the
    // number needs, and signed ones too, as long as the number is not negative and fits in 32
    // bits.
    for (const Case& c : unsigned_cases) {
        const auto score = decode_value<std::shared_ptr<R::LevelScore>>(concat({hex("9f c0*14"), hex(c.value)}));
        EXPECT_EQ(score->_play_attempts, c.expected) << c.value;
    }
    // Positions 17 and 18 hold the ids: d1 ff ff is -1 in 16 bits, and the 64-bit form carries
    // -2^31, the lowest value a 32-bit field can take.
    const auto mode = decode_value<std::shared_ptr<R::GameStateByGameModeSave>>(hex("dc 00 13 c0*17 d1 ff ff d3 ff ff ff ff 80 00 00 00"));
    EXPECT_EQ(mode->_last_played_level_id, -1);
    EXPECT_EQ(mode->_last_won_level_id, -2147483648);

    // A float field takes any float or integer.
    const auto settings = decode_value<std::shared_ptr<R::SettingsData>>(
        hex("dc 00 22 c0*28 cb 3f e0 00 00 00 00 00 00 c2 01 c2 c0 ff"));
    // From position 28 on the bytes are a 64-bit 0.5, false, the integer 1, false, nil for the
    // week, and ff, which is -1. The decoder applies no lower bound of 0 here: the difficulty
    // stays at -1.
    EXPECT_FLOAT_EQ(settings->_music_volume, 0.5f);
    EXPECT_FLOAT_EQ(settings->_audio_effects_volume, 1.0f);
    EXPECT_FLOAT_EQ(settings->_difficulty, -1.0f);
    EXPECT_FALSE(settings->_notifications);

    // Timestamps in a longer extension header still read by their length.
    EXPECT_EQ(decode_value<engine::DateTime>(hex("c7 04 ff 65 92 00 80")).unix_seconds(), 1704067200);
}

TEST(SaveDecoding, RefusedInputsFailTheWholeDecode) {
    FixedLevelCounts counts({2, 2, 2, 2, 2});
    const Bytes file = blank_tree(counts)->convert_persistent_data_to_byte_array();
    const Bytes truncated(file.begin(), file.end() - 1);
    // The save date case has 0 as magic number and version and still gets as far as position 40,
    // so the decoder does not stop at those two values before reading on.
    struct Case {
        const char* name;
        std::function<void()> decode;
        const char* message_part;
    } cases[] = {
        {"nil at a score's attempts",
         [] { decode_value<std::shared_ptr<R::LevelScore>>(hex("9f c0*15")); }, "LevelScore position 14"},
        {"string at the music volume",
         [] { decode_value<std::shared_ptr<R::SettingsData>>(hex("dc 00 1d c0*28 a1 78")); }, "SettingsData position 28"},
        {"-1 as a mode's level count",
         [] { decode_value<std::shared_ptr<R::GameStateByGameModeSave>>(hex("dc 00 15 c0*17 00 00 00 ff")); },
         "GameStateByGameModeSave position 20"},
        {"unsigned beyond 32 bits",
         [] { decode_value<std::shared_ptr<R::LevelScore>>(hex("9f c0*14 cf 00 00 00 01 00 00 00 00")); }, "does not fit"},
        {"signed beyond 32 bits",
         [] { decode_value<std::shared_ptr<R::NotificationTime>>(hex("91 ce 80 00 00 00")); }, "does not fit"},
        {"integer at a boolean", [] { decode_value<std::shared_ptr<R::NotificationTime>>(hex("93 01 02 01")); },
         "NotificationTime position 2"},
        {"nil at the save date", [] { save::decode_persistent_data(root_with({{35, hex("00")}, {36, hex("00")}}, 41)); }, "PersistentData position 40"},
        {"number at a record", [] { decode_value<std::shared_ptr<R::LevelScore>>(hex("9b c0*10 05")); }, "array"},
        {"other extension at a date",
         [] { decode_value<std::shared_ptr<R::LevelMetrics>>(hex("9a c0*6 00 00 00 d6 01 00 00 00 00")); }, "timestamp"},
        {"nil root", [] { save::decode_persistent_data(hex("c0")); }, "nil"},
        {"empty input", [] { save::decode_persistent_data(Bytes{}); }, "empty"},
        {"truncated file", [&] { save::decode_persistent_data(truncated); }, "ends inside"},
        {"reserved byte", [] { save::decode_persistent_data(hex("92 c1 c0")); }, "well-formed"},
        {"array header beyond the input", [] { save::decode_persistent_data(hex("dd ff ff ff ff c0")); }, "elements"},
        {"map header beyond the input", [] { save::decode_persistent_data(hex("91 df 10 00 00 00 c0 c0")); }, "elements"},
        {"nesting too deep", [] { save::decode_persistent_data(hex("91*40 c0")); }, "deeper"},
        {"string beyond the input", [] { save::decode_persistent_data(hex("91 db 7f ff ff ff 61")); }, "ends inside"},
    };
    // Nil is skipped at an unused position and means absent where a record belongs, but it is an
    // error at a number, a date or the root. Limits are tried one step past: cf 00 00 00 01 00 00
    // 00 00 is 2^32 for an unsigned field, ce 80 00 00 00 is 2^31 for a signed one. Unused
    // positions are still parsed, so a reserved byte or an oversized length fails there as well.
    for (const Case& c : cases) {
        try {
            c.decode();
            // Reached only when nothing was thrown. The failure is noted and the loop goes on, so
            // one run reports the other cases too.
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const save::FormatError& e) {
            // The text is checked so that an input refused for some other reason does not pass.
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(SaveDecoding, BytesAfterTheRootAreIgnored) {
    FixedLevelCounts counts({1, 1, 1, 1, 1});
    Bytes file = blank_tree(counts)->convert_persistent_data_to_byte_array();
    const Bytes clean = file;
    // c1 is not a valid type byte and dd lacks its length, so a decoder that looked past the root
    // would throw.
    file.insert(file.end(), {0xc1, 0x00, 0xdd});
    EXPECT_EQ(to_hex(save::decode_persistent_data(file)->convert_persistent_data_to_byte_array()), to_hex(clean));
}
