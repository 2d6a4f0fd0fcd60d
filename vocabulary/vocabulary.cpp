#include "vocabulary/vocabulary.hpp"

#include "vocabulary/word_data.hpp"

namespace {

using vocabulary::WordSet;

std::atomic<const WordSet*>* const fields[vocabulary::word_set_count] = {
    &Vocabulary::_vocabulary_00, &Vocabulary::_vocabulary_01, &Vocabulary::_vocabulary_02,
    &Vocabulary::_vocabulary_03, &Vocabulary::_vocabulary_04, &Vocabulary::_vocabulary_05,
};

bool fill() {
    for (std::size_t n = 0; n < vocabulary::word_set_count; ++n) {
        // Held until the process ends, like the views into the static word data it keeps.
        const WordSet* set = new WordSet(vocabulary::make_word_set(vocabulary::additions[n]));
        fields[n]->store(set, std::memory_order_release);
    }
    return true;
}

}  // namespace

bool Vocabulary::is_in_vocubulary(std::string_view word) {
    // A function-local static runs the filling exactly once; other first callers wait for it.
    static const bool filled = fill();
    (void)filled;
    const std::uint64_t hash = WordSet::hash(word);
    for (const auto* field : fields) {
        if (field->load(std::memory_order_acquire)->contains(word, hash)) return true;
    }
    return false;
}

bool Vocabulary::is_in_vocubulary(const char* word) {
    return is_in_vocubulary(std::string_view(word != nullptr ? word : ""));
}
