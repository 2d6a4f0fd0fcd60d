#pragma once
// A fixed-size open-addressing hash set of words. It stores views, so the words must outlive it (the
// vocabulary's words are static data). Equality is exact byte comparison.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vocabulary {

class WordSet {
public:
    // Room for `capacity` words at a load of at most one half; the set never grows.
    explicit WordSet(std::size_t capacity);

    // False when the set already holds the word (or is full).
    bool insert(std::string_view word);
    bool contains(std::string_view word) const { return contains(word, hash(word)); }
    // With the word's hash computed once by the caller, so that several sets can share it.
    bool contains(std::string_view word, std::uint64_t word_hash) const;
    std::size_t size() const { return _size; }

    static std::uint64_t hash(std::string_view word);

private:
    std::vector<std::string_view> _slots;  // a free slot has no data pointer
    std::size_t _mask = 0;
    std::size_t _size = 0;
};

// A set holding the words of one space-separated list, added in order.
WordSet make_word_set(std::string_view words);

}  // namespace vocabulary
