#pragma once
// Small sound files written by the tests: a PCM WAV tone and the header pages of an Ogg Vorbis
// stream (enough for the length reader, not a playable file).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_sounds {

inline void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

// Mono 16-bit tone of the given seconds at 22050 Hz.
inline std::filesystem::path write_wav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < samples; ++i)
        put16(data, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    std::string out = "RIFF";
    put32(out, 36 + static_cast<uint32_t>(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<uint32_t>(data.size()));
    out += data;
    std::ofstream(file, std::ios::binary) << out;
    return file;
}

inline std::string ogg_page(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back(0);
    page.push_back(0);
    put32(page, static_cast<uint32_t>(granule));
    put32(page, static_cast<uint32_t>(granule >> 32));
    put32(page, 1);  // stream serial
    put32(page, 0);  // page number
    put32(page, 0);  // checksum (not checked by the reader)
    page.push_back(1);
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

inline std::filesystem::path write_ogg_headers(const std::filesystem::path& file, uint32_t rate, uint64_t samples) {
    std::string id = "\x01vorbis";
    put32(id, 0);  // version
    id.push_back(2);
    put32(id, rate);
    std::string out = ogg_page(0, id) + ogg_page(samples / 2, "audio") + ogg_page(samples, "last");
    std::ofstream(file, std::ios::binary) << out;
    return file;
}

}  // namespace test_sounds
