#pragma once
// MessagePack reading and writing underneath the record formatters: a byte buffer the packer writes
// into, the timestamp extension, checked scalar reads, and a bounded unpack for bytes that may come
// from a damaged file or from the cloud.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <msgpack.hpp>

#include "engine/date_time.hpp"

namespace save {

// Raised for any input the decoder refuses; the whole decode fails with it.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ByteBuffer {
    std::vector<uint8_t> bytes;
    void write(const char* data, size_t size) {
        if (size == 1) {
            bytes.push_back(static_cast<uint8_t>(*data));  // most writes are one byte: nil, small ints
        } else {
            bytes.insert(bytes.end(), data, data + size);
        }
    }
};

using MessagePackWriter = msgpack::packer<ByteBuffer>;
// The decoder reads from an unpacked value; a record formatter walks its array's elements.
using MessagePackReader = msgpack::object;

// Where a value sits, for the failure message: a record and a position in its array (a record's
// own value when position is npos). Text is made only when a read fails.
struct Where {
    static constexpr uint32_t npos = 0xffffffff;
    const char* record;
    uint32_t position = npos;
    std::string text() const;
};

// Dates: local time is written as its UTC instant; the shortest of the three timestamp forms.
void write_timestamp(MessagePackWriter& writer, const engine::DateTime& date);
// Any of the three timestamp forms; the result is a UTC date.
engine::DateTime read_timestamp(const MessagePackReader& value, Where where);

uint32_t read_uint32(const MessagePackReader& value, Where where);
int32_t read_int32(const MessagePackReader& value, Where where);
float read_float32(const MessagePackReader& value, Where where);
bool read_boolean(const MessagePackReader& value, Where where);
// The elements of a record's or an array's value; nullptr for nil; anything else fails.
const msgpack::object_array* read_array_or_nil(const MessagePackReader& value, Where where);

// Deepest nesting the decoder accepts. The tree itself needs 7 levels.
inline constexpr size_t max_nesting_depth = 32;

// Unpacks one value from the start of bytes (bytes after it are ignored). Before anything is
// allocated the input is walked once to check that its arrays and maps declare no more elements
// than the input has bytes and nest no deeper than max_nesting_depth, so no header can make the
// unpacker reserve more than the input could hold.
msgpack::object_handle unpack_bounded(std::span<const uint8_t> bytes);

}  // namespace save
