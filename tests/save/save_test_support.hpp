/*
 * Gives the tests saved trees and encoded records without a running game. FixedLevelCounts answers
 * the controller's questions about levels, and blank_tree() runs a short-lived controller over
 * such a source to get a default tree. The hex helpers turn readable text into expected bytes and
 * back, while encode_value() and decode_value() look up the formatter in the default options, so a
 * single record can be coded on its own.
 */
#pragma once
// Shared helpers of the saved-data tests: level counts, hex byte strings, single-record coding.
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "save/formatter_resolver.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace save_test {

using Bytes = std::vector<uint8_t>;
using R = PersistentDataRecords;

class FixedLevelCounts final : public LevelAmountSource {
public:
    explicit FixedLevelCounts(std::array<uint32_t, 5> counts = {30, 30, 30, 30, 30}) : counts(counts) {}
    uint32_t level_get_amount(GameMode game_mode) const override { return counts[static_cast<size_t>(game_mode)]; }
    bool level_pack_is_loaded(GameMode game_mode) const override { return loaded[static_cast<size_t>(game_mode)]; }
    std::array<uint32_t, 5> counts;
    std::array<bool, 5> loaded{true, true, true, true, true};
};

// "93 0f 0f c3" -> bytes; "c0*6" repeats a byte.
inline Bytes hex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        int repeat = 1;
        // For "c0*6" the count 6 is read first and only then is the token cut to "c0"; a token
        // without a star keeps a repeat of 1.
        if (const auto star = token.find('*'); star != std::string::npos) {
            repeat = std::stoi(token.substr(star + 1));
            token = token.substr(0, star);
        }
        for (int i = 0; i < repeat; ++i) out.push_back(static_cast<uint8_t>(std::stoul(token, nullptr, 16)));
    }
    return out;
}

inline std::string to_hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

template <typename T>
Bytes encode_value(const T& value) {
    const auto& options = save::default_serializer_options();
    save::ByteBuffer buffer;
    save::MessagePackWriter writer(buffer);
    options.resolver->formatter<T>().serialize(writer, value, options);
    return buffer.bytes;
}

template <typename T>
T decode_value(const Bytes& bytes) {
    const auto& options = save::default_serializer_options();
    // The handle owns the memory behind the unpacked object, so it has to live until deserialize()
    // has returned.
    const msgpack::object_handle unpacked = save::unpack_bounded(bytes);
    return options.resolver->formatter<T>().deserialize(unpacked.get(), options);
}

inline std::shared_ptr<R::PersistentData> blank_tree(const LevelAmountSource& counts) {
    PersistentDataController controller;
    controller._levels_manager = &counts;
    controller.blank_initialization();
    // The returned shared pointer keeps the tree alive after the local controller is destroyed.
    return controller._persistent_data;
}

inline const Bytes zero_date = hex("c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00");
// zero_date must be defined above, since its bytes are copied in here.
inline const Bytes zero_metrics = concat({hex("9a c0*6 00 00 00"), zero_date});

}  // namespace save_test
