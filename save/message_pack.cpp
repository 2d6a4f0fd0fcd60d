/*
 * Turns dates into MessagePack timestamps and back, reads scalars with type and range checks, and
 * unpacks raw bytes under limits. Input passes through unpack_bounded first: a visitor walks it
 * and checks counts and depth, and only then does msgpack build the object tree. The read
 * functions then take single values from that tree, and each refusal becomes a FormatError, with
 * the record and position added when a single value is at fault.
 */
#include "save/message_pack.hpp"

#include <cmath>
#include <limits>

namespace save {
namespace {

// MessagePack reserves extension type -1 for timestamps.
constexpr int8_t timestamp_type = -1;
constexpr int64_t unix_epoch_seconds = 62'135'596'800;  // 0001-01-01 to 1970-01-01
constexpr int64_t nanoseconds_per_second = 1'000'000'000;

std::string where_text(Where where, std::string_view what) {
    std::string text = where.text();
    text += ": ";
    text += what;
    return text;
}

const char* type_name(const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::NIL: return "nil";
        case msgpack::type::BOOLEAN: return "a boolean";
        case msgpack::type::POSITIVE_INTEGER: return "a positive integer";
        case msgpack::type::NEGATIVE_INTEGER: return "a negative integer";
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return "a float";
        case msgpack::type::STR: return "a string";
        case msgpack::type::BIN: return "binary data";
        case msgpack::type::ARRAY: return "an array";
        case msgpack::type::MAP: return "a map";
        case msgpack::type::EXT: return "an extension";
    }
    return "an unknown value";
}

[[noreturn]] void fail_type(const msgpack::object& value, Where where, std::string_view expected) {
    throw FormatError(where_text(where, std::string("expected ") + std::string(expected) + ", found " +
                                            type_name(value)));
}

// Fills from the last byte backwards, so 258 in 4 bytes becomes 00 00 01 02. Bits above the given
// width are dropped, so the caller picks a width that fits.
void put_big_endian(uint8_t* out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = static_cast<uint8_t>(value & 0xff);
        value >>= 8;
    }
}

uint64_t get_big_endian(const char* in, int bytes) {
    uint64_t value = 0;
    // The cast to uint8_t matters where char is signed: a byte of 0xff would otherwise widen to -1
    // and set all the higher bits.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<uint8_t>(in[i]);
    return value;
}

// Walks the input once without building anything and refuses headers that promise more elements
// than there are bytes, and nesting beyond the limit.
class SizeCheckVisitor : public msgpack::null_visitor {
public:
    explicit SizeCheckVisitor(size_t input_size) : _budget(input_size) {}

    bool start_array(uint32_t elements) { return take(elements) && enter(); }
    bool end_array() { return leave(); }
    // A pair counts as two elements. Widening to 64 bits before doubling keeps a count of 2^31 or
    // more from wrapping.
    bool start_map(uint32_t pairs) { return take(static_cast<uint64_t>(pairs) * 2) && enter(); }
    bool end_map() { return leave(); }
    void parse_error(size_t, size_t) { _problem = "the bytes are not well-formed MessagePack"; }
    void insufficient_bytes(size_t, size_t) { _problem = "the data ends inside a value"; }

    const std::string& problem() const { return _problem; }

private:
    // Every element takes at least one byte of its own, so a sound value never declares more
    // elements in all than the input has bytes.
    bool take(uint64_t elements) {
        // The budget is shared by the whole input: with 10 bytes, an outer array of 4 leaves 6,
        // and an inner array declaring 7 is refused. Comparing before subtracting keeps the
        // unsigned budget from wrapping.
        if (elements > _budget) {
            _problem = "an array or map declares " + std::to_string(elements) + " elements, more than the input holds";
            return false;
        }
        _budget -= elements;
        return true;
    }
    bool enter() {
        // Depth 32 still passes and 33 is refused; returning false stops the parse.
        if (++_depth > max_nesting_depth) {
            _problem = "values nest deeper than " + std::to_string(max_nesting_depth) + " levels";
            return false;
        }
        return true;
    }
    bool leave() {
        --_depth;
        return true;
    }

    uint64_t _budget;
    size_t _depth = 0;
    std::string _problem;
};

}  // namespace

