// The built-in word data against the measure it was built to: what each set receives and in which
// order, the head and the animal tail, the ranges' boundaries and counts, and the kinds of entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary.hpp"
#include "vocabulary/word_data.hpp"

namespace {

using Words = std::vector<std::string_view>;

// The 32 words that set 0 receives before its range. Data cuts as many words off the front as
// stand here, so adding or dropping one shifts the range: 3272 additions less 32 leave 3240.
const Words head = {"ad", "africanamerican", "ah", "aid", "aids", "also", "by", "coach", "do",
    "enforcement", "engage", "fade", "fence", "i", "lab", "load", "longterm", "mr", "mrs", "much",
    "myself", "object", "of", "off", "pc", "so", "socalled", "song", "to", "toward", "tv", "two"};

// The 133 animal names that close set 5. Their number decides where its range ends: 3403 additions
// less 133 leave 3270.
const Words tail = {"aardvark", "alligator", "alpaca", "anaconda", "ant", "antelope", "ape", "aphid",
    "armadillo", "asp", "ass", "baboon", "badger", "barracuda", "bass", "bat", "bear", "beaver",
    "bedbug", "bee", "beetle", "bird", "bison", "bobcat", "buffalo", "butterfly", "buzzard", "camel",
    "caribou", "carp", "cat", "caterpillar", "catfish", "cheetah", "chicken", "chimpanzee", "chipmunk",
    "cobra", "cod", "condor", "cougar", "cow", "coyote", "crab", "crane", "cricket", "crocodile", "crow",
    "cuckoo", "deer", "dinosaur", "dog", "dolphin", "donkey", "dove", "dragonfly", "duck", "eagle", "eel",
    "elephant", "emu", "falcon", "ferret", "finch", "fish", "flamingo", "flea", "fly", "fox", "frog",
    "goat", "goose", "gopher", "gorilla", "grasshopper", "hamster", "hare", "hawk", "hippopotamus",
    "horse", "hummingbird", "husky", "iguana", "impala", "kangaroo", "ladybug", "leopard", "lion",
    "lizard", "llama", "lobster", "mongoose", "monkey", "moose", "mosquito", "moth", "mouse", "mule",
    "octopus", "orca", "ostrich", "otter", "owl", "ox", "oyster", "panda", "parrot", "peacock", "pelican",
    "penguin", "perch", "pheasant", "pig", "pigeon", "porcupine", "quail", "rabbit", "raccoon", "rat",
    "rattlesnake", "raven", "rooster", "sheep", "shrew", "skunk", "snail", "snake", "spider", "tiger",
    "walrus", "whale", "wolf", "zebra"};

Words split(std::string_view list) {
    Words words;
    // The views are stored without copying the letters, so the text behind them must outlive the
    // result.
    vocabulary::for_each_word(list, [&](std::string_view w) { words.push_back(w); });
    return words;
}

// The additions of each set, and each set's range (the additions without head and tail).
struct Data {
    std::array<Words, 6> additions;
    // Kept in the order of the data, which the order test needs.
    std::array<Words, 6> ranges;
    // The same words as ranges, for quick lookup and for finding repeats by comparing sizes.
    std::array<std::set<std::string_view>, 6> range_sets;
    // Every word of all six sets once, in byte order, head and tail included.
    std::set<std::string_view> distinct;

    Data() {
        for (std::size_t n = 0; n < 6; ++n) {
            additions[n] = split(vocabulary::additions[n]);
            ranges[n] = additions[n];
            // Taken from the uncut additions, so words that only the head or tail supplies are in
            // here too.
            distinct.insert(additions[n].begin(), additions[n].end());
        }
        // Cuts by position without looking at the words; HeadAndTailStandAsGiven checks that the
        // right ones stand there. The std::min keeps the cut within bounds if the data is shorter
        // than the head, so the tests fail on counts instead of crashing here.
        ranges[0].erase(ranges[0].begin(), ranges[0].begin() + std::min(head.size(), ranges[0].size()));
        ranges[5].resize(ranges[5].size() - std::min(tail.size(), ranges[5].size()));
        // Filled only after both cuts, so a head or tail word is found here only if the range has
        // it as well.
        for (std::size_t n = 0; n < 6; ++n) range_sets[n].insert(ranges[n].begin(), ranges[n].end());
    }

