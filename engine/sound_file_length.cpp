// Clip lengths without decoding: the recording device needs them so that clips end on time.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio_device.hpp"

namespace engine {
namespace {

// The top byte is widened to unsigned first, since shifting 128 or more by 24 would not fit a
// signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Walks the chunks up to the sample data and divides its size by the byte rate: 352800 bytes at
// 176400 per second last 2 seconds. A data chunk met before the format chunk gives 0.
double wav_length(std::ifstream& in) {
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header + 8, "WAVE", 4) != 0) return 0.0;
    uint32_t byte_rate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0.0;
            byte_rate = le32(fmt + 8);
            // Chunks are padded to even sizes: of a size of 18, 16 bytes are read and 2 skipped.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return byte_rate > 0 ? static_cast<double>(size) / byte_rate : 0.0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0.0;
}

double ogg_length(std::ifstream& in) {
    // The identification header of the first page gives the sample rate; the granule position of
    // the last page gives the number of samples.
    std::vector<unsigned char> head(64);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return 0.0;
    auto id = std::search(head.begin(), head.end(), "\x01vorbis", "\x01vorbis" + 7);
    // The rate follows 7 bytes of signature, 4 of version and 1 of channel count, so 16 bytes must
    // be present.
    if (id == head.end() || head.end() - id < 16) return 0.0;
    const uint32_t rate = le32(&*(id + 12));
    if (rate == 0) return 0.0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return 0.0;
    // Searches backwards so the first match is the last page; starting 14 bytes before the end
    // leaves room for the granule at offsets 6 to 13.
    for (std::streamoff i = tail - 14; i >= 0; --i) {
        if (std::memcmp(&end[static_cast<size_t>(i)], "OggS", 4) != 0) continue;
        const unsigned char* g = &end[static_cast<size_t>(i) + 6];
        const uint64_t granule = le32(g) | (static_cast<uint64_t>(le32(g + 4)) << 32);
        return static_cast<double>(granule) / rate;
    }
    return 0.0;
}

}  // namespace

// Goes by the first four bytes, not the file extension; unreadable or unknown files give 0.
double sound_file_length(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[4];
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return 0.0;
    // Both readers expect to start at the beginning of the file.
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return wav_length(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return ogg_length(in);
    return 0.0;
}

}  // namespace engine