std::string Where::text() const {
    std::string text(record);
    if (position != npos) text += " position " + std::to_string(position);
    return text;
}

void write_timestamp(MessagePackWriter& writer, const engine::DateTime& date) {
    // Only a local date is converted; any other kind is written from its ticks as they stand.
    const engine::DateTime instant =
        date.kind() == engine::DateTimeKind::local ? date.to_universal_time() : date;
    const uint64_t ticks = instant.ticks();
    // The quotient becomes signed before the subtraction, so dates before 1970 give negative
    // seconds.
    const int64_t seconds =
        static_cast<int64_t>(ticks / engine::TimeSpan::ticks_per_second) - unix_epoch_seconds;
    const uint32_t nanoseconds = static_cast<uint32_t>(ticks % engine::TimeSpan::ticks_per_second) * 100;
    uint8_t body[12];
    // The 8-byte form has 34 unsigned bits for seconds, enough from 1970 into the year 2514.
    // Earlier or later dates take the 12-byte form.
    if (seconds >= 0 && (seconds >> 34) == 0) {
        // The 4-byte form holds whole seconds only, in 32 bits, which lasts until 2106.
        if (nanoseconds == 0 && (seconds >> 32) == 0) {
            put_big_endian(body, static_cast<uint64_t>(seconds), 4);
            writer.pack_ext(4, timestamp_type);
            writer.pack_ext_body(reinterpret_cast<const char*>(body), 4);
        } else {
            // Nanoseconds stay below 10^9 and so fit the upper 30 bits, above the 34 bits of
            // seconds. For 1 second and 500 nanoseconds the upper part is 500 and the lower part
            // 1.
            put_big_endian(body, (static_cast<uint64_t>(nanoseconds) << 34) | static_cast<uint64_t>(seconds), 8);
            writer.pack_ext(8, timestamp_type);
            writer.pack_ext_body(reinterpret_cast<const char*>(body), 8);
        }
        return;
    }
    // Here nanoseconds come first, then seconds as a signed 64-bit number: one second before 1970
    // is eight bytes of 0xff.
    put_big_endian(body, nanoseconds, 4);
    put_big_endian(body + 4, static_cast<uint64_t>(seconds), 8);
    writer.pack_ext(12, timestamp_type);
    writer.pack_ext_body(reinterpret_cast<const char*>(body), 12);
}

engine::DateTime read_timestamp(const MessagePackReader& value, Where where) {
    // The type is tested first because via.ext holds meaningful data only for an extension.
    if (value.type != msgpack::type::EXT || value.via.ext.type() != timestamp_type) {
        fail_type(value, where, "a timestamp");
    }
    const char* data = value.via.ext.data();
    int64_t seconds = 0;
    uint64_t nanoseconds = 0;
    switch (value.via.ext.size) {
        case 4:
            seconds = static_cast<int64_t>(get_big_endian(data, 4));
            break;
        case 8: {
            const uint64_t packed = get_big_endian(data, 8);
            // These 30 bits can hold up to 1,073,741,823, more than a second's worth, so the check
            // after the switch is needed for this form too.
            nanoseconds = packed >> 34;
            seconds = static_cast<int64_t>(packed & ((uint64_t{1} << 34) - 1));
            break;
        }
        case 12:
            nanoseconds = get_big_endian(data, 4);
            seconds = static_cast<int64_t>(get_big_endian(data + 4, 8));
            break;
        default:
            throw FormatError(where_text(where, "a timestamp of " + std::to_string(value.via.ext.size) + " bytes"));
    }
    if (nanoseconds >= static_cast<uint64_t>(nanoseconds_per_second)) {
        throw FormatError(where_text(where, "a timestamp with more than a second of nanoseconds"));
    }
    // Only instants from 0001-01-01 to 9999-12-31 are dates.
    constexpr int64_t max_seconds =
        static_cast<int64_t>(engine::DateTime::max_ticks / engine::TimeSpan::ticks_per_second) - unix_epoch_seconds;
    // This has to come before the sum below, since a 12-byte timestamp can carry seconds large
    // enough to overflow it.
    if (seconds < -unix_epoch_seconds || seconds > max_seconds) {
        throw FormatError(where_text(where, "a timestamp outside the calendar's years 1 to 9999"));
    }
    // Seconds are counted from year 1 again, so -1 becomes 62,135,596,799. A tick is 100
    // nanoseconds and the division drops the rest: 150 nanoseconds give 1 tick.
    const uint64_t ticks = static_cast<uint64_t>(seconds + unix_epoch_seconds) * engine::TimeSpan::ticks_per_second +
                           nanoseconds / 100;
    return {ticks, engine::DateTimeKind::utc};
}