    // The set whose range holds the word, or -1.
    int range_of(std::string_view w) const {
        for (int n = 0; n < 6; ++n) {
            // The ranges share no word, as the first test checks, so at most one set can match.
            if (range_sets[n].count(w)) return n;
        }
        // Also the answer for words that stand only in the head or tail, such as "do" or
        // "aardvark".
        return -1;
    }
};

const Data& data() {
    // Split on the first call and then shared by the tests, which must copy whatever they want to
    // change.
    static const Data d;
    return d;
}

TEST(WordData, AdditionsEntriesAndDistinctWordsPerSet) {
    // Counts with repeats, then without repeats, then without head and tail. Set 0 drops from 3272
    // to 3271 because "also" comes twice, and set 5 from 3403 to 3397 because six tail names are
    // already in its range.
    const std::array<std::size_t, 6> added = {3272, 3088, 3369, 2381, 2495, 3403};
    const std::array<std::size_t, 6> held = {3271, 3088, 3369, 2381, 2495, 3397};
    const std::array<std::size_t, 6> in_range = {3240, 3088, 3369, 2381, 2495, 3270};
    std::size_t additions = 0, entries = 0, range_words = 0;
    for (std::size_t n = 0; n < 6; ++n) {
        const auto& d = data();
        EXPECT_EQ(d.additions[n].size(), added[n]) << "set " << n;
        EXPECT_EQ(std::set<std::string_view>(d.additions[n].begin(), d.additions[n].end()).size(), held[n])
            << "set " << n;
        EXPECT_EQ(d.ranges[n].size(), in_range[n]) << "set " << n;
        EXPECT_EQ(d.range_sets[n].size(), in_range[n]) << "set " << n << " range repeats a word";
        additions += d.additions[n].size();
        entries += held[n];
        range_words += d.range_sets[n].size();
    }
    // Seven more than the entries: one repeat in set 0 and six in set 5.
    EXPECT_EQ(additions, 18008u);
    EXPECT_EQ(entries, 18001u);
    // 18001 entries less the 85 words held by two sets. Counted the other way, it is 17843 range
    // words, 31 from the head and 42 from the tail.
    EXPECT_EQ(data().distinct.size(), 17916u);
    std::set<std::string_view> all_ranges;
    for (const auto& r : data().range_sets) all_ranges.insert(r.begin(), r.end());
    // A word in two ranges would count once here but twice in range_words, so the two numbers
    // agree only if the ranges are disjoint.
    EXPECT_EQ(all_ranges.size(), 17843u) << "a word stands in two ranges";
    EXPECT_EQ(range_words, 17843u);
}

TEST(WordData, HeadAndTailStandAsGiven) {
    const auto& d = data();
    // Stops the test before the iterator arithmetic below could run past the end.
    ASSERT_GE(d.additions[0].size(), head.size());
    EXPECT_EQ(Words(d.additions[0].begin(), d.additions[0].begin() + head.size()), head);
    ASSERT_GE(d.additions[5].size(), tail.size());
    EXPECT_EQ(Words(d.additions[5].end() - tail.size(), d.additions[5].end()), tail);
    EXPECT_EQ(d.additions[5].back(), "zebra");
    EXPECT_TRUE(std::is_sorted(head.begin(), head.end()));
    EXPECT_TRUE(std::is_sorted(tail.begin(), tail.end()));
}

TEST(WordData, RangesAreConsecutivePiecesInByteOrderWithTwoExceptions) {
    const auto& d = data();
    // The smallest and largest word of each range, both included.
    const std::array<std::pair<std::string_view, std::string_view>, 6> bounds = {{{"ab", "compatriot"},
        {"compel", "flare"}, {"flash", "magnetic"}, {"magnetized", "pockets"}, {"pod", "significance"},
        {"significant", "zoster"}}};
    for (std::size_t n = 0; n < 6; ++n) {
        // A copy, because the two misplaced words are moved before the order is checked.
        Words order = d.ranges[n];
        ASSERT_FALSE(order.empty());
        // Searches for the extremes instead of taking the ends, so this check does not depend on
        // the order.
        EXPECT_EQ(*std::min_element(order.begin(), order.end()), bounds[n].first) << "set " << n;
        EXPECT_EQ(*std::max_element(order.begin(), order.end()), bounds[n].second) << "set " << n;
        if (n == 2) {
            // "hater" comes directly before "hateful"; put it back to check the rest.
            const auto hater = std::find(order.begin(), order.end(), "hater");
            ASSERT_NE(hater, order.end());
            ASSERT_NE(hater + 1, order.end());
            EXPECT_EQ(*(hater + 1), "hateful");
            order.erase(hater);
            // Erasing made the iterator invalid, so the word is inserted from the literal.
            // upper_bound needs the remaining words sorted; if they are not, the check after the
            // repairs fails.
            order.insert(std::upper_bound(order.begin(), order.end(), std::string_view("hater")), "hater");
        }
        if (n == 5) {
            // "tnt" comes first of the words with t, straight after the last word with s.
            const auto tnt = std::find(order.begin(), order.end(), "tnt");
            ASSERT_NE(tnt, order.end());
            // Makes the step back to the previous word valid.
            ASSERT_NE(tnt, order.begin());
            EXPECT_EQ((*(tnt - 1))[0], 's');
            EXPECT_EQ((*(tnt + 1))[0], 't');
            order.erase(tnt);
            order.insert(std::upper_bound(order.begin(), order.end(), std::string_view("tnt")), "tnt");
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "set " << n;
        // Sorted and without equal neighbours means that each word stands once.
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end()) << "set " << n;
    }
    // No entry of any set sorts between two neighbouring ranges, and only "aardvark" before "ab".
    for (const auto w : d.distinct) {
        // Range words lie within the bounds already, so only words that come from the head or tail
        // alone are tested.
        if (d.range_of(w) >= 0) continue;
        bool inside = false;
        for (std::size_t n = 0; n < 6; ++n) {
            // For example "do" lies between "compel" and "flare", while a word between
            // "compatriot" and "compel" would fail.
            inside = inside || (w >= bounds[n].first && w <= bounds[n].second);
        }
        EXPECT_TRUE(inside || w == "aardvark") << '"' << w << "\" falls outside the ranges";
    }
    EXPECT_EQ(*d.distinct.begin(), "aardvark");
    // The set is ordered, so this is the second smallest word.
    EXPECT_EQ(*std::next(d.distinct.begin()), "ab");
    EXPECT_EQ(*d.distinct.rbegin(), "zoster");
}

TEST(WordData, RangeWordsBySetAndInitialLetter) {
    // Each row adds up to the size of its range, for example 1257 + 994 + 989 = 3240 for set 0. A
    // letter in two rows is split between neighbouring sets, as c is with 989 and 797.
    const std::array<std::map<char, std::size_t>, 6> letters = {{
        {{'a', 1257}, {'b', 994}, {'c', 989}},
        {{'c', 797}, {'d', 1147}, {'e', 784}, {'f', 360}},
        {{'f', 435}, {'g', 526}, {'h', 652}, {'i', 797}, {'j', 187}, {'k', 146}, {'l', 581}, {'m', 45}},
        {{'m', 874}, {'n', 371}, {'o', 433}, {'p', 703}},
        {{'p', 715}, {'q', 80}, {'r', 1009}, {'s', 691}},
        {{'s', 1232}, {'t', 855}, {'u', 342}, {'v', 292}, {'w', 459}, {'x', 3}, {'y', 53}, {'z', 34}},
    }};
    for (std::size_t n = 0; n < 6; ++n) {
        std::map<char, std::size_t> counts;
        for (const auto w : data().range_sets[n]) ++counts[w[0]];
        // Comparing whole maps also catches an initial letter that the row does not list.
        EXPECT_EQ(counts, letters[n]) << "set " << n;
    }
    std::size_t set4_outside = 0;
    for (const auto w : data().range_sets[4]) {
        // Adds 1 for a word with s whose first two letters lie outside "sa" to "si". Set 4 ends at
        // "significance", so none may.
        set4_outside += w[0] == 's' && !(w.substr(0, 2) >= "sa" && w.substr(0, 2) <= "si");
    }
    EXPECT_EQ(set4_outside, 0u);
}

TEST(WordData, DistinctWordsByInitialLetterAndLength) {
    // These counts include head and tail, so they can exceed the sums of the ranges: z has 34
    // words in the range of set 5, and "zebra" from the tail makes 35.
    const std::map<char, std::size_t> letters = {{'a', 1267}, {'b', 1000}, {'c', 1795}, {'d', 1149},
        {'e', 787}, {'f', 798}, {'g', 528}, {'h', 654}, {'i', 800}, {'j', 187}, {'k', 146}, {'l', 586},
        {'m', 925}, {'n', 371}, {'o', 437}, {'p', 1422}, {'q', 80}, {'r', 1012}, {'s', 1928}, {'t', 859},
        {'u', 342}, {'v', 292}, {'w', 460}, {'x', 3}, {'y', 53}, {'z', 35}};
    const std::map<std::size_t, std::size_t> lengths = {{1, 1}, {2, 76}, {3, 612}, {4, 1613}, {5, 2209},
        {6, 2726}, {7, 2806}, {8, 2432}, {9, 2058}, {10, 1418}, {11, 925}, {12, 515}, {13, 292},
        {14, 135}, {15, 54}, {16, 29}, {17, 9}, {18, 3}, {19, 1}, {20, 2}};
    std::map<char, std::size_t> by_letter;
    std::map<std::size_t, std::size_t> by_length;
    std::vector<std::string_view> longest;
    for (const auto w : data().distinct) {
        // Only lower-case ASCII letters, one to twenty of them.
        EXPECT_TRUE(!w.empty() && w.size() <= 20 &&
                    std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << '"' << w << '"';
        ++by_letter[w[0]];
        ++by_length[w.size()];
        // The words arrive in byte order, so the expected list below must be in that order too.
        if (w.size() >= 19) longest.push_back(w);
    }
    EXPECT_EQ(by_letter, letters);
    EXPECT_EQ(by_length, lengths);
    EXPECT_EQ(longest, (Words{"extraterritoriality", "internationalisation", "internationalization"}));
}

TEST(WordData, HeadSuppliesWordsTheListLacks) {
    const auto& d = data();
    std::array<std::size_t, 6> sorts_into = {};
    std::size_t one_letter = 0;
    for (const auto w : head) {
        const std::array<std::string_view, 6> firsts = {"ab", "compel", "flash", "magnetized", "pod", "significant"};
        // Finds the range a word would sort into: the last one whose first word is not greater.
        // For "do", "ab" and "compel" are not greater and "flash" is, so upper_bound gives 2 and
        // the result is 1.
        const auto n = std::upper_bound(firsts.begin(), firsts.end(), w) - firsts.begin() - 1;
        // A word before "ab" would give -1, which must not reach the index below.
        ASSERT_GE(n, 0) << w;
        ++sorts_into[static_cast<std::size_t>(n)];
        EXPECT_EQ(d.range_sets[static_cast<std::size_t>(n)].count(w), w == "also" ? 1u : 0u) << w;
        // Rules out the other ranges as well, so without the head these words would be missing;
        // "also" is the exception.
        EXPECT_EQ(d.range_of(w), w == "also" ? 0 : -1) << w;
        one_letter += w.size() == 1;
    }
    // Adds up to the 32 head words.
    EXPECT_EQ(sorts_into, (std::array<std::size_t, 6>{8, 5, 4, 8, 0, 7}));
    EXPECT_EQ(one_letter, 1u);
    for (const auto w : d.distinct) EXPECT_TRUE(w.size() > 1 || w == "i") << w;
    // "also" is added to set 0 twice.
    EXPECT_EQ(std::count(d.additions[0].begin(), d.additions[0].end(), "also"), 2);
}

TEST(WordData, TailNamesHeldTwiceRepeatedAndNew) {
    const auto& d = data();
    std::array<std::size_t, 6> in_range = {};
    Words repeats, nowhere;
    for (const auto w : tail) {
        const int n = d.range_of(w);
        // Names that no range holds are in the vocabulary only because of the tail.
        if (n < 0) nowhere.push_back(w);
        else ++in_range[static_cast<std::size_t>(n)];
        // Set 5 receives these twice, from its range and from the tail, but holds them once.
        if (n == 5) repeats.push_back(w);
    }
    // Adds up to 91, which with the 42 names found nowhere gives the 133 of the tail.
    EXPECT_EQ(in_range, (std::array<std::size_t, 6>{24, 21, 17, 18, 5, 6}));
    EXPECT_EQ(repeats, (Words{"snail", "snake", "spider", "tiger", "whale", "wolf"}));
    EXPECT_EQ(nowhere.size(), 42u);
    EXPECT_NE(std::find(nowhere.begin(), nowhere.end(), "aardvark"), nowhere.end());

    // The 85 tail names in the ranges of sets 0 to 4 are the only words held by two sets.
    std::map<std::string_view, int> holders;
    for (const auto& additions : d.additions) {
        // Goes through a std::set first, so a repeat within one set counts once: "snail" gets 1,
        // not 2.
        for (const auto w : std::set<std::string_view>(additions.begin(), additions.end())) ++holders[w];
    }
    std::set<std::string_view> twice;
    for (const auto& [w, count] : holders) {
        EXPECT_LE(count, 2) << w;
        if (count == 2) twice.insert(w);
    }
    EXPECT_EQ(twice.size(), 85u);
    for (const auto w : twice) {
        EXPECT_NE(std::find(tail.begin(), tail.end(), w), tail.end()) << w;
        EXPECT_GE(d.range_of(w), 0) << w;
        // A name in range 5 would meet the tail in the same set and so not be held by two.
        EXPECT_LT(d.range_of(w), 5) << w;
    }
}

// An inflected form: a plural, third-person, past or -ing form of another entry.
bool is_form_of_another(std::string_view w, const std::set<std::string_view>& entries) {
    // Collects every base the spelling allows and then asks whether one of them is an entry.
    // Meaning plays no part, so chance matches count too.
    std::vector<std::string> bases;
    // Asks for at least one letter before the suffix.
    auto ends = [&](std::string_view suffix) { return w.size() > suffix.size() && w.ends_with(suffix); };
    auto cut = [&](std::size_t n) { return std::string(w.substr(0, w.size() - n)); };
    // Leaves out words with ss, so "glass" is not cut to "glas".
    if (ends("s") && !ends("ss")) bases.push_back(cut(1));
    if (ends("es")) bases.push_back(cut(2));
    // Turns "carries" and "carried" into "carry".
    if (ends("ies") || ends("ied")) bases.push_back(cut(3) + "y");
    // Tries both cuts, since the base may end in e: "engaged" gives "engag" and "engage".
    if (ends("ed")) bases.insert(bases.end(), {cut(2), cut(1)});
    if (ends("ing")) bases.insert(bases.end(), {cut(3), cut(3) + "e"});
    const std::string stem = ends("ed") ? cut(2) : ends("ing") ? cut(3) : "";
    // Undoes a doubled consonant: "stopped" has the stem "stopp", which gives "stop".
    if (stem.size() > 2 && stem[stem.size() - 1] == stem[stem.size() - 2]) bases.push_back(stem.substr(0, stem.size() - 1));
    // One-letter bases do not count; otherwise "is" would pass as a form of "i".
    return std::any_of(bases.begin(), bases.end(),
                       [&](const std::string& b) { return b.size() >= 2 && entries.count(b); });
}

TEST(WordData, KindsOfEntries) {
    const auto& d = data();
    // Forms, spellings, compounds, keywords, foreign words and a garbled entry, as the list has them.
    for (const char* w : {"tiles", "does", "engaged", "fading", "dont", "oclock", "ecommerce", "walkietalkie",
                          "colour", "color", "endif", "und", "por", "wishy", "washy", "vvvvvvvobject",
                          "january", "monday"}) {
        EXPECT_GE(d.range_of(w), 0) << w;
        EXPECT_TRUE(Vocabulary::is_in_vocubulary(w)) << w;
    }
    // It sorts between "compel" and "flare", while its base "do" comes from the head into set 0.
    EXPECT_EQ(d.range_of("does"), 1);
    // Bases that only the head gives, and forms that no set holds.
    for (const char* w : {"do", "engage", "fade"}) {
        EXPECT_EQ(d.range_of(w), -1) << w;
        EXPECT_TRUE(Vocabulary::is_in_vocubulary(w)) << w;
    }
    for (const char* w : {"tile", "zebras", "a"}) {
        EXPECT_EQ(d.distinct.count(w), 0u) << w;
        EXPECT_FALSE(Vocabulary::is_in_vocubulary(w)) << w;
    }

    // About one entry in five is an inflected form of another.
    std::size_t forms = 0;
    for (const auto w : d.distinct) forms += is_form_of_another(w, d.distinct);
    const double share = static_cast<double>(forms) / static_cast<double>(d.distinct.size());
    // Wide limits, because the rule goes by spelling alone: of 17916 words, about 2690 to 4480 may
    // count as forms.
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.25);

    // About fifty words stand in both British and American spelling.
    const std::pair<std::string_view, std::string_view> spellings[] = {
        {"our", "or"}, {"isation", "ization"}, {"ise", "ize"}, {"ised", "ized"}, {"ising", "izing"},
        {"tre", "ter"}, {"ogue", "og"}, {"yse", "yze"}};
    std::size_t pairs = 0;
    for (const auto w : d.distinct) {
        for (const auto& [british, american] : spellings) {
            // Needs at least three letters before the ending, so "four" is not tried. "colour"
            // leaves "col", and "color" is then looked up.
            if (w.size() > british.size() + 2 && w.ends_with(british) &&
                d.distinct.count(std::string(w.substr(0, w.size() - british.size())) + std::string(american))) {
                // No ending in the list closes another one, so a word counts at most once.
                ++pairs;
            }
        }
    }
    EXPECT_GT(pairs, 30u);
    EXPECT_LT(pairs, 70u);
}

}  // namespace
