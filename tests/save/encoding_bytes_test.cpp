// The save file's bytes are fixed: these are the encodings files of earlier runs hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "save/persistent_data_encoding.hpp"
#include "save_test_support.hpp"

using namespace save_test;

namespace {

// Encodes records and compares the result with MessagePack bytes written out in hex, so a change
// of field order, number width or nil handling shows as a differing string. Single records go
// through encode_value and decode_value, and a whole blank tree through its own conversion to
// bytes. The expected strings nest: default_week is part of blank_settings, which is part of the
// expected start of the file.
const Bytes default_week = hex(
    "96 c0 c0 c0 97 93 0f 0f c3 93 13 0f c3 93 12 1e c3 93 12 0f c3 93 12 0f c3 93 11 0f c3 93 0f 0f c3 07 c3");
// 00 2d announces 45 elements: 28 nils, two pairs of a float and false, the week, a float, 0f, 8
// nils and two small numbers. The floats are 0.4, 0.55 and 0.263.
const Bytes blank_settings = concat({hex("dc 00 2d c0*28 ca 3e cc cc cd c2 ca 3f 0c cc cd c2"), default_week,
                                     hex("ca 3e 86 a7 f0 0f c0*8 00 01")});

// TZ belongs to the whole process, and tzset makes the C library read it again after a change. The
// destructor removes TZ rather than putting an earlier value back.
struct TzGuard {
    explicit TzGuard(const char* tz) { setenv("TZ", tz, 1), tzset(); }
    ~TzGuard() { unsetenv("TZ"), tzset(); }
};

}  // namespace

TEST(SaveEncoding, WorkedRecordEncodings) {
    const auto sunday = std::make_shared<R::NotificationTime>(R::NotificationTime{15, 15, true});
    // A null score takes one byte, c0, so cutting n bytes off the end leaves the array header.
    // Fifteen is the largest count that fits the one-byte form, 9f; 20 needs dc and a 16-bit
    // count.
    auto score_header = [](size_t n) {
        R::RecordArray<R::LevelScore> scores(std::in_place);
        for (size_t i = 0; i < n; ++i) scores->push_back(nullptr);
        Bytes bytes = encode_value(scores);
        bytes.resize(bytes.size() - n);  // keep the header only
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes actual;
        Bytes expected;
    } cases[] = {
        {"Sunday reminder", encode_value(sunday), hex("93 0f 0f c3")},
        {"new week", encode_value(PersistentDataController::init_notification_week()), default_week},
        {"zero metrics", encode_value(std::make_shared<R::LevelMetrics>()), zero_metrics},
        {"new level score", encode_value(std::make_shared<R::LevelScore>()),
         concat({hex("dc 00 10 c0*10"), zero_metrics, zero_metrics, zero_metrics, zero_metrics, hex("00 00")})},
        {"new theme", encode_value(std::make_shared<R::ThemeData>()), hex("dc 00 37 c0*46 03 07 00 16 03 01 00 0c 06")},
        {"absent record", encode_value(std::shared_ptr<R::LevelScore>()), hex("c0")},
        {"absent array", encode_value(R::RecordArray<R::LevelScore>()), hex("c0")},
        {"20 scores", score_header(20), hex("dc 00 14")},
        {"15 scores", score_header(15), hex("9f")},
    };
    for (const Case& c : cases) EXPECT_EQ(to_hex(c.actual), to_hex(c.expected)) << c.name;
    // Three header bytes, 10 nils and 2 zeros leave 100 bytes, 25 for each of the four metrics.
    EXPECT_EQ(encode_value(std::make_shared<R::LevelScore>()).size(), 115u);
    EXPECT_EQ(default_week.size(), 35u);
}

TEST(SaveEncoding, BlankTreeFile) {
    // The counts include 0, whose scores are the empty array 90, and 20, which needs the longer
    // array header.
    FixedLevelCounts counts({3, 0, 1, 2, 20});
    const auto tree = blank_tree(counts);
    const Bytes file = tree->convert_persistent_data_to_byte_array();

    const Bytes start = concat({hex("dc 00 2e c0*35 ce 1a c7 ec f0 cd a0 02 c0"), blank_settings});
    ASSERT_GE(file.size(), start.size());
    EXPECT_EQ(to_hex(Bytes(file.begin(), file.begin() + static_cast<long>(start.size()))), to_hex(start));

    // Game state: 5 modes, then save date (zero), dirty true, footer, two nils, theme.
    Bytes rest(file.begin() + static_cast<long>(start.size()), file.end());
    // 24 elements: 22 nils, the array of 5 modes and a closing 05, which is where the expected
    // tail begins. The part compared here is 3 + 22 + 1 = 26 bytes.
    const Bytes game_state_start = hex("dc 00 18 c0*22 95");
    EXPECT_EQ(to_hex(Bytes(rest.begin(), rest.begin() + 26)), to_hex(game_state_start));
    const Bytes tail = concat({hex("05"), zero_date, hex("c3 ce a8 02 68 36 c0 c0 dc 00 37 c0*46 03 07 00 16 03 01 00 0c 06")});
    EXPECT_EQ(to_hex(Bytes(file.end() - static_cast<long>(tail.size()), file.end())), to_hex(tail));

    // A mode never played: its last played and last won ids are single ff bytes.
    auto mode = tree->_game_state_save->_save->at(1);
    EXPECT_EQ(to_hex(encode_value(mode)), to_hex(hex("dc 00 16 c0*16 90 ff ff 00 00 00")));
}

