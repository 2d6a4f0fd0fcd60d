#pragma once
// A readable stream over a byte array.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}

    size_t length() const { return _bytes.size(); }
    size_t position() const { return _position; }
    void seek(size_t position) { _position = std::min(position, _bytes.size()); }
    // Copies up to count bytes from the current position; returns how many were read.
    size_t read(uint8_t* out, size_t count) {
        const size_t n = std::min(count, _bytes.size() - _position);
        if (n > 0) std::memcpy(out, _bytes.data() + _position, n);
        _position += n;
        return n;
    }
    // The rest of the stream from the current position.
    std::vector<uint8_t> read_to_end() {
        std::vector<uint8_t> rest(_bytes.begin() + static_cast<std::ptrdiff_t>(_position), _bytes.end());
        _position = _bytes.size();
        return rest;
    }
    const std::vector<uint8_t>& to_array() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
    size_t _position = 0;
};

}  // namespace engine
