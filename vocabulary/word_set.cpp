#include "vocabulary/word_set.hpp"

#include "vocabulary/word_data.hpp"

namespace vocabulary {

WordSet::WordSet(std::size_t capacity) {
    std::size_t slots = 16;
    while (slots < capacity * 2) slots *= 2;
    _slots.resize(slots);
    _mask = slots - 1;
}

std::uint64_t WordSet::hash(std::string_view word) {
    // FNV-1a, then a final mix so that the low bits used for the slot depend on every byte.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : word) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

bool WordSet::insert(std::string_view word) {
    if (_size * 2 >= _slots.size()) return false;
    for (std::size_t i = hash(word) & _mask;; i = (i + 1) & _mask) {
        std::string_view& slot = _slots[i];
        if (slot.data() == nullptr) {
            // An empty word still needs a data pointer to tell it from a free slot.
            slot = word.data() != nullptr ? word : std::string_view("", 0);
            ++_size;
            return true;
        }
        if (slot == word) return false;
    }
}

bool WordSet::contains(std::string_view word, std::uint64_t word_hash) const {
    for (std::size_t i = word_hash & _mask;; i = (i + 1) & _mask) {
        const std::string_view& slot = _slots[i];
        if (slot.data() == nullptr) return false;
        if (slot == word) return true;
    }
}

WordSet make_word_set(std::string_view words) {
    WordSet set(word_count(words));
    for_each_word(words, [&](std::string_view word) { set.insert(word); });
    return set;
}

}  // namespace vocabulary
