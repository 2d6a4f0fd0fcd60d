/*
 * Turns pixels into a PNG in memory. Rows are prefixed with a filter byte, compressed into a zlib
 * stream, and wrapped in chunks that carry their own length and CRC. Compression is a single pass:
 * each position looks up earlier positions with the same three-byte hash, then goes out as a match
 * or a literal through the bit writer. Bit-packed data and whole bytes share one output vector, so
 * the bit writer must be flushed before bytes are appended directly.
 */
#include "engine/png_writer.hpp"

#include <array>
#include <string>

namespace engine {
namespace {

// Bits go out least significant first, as deflate packs them.
class BitWriter {
public:
    // Keeps a reference, so the vector must outlive the writer.
    explicit BitWriter(std::vector<uint8_t>& out) : _out(out) {}
    // Fewer than 8 bits stay pending between calls. The value must fit in count bits, since higher
    // ones would be ORed into the next field.
    void bits(uint32_t value, int count) {
        _buffer |= static_cast<uint64_t>(value) << _count;
        _count += count;
        while (_count >= 8) {
            _out.push_back(static_cast<uint8_t>(_buffer));
            _buffer >>= 8;
            _count -= 8;
        }
    }
    // A Huffman code is defined most significant bit first.
    void code(uint32_t code, int length) {
        // bits() sends the lowest bit first, so the code is mirrored: 00001 in 5 bits becomes
        // 10000, and its leading zero still goes out first.
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    // Pads the last partial byte with zero bits, which puts the output back on a byte boundary.
    void flush() {
        if (_count > 0) _out.push_back(static_cast<uint8_t>(_buffer));
        _buffer = 0;
        _count = 0;
    }

private:
    std::vector<uint8_t>& _out;
    uint64_t _buffer = 0;
    int _count = 0;
};

// Entry l belongs to symbol 257 + l: the base is its shortest length, and the extra bits say how
// far above it the real one lies.
constexpr std::array<uint16_t, 29> length_base{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> distance_base{1,   2,   3,   4,    5,    7,    9,    13,   17,    25,
                                                 33,  49,  65,  97,   129,  193,  257,  385,  513,   769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> distance_extra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed literal/length code of deflate.
void write_symbol(BitWriter& w, int symbol) {
    // Symbols below 256 are literal bytes, 256 ends the block and higher ones are match lengths.
    // Symbol 65 becomes 0x71 in 8 bits, symbol 256 seven zero bits.
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + (symbol - 144), 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + (symbol - 280), 8);
}

// Expects a length of 3 to 258 and a distance of at least 1, so both scans stop within the tables.
// Length 20 picks base 19, symbol 269, and writes the remainder 1 in 2 bits; distance 100 picks
// base 97, code 13, and writes 3 in 5 bits.
void write_match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (length_base[static_cast<size_t>(l)] > length) --l;
    write_symbol(w, 257 + l);
    w.bits(static_cast<uint32_t>(length - length_base[static_cast<size_t>(l)]), length_extra[static_cast<size_t>(l)]);
    int d = 29;
    while (distance_base[static_cast<size_t>(d)] > distance) --d;
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(static_cast<uint32_t>(distance - distance_base[static_cast<size_t>(d)]), distance_extra[static_cast<size_t>(d)]);
}

// Sums the bytes in a and the running values of a in b. The single byte 97 gives a = b = 98, so
// 0x00620062; empty input gives 1.
uint32_t adler32(std::span<const uint8_t> bytes) {
    uint32_t a = 1, b = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        // 5552 bytes keep the sums below 2^32 before the modulo.
        const size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// The table holds the effect of eight single-bit steps for each byte value. Inverting at both ends
// means that an earlier result passed as crc continues that checksum.
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const size_t type_at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(std::span<const uint8_t>(out).subspan(type_at)));
}

}  // namespace

std::vector<uint8_t> zlib_compress(std::span<const uint8_t> bytes) {
    constexpr int window = 1 << 15;
    constexpr int hash_bits = 15;
    constexpr int max_chain = 32;
    constexpr int max_match = 258;
    // The zlib header: deflate with a 32 KiB window. Read as one big-endian number, the two bytes
    // must be a multiple of 31: 0x7801 is 31 * 991.
    std::vector<uint8_t> out{0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // the only block, the last one
    w.bits(1, 2);  // fixed codes

    const int n = static_cast<int>(bytes.size());
    std::vector<int> head(1 << hash_bits, -1);
    // A ring indexed by position modulo the window: each slot links to the previous position with
    // the same hash, and -1 ends the chain.
    std::vector<int> previous(window, -1);
    auto hash_at = [&](int i) {
        const uint32_t v = (static_cast<uint32_t>(bytes[static_cast<size_t>(i)]) << 16) |
                           (static_cast<uint32_t>(bytes[static_cast<size_t>(i + 1)]) << 8) | bytes[static_cast<size_t>(i + 2)];
        return static_cast<int>((v * 2654435761u) >> (32 - hash_bits));
    };
    auto insert = [&](int i) {
        // The hash reads three bytes, so the last two positions are never entered.
        if (i + 2 >= n) return;
        const int h = hash_at(i);
        previous[static_cast<size_t>(i & (window - 1))] = head[static_cast<size_t>(h)];
        head[static_cast<size_t>(h)] = i;
    };

    int i = 0;
    while (i < n) {
        int best_length = 0, best_distance = 0;
        if (i + 2 < n) {
            int candidate = head[static_cast<size_t>(hash_at(i))];
            const int limit = std::min(max_match, n - i);
            // Stops at 32767 bytes back, before ring slots are reused, and after 32 candidates,
            // which bounds the time spent on repetitive input.
            for (int chain = 0; candidate >= 0 && i - candidate <= window - 1 && chain < max_chain; ++chain) {
                int length = 0;
                // The match may run past i into the bytes it is describing. Ten equal bytes become
                // one literal and a match of length 9 at distance 1.
                while (length < limit && bytes[static_cast<size_t>(candidate + length)] == bytes[static_cast<size_t>(i + length)])
                    ++length;
                // On equal lengths the earlier candidate stays; it is the nearer one and never
                // needs more distance bits.
                if (length > best_length) {
                    best_length = length;
                    best_distance = i - candidate;
                    if (length == limit) break;
                }
                const int next = previous[static_cast<size_t>(candidate & (window - 1))];
                if (next >= candidate) break;  // an entry overwritten by a newer position
                candidate = next;
            }
        }
        // Three is the shortest length deflate can code; a hash collision can leave a shorter one
        // here.
        if (best_length >= 3) {
            write_match(w, best_length, best_distance);
            // Positions inside the match are entered too, so later data can match from the middle
            // of it.
            for (int k = 0; k < best_length; ++k) insert(i + k);
            i += best_length;
        } else {
            write_symbol(w, bytes[static_cast<size_t>(i)]);
            insert(i);
            ++i;
        }
    }
    write_symbol(w, 256);
    // The checksum below is whole bytes of the uncompressed data's Adler-32, so the pending bits
    // must go out first.
    w.flush();
    put_u32(out, adler32(bytes));
    return out;
}

std::vector<uint8_t> encode_png_rgb(int width, int height, std::span<const uint8_t> rgb) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("png, the picture has no pixels: " + std::to_string(width) + " x " + std::to_string(height));
    const size_t row = static_cast<size_t>(width) * 3;
    if (rgb.size() != row * static_cast<size_t>(height))
        throw std::invalid_argument("png, " + std::to_string(rgb.size()) + " bytes do not fill " + std::to_string(width) +
                                    " x " + std::to_string(height) + " RGB pixels");

    // Each row starts with its filter type: 0, none.
    std::vector<uint8_t> raw;
    // One extra byte per row: a 2 x 2 picture has 12 bytes of pixels and 14 here.
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto line = rgb.subspan(row * static_cast<size_t>(y), row);
        raw.insert(raw.end(), line.begin(), line.end());
    }

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(width));
    put_u32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter variants, no interlace
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", zlib_compress(raw));
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace engine
