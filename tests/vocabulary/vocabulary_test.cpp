/*
 * Checks the vocabulary from two sides: through its public lookup and by looking into the six sets
 * behind it. A helper runs one lookup before it reads a set, so the tests can run in any order or
 * alone. The cases fix exact matching, the number of entries in each set and which sets share a
 * word. WordSet is also tested on its own with a small instance.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "vocabulary/vocabulary.hpp"
#include "vocabulary/word_set.hpp"

namespace {

const vocabulary::WordSet& set(std::size_t n) {
    // Pointers to the atomics, not their values, so the load happens after the lookup below has
    // filled them; n must be below 6.
    const std::atomic<const vocabulary::WordSet*>* fields[] = {
        &Vocabulary::_vocabulary_00, &Vocabulary::_vocabulary_01, &Vocabulary::_vocabulary_02,
        &Vocabulary::_vocabulary_03, &Vocabulary::_vocabulary_04, &Vocabulary::_vocabulary_05};
    Vocabulary::is_in_vocubulary("");  // make sure the sets are filled
    return *fields[n]->load();
}

struct Membership {
    const char* word;
    bool member;
};

TEST(Vocabulary, MembershipIsExact) {
    const Membership cases[] = {
        {"", false},
        {"i", true},  // the only one-letter word
        {"a", false},
        {"ad", true},     // first word added
        {"zebra", true},  // last word added
        {"Zebra", false},
        {"zebra ", false},
        {" zebra", false},
        {"zebras", false},
        {"ZEBRA", false},
        {"tiles", true},
        {"tile", false},
        {"also", true},
        {"internationalization", true},
        {"internationalizationx", false},  // longer than any word
        {"abcdefghijklmnopqrstuvwxyz", false},
        {"cat", true},  // held by two sets
        {"snail", true},
        {"aardvark", true},
        {"compatriot", true},
        {"compatriots", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vocabulary::is_in_vocubulary(c.word), c.member) << '"' << c.word << '"';
        // Asks again with a std::string, so both ways of passing a word must agree.
        EXPECT_EQ(Vocabulary::is_in_vocubulary(std::string(c.word)), c.member) << '"' << c.word << '"';
    }
}

TEST(Vocabulary, NoWordAtAllAndEmbeddedZeroAreNoMembers) {
    EXPECT_FALSE(Vocabulary::is_in_vocubulary(static_cast<const char*>(nullptr)));
    // The length 4 takes in the zero character, so this is a four-character word and differs from
    // "cat".
    EXPECT_FALSE(Vocabulary::is_in_vocubulary(std::string_view("cat\0", 4)));
    // Only the view's own characters count: "tile" cut from "tiles" is no member.
    EXPECT_FALSE(Vocabulary::is_in_vocubulary(std::string_view("tiles", 4)));
    // Five characters of "tiles!" leave exactly "tiles".
    EXPECT_TRUE(Vocabulary::is_in_vocubulary(std::string_view("tiles!", 5)));
}

TEST(Vocabulary, SetsHoldTheirEntriesAfterAnyNumberOfTests) {
    // Odd turns ask for "zebra", even ones for "nothing"; the sizes below show that lookups add no
    // entries.
    for (int i = 0; i < 1000; ++i) Vocabulary::is_in_vocubulary(i % 2 ? "zebra" : "nothing");
    const std::array<std::size_t, 6> entries = {3271, 3088, 3369, 2381, 2495, 3397};
    std::size_t total = 0;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(set(n).size(), entries[n]) << "set " << n;
        total += set(n).size();
    }
    // A word held by two sets counts twice in this sum.
    EXPECT_EQ(total, 18001u);
}

TEST(Vocabulary, WordsHeldTwiceAreInSetFiveAndOneOther) {
    // "cat" lies in the range of set 0, "fox" of set 2, "quail" of set 4; "snail" only in set 5.
    struct Case {
        const char* word;
        std::array<bool, 6> held;
    };
    const Case cases[] = {
        {"cat", {true, false, false, false, false, true}},
        {"fox", {false, false, true, false, false, true}},
        {"quail", {false, false, false, false, true, true}},
        {"snail", {false, false, false, false, false, true}},
        {"aardvark", {false, false, false, false, false, true}},
        {"also", {true, false, false, false, false, false}},
        {"do", {true, false, false, false, false, false}},
        {"does", {false, true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        for (std::size_t n = 0; n < 6; ++n) {
            // Asks all six sets for each word, so a word in a set too many fails as well as a
            // missing one.
            EXPECT_EQ(set(n).contains(c.word), c.held[n]) << c.word << " in set " << n;
        }
    }
}

TEST(WordSet, InsertsOnceAndComparesExactly) {
    vocabulary::WordSet words(4);
    EXPECT_TRUE(words.insert("ox"));
    EXPECT_FALSE(words.insert("ox"));
    EXPECT_TRUE(words.insert("oxen"));
    // Three inserts so far, but the repeated "ox" was refused.
    EXPECT_EQ(words.size(), 2u);
    EXPECT_TRUE(words.contains("ox"));
    EXPECT_FALSE(words.contains("o"));
    EXPECT_FALSE(words.contains("Ox"));
    EXPECT_FALSE(words.contains(""));
    // The empty word is absent until it is inserted, then held like others.
    EXPECT_TRUE(words.insert(""));
    EXPECT_TRUE(words.contains(""));
}

}  // namespace