TEST(SaveEncoding, DatesUseTheShortestTimestamp) {
    using engine::DateTime;
    using engine::DateTimeKind;
    // The same instant serves three cases. Half a second later needs the 8-byte form: 500,000,000
    // nanoseconds shifted left by 34 bits give the upper word 77 35 94 00, and the seconds stay in
    // the lower word.
    const DateTime new_year = DateTime::from_parts(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::utc);
    struct Case {
        const char* name;
        DateTime date;
        Bytes expected;
    } cases[] = {
        {"zero date", DateTime(), zero_date},
        {"2024-01-01", new_year, hex("d6 ff 65 92 00 80")},
        {"half a second later", new_year.add(engine::TimeSpan::from_milliseconds(500)),
         hex("d7 ff 77 35 94 00 65 92 00 80")},
        {"unspecified taken as it stands", new_year.with_kind(DateTimeKind::unspecified), hex("d6 ff 65 92 00 80")},
        // Whole seconds from 2^31 (2038-01-19) up to 2^32 - 1 still fit the four bytes.
        {"2040-01-01", DateTime::from_parts(2040, 1, 1, 0, 0, 0, 0, DateTimeKind::utc), hex("d6 ff 83 aa 7e 80")},
        {"the last second below 2^32", DateTime::from_parts(2106, 2, 7, 6, 28, 15, 0, DateTimeKind::utc),
         hex("d6 ff ff ff ff ff")},
        {"whole seconds from 2^32 on", DateTime::from_parts(2106, 2, 7, 6, 28, 16, 0, DateTimeKind::utc),
         hex("d7 ff 00 00 00 01 00 00 00 00")},
        {"beyond 2^34 seconds", DateTime::from_parts(2600, 1, 1, 0, 0, 0, 0, DateTimeKind::utc),
         hex("c7 0c ff 00 00 00 00 00 00 00 04 a0 fe 72 80")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_hex(encode_value(c.date)), to_hex(c.expected)) << c.name;
        const DateTime back = decode_value<DateTime>(c.expected);
        EXPECT_EQ(back.ticks(), c.date.ticks()) << c.name;
        // The timestamp carries no kind, so a date written as unspecified also comes back as UTC.
        EXPECT_EQ(back.kind(), DateTimeKind::utc) << c.name;
        EXPECT_EQ(to_hex(encode_value(back)), to_hex(c.expected)) << c.name << " again";
    }
}

TEST(SaveEncoding, LocalDateIsWrittenAsItsUtcInstant) {
    // POSIX writes the offset with the opposite sign, so -3 lies east of UTC and 03:00 local is
    // 00:00 UTC, the instant whose bytes are expected below.
    TzGuard tz("XST-3");  // three hours east of UTC
    using engine::DateTime;
    const DateTime local = DateTime::from_parts(2024, 1, 1, 3, 0, 0, 0, engine::DateTimeKind::local);
    EXPECT_EQ(to_hex(encode_value(local)), "d6 ff 65 92 00 80");
    const DateTime back = decode_value<DateTime>(encode_value(local));
    EXPECT_EQ(back.kind(), engine::DateTimeKind::utc);
    EXPECT_EQ(back.ticks(), DateTime::from_parts(2024, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::utc).ticks());
}

TEST(SaveEncoding, ScalarsTakeTheirShortestForms) {
    auto mode_with = [](int32_t last_played, uint32_t play_time) {
        auto mode = std::make_shared<R::GameStateByGameModeSave>();
        mode->_last_played_level_id = last_played;
        mode->_play_time_in_milliseconds = play_time;
        Bytes bytes = encode_value(mode);
        return bytes;
    };
    // The values sit on both sides of the width limits: -32 still fits one byte, -33 needs d0. A
    // positive value in a signed field takes the unsigned form, so 128 is cc 80.
    struct Case {
        int32_t signed_value;
        uint32_t unsigned_value;
        const char* signed_bytes;
        const char* unsigned_bytes;
    } cases[] = {
        {127, 127, "7f", "7f"},
        {128, 255, "cc 80", "cc ff"},
        {-32, 256, "e0", "cd 01 00"},
        {-33, 65535, "d0 df", "cd ff ff"},
        {-129, 65536, "d1 ff 7f", "ce 00 01 00 00"},
        {-32769, 4294967295u, "d2 ff ff 7f ff", "ce ff ff ff ff"},
    };
    for (const Case& c : cases) {
        const Bytes bytes = mode_with(c.signed_value, c.unsigned_value);
        // The seventeenth c0 is the absent score array. The three zeros between the two values are
        // fields left at the record's defaults, unlike a blank tree's mode, whose last won id is
        // -1.
        const Bytes expected = concat({hex("dc 00 16 c0*16 c0"), hex(c.signed_bytes), hex("00 00 00"), hex(c.unsigned_bytes)});
        EXPECT_EQ(to_hex(bytes), to_hex(expected)) << c.signed_value << " / " << c.unsigned_value;
    }
}
