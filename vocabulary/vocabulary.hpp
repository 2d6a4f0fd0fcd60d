#pragma once
// The store of English words that the words verifier tests board rows against: six fixed word sets,
// filled once on the first test and only read afterwards.
#include <atomic>
#include <string_view>

#include "vocabulary/word_set.hpp"

class Vocabulary {
public:
    // Static members only; never instantiated.
    Vocabulary() = default;

    // Each field is empty until the first test, then refers to its complete set for good. A field
    // is stored only once its set holds all its words.
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_00{nullptr};
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_01{nullptr};
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_02{nullptr};
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_03{nullptr};
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_04{nullptr};
    static inline std::atomic<const vocabulary::WordSet*> _vocabulary_05{nullptr};

    // True when one of the six sets holds exactly this word (case-sensitive, no trimming). The first
    // call fills the sets on the caller's thread; a thread calling meanwhile waits for it.
    static bool is_in_vocubulary(std::string_view word);
    // No word at all (a null pointer) is no member.
    static bool is_in_vocubulary(const char* word);
};