uint32_t read_uint32(const MessagePackReader& value, Where where) {
    // msgpack gives zero and above the positive type even when the bytes use a signed form, so
    // only truly negative numbers are turned away here.
    if (value.type != msgpack::type::POSITIVE_INTEGER) fail_type(value, where, "an unsigned 32-bit integer");
    if (value.via.u64 > std::numeric_limits<uint32_t>::max()) {
        throw FormatError(where_text(where, std::to_string(value.via.u64) + " does not fit an unsigned 32-bit integer"));
    }
    return static_cast<uint32_t>(value.via.u64);
}

int32_t read_int32(const MessagePackReader& value, Where where) {
    if (value.type == msgpack::type::POSITIVE_INTEGER) {
        // Compared as unsigned 64-bit, so a huge value cannot turn negative and slip under the
        // limit.
        if (value.via.u64 <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(value.via.u64);
        }
        throw FormatError(where_text(where, std::to_string(value.via.u64) + " does not fit a signed 32-bit integer"));
    }
    if (value.type == msgpack::type::NEGATIVE_INTEGER) {
        if (value.via.i64 >= std::numeric_limits<int32_t>::min()) return static_cast<int32_t>(value.via.i64);
        throw FormatError(where_text(where, std::to_string(value.via.i64) + " does not fit a signed 32-bit integer"));
    }
    fail_type(value, where, "a signed 32-bit integer");
}

float read_float32(const MessagePackReader& value, Where where) {
    switch (value.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: {
            // A double beyond float range becomes infinity (a plain cast would be undefined).
            const double d = value.via.f64;
            // 1e39 becomes infinity, while NaN and values already infinite go to the cast below.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
                return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            }
            return static_cast<float>(d);
        }
        // Whole numbers are accepted as floats, but beyond 2^24 they may round: 16,777,217 reads
        // as 16,777,216.
        case msgpack::type::POSITIVE_INTEGER: return static_cast<float>(value.via.u64);
        case msgpack::type::NEGATIVE_INTEGER: return static_cast<float>(value.via.i64);
        default: fail_type(value, where, "a float");
    }
}

bool read_boolean(const MessagePackReader& value, Where where) {
    if (value.type != msgpack::type::BOOLEAN) fail_type(value, where, "a boolean");
    return value.via.boolean;
}

const msgpack::object_array* read_array_or_nil(const MessagePackReader& value, Where where) {
    if (value.type == msgpack::type::NIL) return nullptr;
    if (value.type != msgpack::type::ARRAY) fail_type(value, where, "an array or nil");
    // Points into the value itself, so the handle that owns the unpacked tree must outlive the
    // result.
    return &value.via.array;
}

msgpack::object_handle unpack_bounded(std::span<const uint8_t> bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    if (bytes.empty()) throw FormatError("the data is empty");
    SizeCheckVisitor check(bytes.size());
    size_t checked = 0;
    if (!msgpack::parse(data, bytes.size(), checked, check)) {
        // The visitor's own reason is preferred; the general text covers a parse that failed
        // without leaving one.
        throw FormatError(check.problem().empty() ? "the bytes are not well-formed MessagePack" : check.problem());
    }
    // The same bounds again for the unpacker itself, in case the two ever disagree.
    const size_t n = bytes.size();
    // The limits are for arrays, maps, strings, binary, extensions and depth. A map pair needs at
    // least two bytes, hence n / 2: 9 bytes allow 4 pairs.
    const msgpack::unpack_limit limit(n, n / 2, n, n, n, max_nesting_depth);
    size_t offset = 0;
    try {
        return msgpack::unpack(data, n, offset, nullptr, nullptr, limit);
    } catch (const msgpack::unpack_error& e) {
        throw FormatError(std::string("the bytes could not be unpacked: ") + e.what());
    }
}

}  // namespace save
