// Writes vocabulary/word_data.cpp: the words that each of the six word sets receives, in order.
//
// The six ranges are cut from the popularity-ordered English word list of the npm package
// popular-english-words (see README.md). Each range keeps, for every initial letter, the most popular
// words of the list, with a few words of our own, required and excluded words, and then an exchange
// of words between lengths so that the distinct words by length meet their measure. The head and the
// tail are ours and are written as they stand. Everything is deterministic: the same package version
// gives the same file byte for byte.
//
// Usage: node generate.mjs [output path]   (default: ../../vocabulary/word_data.cpp)

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { words as popular } from 'popular-english-words';

const here = dirname(fileURLToPath(import.meta.url));
const output = resolve(process.argv[2] ?? resolve(here, '../../vocabulary/word_data.cpp'));

// ---------------------------------------------------------------------------------------------
// The measure of the build.

// Added to set 0 before its range: common words the list lacks (plus "also", which it has).
const HEAD = ['ad', 'africanamerican', 'ah', 'aid', 'aids', 'also', 'by', 'coach', 'do', 'enforcement',
    'engage', 'fade', 'fence', 'i', 'lab', 'load', 'longterm', 'mr', 'mrs', 'much', 'myself', 'object',
    'of', 'off', 'pc', 'so', 'socalled', 'song', 'to', 'toward', 'tv', 'two'];

// Added to set 5 after its range.
const TAIL = ['aardvark', 'alligator', 'alpaca', 'anaconda', 'ant', 'antelope', 'ape', 'aphid',
    'armadillo', 'asp', 'ass', 'baboon', 'badger', 'barracuda', 'bass', 'bat', 'bear', 'beaver', 'bedbug',
    'bee', 'beetle', 'bird', 'bison', 'bobcat', 'buffalo', 'butterfly', 'buzzard', 'camel', 'caribou',
    'carp', 'cat', 'caterpillar', 'catfish', 'cheetah', 'chicken', 'chimpanzee', 'chipmunk', 'cobra', 'cod',
    'condor', 'cougar', 'cow', 'coyote', 'crab', 'crane', 'cricket', 'crocodile', 'crow', 'cuckoo', 'deer',
    'dinosaur', 'dog', 'dolphin', 'donkey', 'dove', 'dragonfly', 'duck', 'eagle', 'eel', 'elephant', 'emu',
    'falcon', 'ferret', 'finch', 'fish', 'flamingo', 'flea', 'fly', 'fox', 'frog', 'goat', 'goose',
    'gopher', 'gorilla', 'grasshopper', 'hamster', 'hare', 'hawk', 'hippopotamus', 'horse', 'hummingbird',
    'husky', 'iguana', 'impala', 'kangaroo', 'ladybug', 'leopard', 'lion', 'lizard', 'llama', 'lobster',
    'mongoose', 'monkey', 'moose', 'mosquito', 'moth', 'mouse', 'mule', 'octopus', 'orca', 'ostrich',
    'otter', 'owl', 'ox', 'oyster', 'panda', 'parrot', 'peacock', 'pelican', 'penguin', 'perch', 'pheasant',
    'pig', 'pigeon', 'porcupine', 'quail', 'rabbit', 'raccoon', 'rat', 'rattlesnake', 'raven', 'rooster',
    'sheep', 'shrew', 'skunk', 'snail', 'snake', 'spider', 'tiger', 'walrus', 'whale', 'wolf', 'zebra'];

// First and last word of each range.
const BOUNDS = [['ab', 'compatriot'], ['compel', 'flare'], ['flash', 'magnetic'],
    ['magnetized', 'pockets'], ['pod', 'significance'], ['significant', 'zoster']];

// Words of each range by initial letter.
const LETTERS = [
    { a: 1257, b: 994, c: 989 },
    { c: 797, d: 1147, e: 784, f: 360 },
    { f: 435, g: 526, h: 652, i: 797, j: 187, k: 146, l: 581, m: 45 },
    { m: 874, n: 371, o: 433, p: 703 },
    { p: 715, q: 80, r: 1009, s: 691 },
    { s: 1232, t: 855, u: 342, v: 292, w: 459, x: 3, y: 53, z: 34 },
];

// Distinct words of the whole vocabulary by initial letter and by length.
const WHOLE_LETTERS = { a: 1267, b: 1000, c: 1795, d: 1149, e: 787, f: 798, g: 528, h: 654, i: 800, j: 187,
    k: 146, l: 586, m: 925, n: 371, o: 437, p: 1422, q: 80, r: 1012, s: 1928, t: 859, u: 342, v: 292,
    w: 460, x: 3, y: 53, z: 35 };
const WHOLE_LENGTHS = [0, 1, 76, 612, 1613, 2209, 2726, 2806, 2432, 2058, 1418, 925, 515, 292, 135, 54,
    29, 9, 3, 1, 2];

// Tail names that the ranges hold as well: how many of each group, the most popular first. The
// counts follow from the whole-vocabulary letter counts (a name not in a range is a new distinct
// word) and from the per-set totals 24, 21, 17, 18 and 5.
const TAIL_IN_RANGES = [
    { count: 6, names: ['alligator', 'alpaca', 'anaconda', 'ant', 'antelope', 'ape', 'aphid', 'armadillo', 'asp', 'ass'] },
    { count: 11, names: ['baboon', 'badger', 'barracuda', 'bass', 'bat', 'bear', 'beaver', 'bedbug', 'bee', 'beetle',
        'bird', 'bison', 'bobcat', 'buffalo', 'butterfly', 'buzzard'] },
    { count: 7, names: ['camel', 'caribou', 'carp', 'cat', 'caterpillar', 'catfish', 'cheetah', 'chicken',
        'chimpanzee', 'chipmunk', 'cobra', 'cod'] },
    { count: 7, names: ['condor', 'cougar', 'cow', 'coyote', 'crab', 'crane', 'cricket', 'crocodile', 'crow', 'cuckoo'] },
    { count: 7, names: ['deer', 'dinosaur', 'dog', 'dolphin', 'donkey', 'dove', 'dragonfly', 'duck'] },
    { count: 3, names: ['eagle', 'eel', 'elephant', 'emu'] },
    { count: 4, names: ['falcon', 'ferret', 'finch', 'fish', 'flamingo'] },
    { count: 4, names: ['flea', 'fly', 'fox', 'frog'] },
    { count: 3, names: ['goat', 'goose', 'gopher', 'gorilla', 'grasshopper'] },
    { count: 5, names: ['hamster', 'hare', 'hawk', 'hippopotamus', 'horse', 'hummingbird', 'husky'] },
    { count: 1, names: ['kangaroo'] },
    { count: 4, names: ['ladybug', 'leopard', 'lion', 'lizard', 'llama', 'lobster'] },
    { count: 5, names: ['mongoose', 'monkey', 'moose', 'mosquito', 'moth', 'mouse', 'mule'] },
    { count: 6, names: ['octopus', 'orca', 'ostrich', 'otter', 'owl', 'ox', 'oyster'] },
    { count: 7, names: ['panda', 'parrot', 'peacock', 'pelican', 'penguin', 'perch', 'pheasant', 'pig', 'pigeon'] },
    { count: 1, names: ['quail'] },
    { count: 3, names: ['rabbit', 'raccoon', 'rat', 'rattlesnake', 'raven', 'rooster'] },
    { count: 1, names: ['sheep', 'shrew'] },
    // The six names that repeat words of the range of set 5.
    { count: 6, names: ['snail', 'snake', 'spider', 'tiger', 'whale', 'wolf'] },
];
const TAIL_IN_RANGE_COUNTS = [24, 21, 17, 18, 5, 6];

// Words the ranges must hold. Beside the boundaries: the inflected forms whose base only the head
// gives, spellings side by side, compounds run together, keywords, foreign function words, the
// longest words and a garbled one.
const REQUIRED = ['also', 'tiles', 'does', 'engaged', 'fading', 'dont', 'oclock', 'ecommerce',
    'walkietalkie', 'colour', 'color', 'endif', 'internationalization', 'internationalisation',
    'extraterritoriality', 'und', 'por', 'wishy', 'washy', 'vvvvvvvobject', 'hater', 'hateful', 'tnt'];

// Words of our own that the package's list lacks.
const SUPPLEMENT = ['oclock', 'walkietalkie', 'vvvvvvvobject'];

// Words the ranges must not hold (besides the head, which supplies what the list lacks, and the tail
// names not chosen above).
const EXCLUDED = ['a', 'tile', 'zebras'];

// ---------------------------------------------------------------------------------------------

function fail(message) {
    console.error(`generate: ${message}`);
    process.exit(1);
}

function byteCompare(a, b) {
    return a < b ? -1 : a > b ? 1 : 0;  // the strings are ASCII, so UTF-16 order is byte order
}

const WORD = /^[a-z]{1,20}$/;

// Rank of every acceptable word of the list; words of our own rank after all of them.
const rank = new Map();
for (let i = 0, n = popular.getWordCount(); i < n; ++i) {
    const w = popular.getWordAtPosition(i);
    if (WORD.test(w) && !rank.has(w)) rank.set(w, i);
}
for (const w of SUPPLEMENT) {
    if (rank.has(w)) fail(`supplement word "${w}" is already in the list`);
    rank.set(w, rank.size + 1000000);
}

function setOf(word) {
    for (let n = 0; n < 6; ++n) {
        if (byteCompare(word, BOUNDS[n][0]) >= 0 && byteCompare(word, BOUNDS[n][1]) <= 0) return n;
    }
    return -1;
}
const bucketKey = (w) => `${setOf(w)}${w[0]}`;
const byRank = (a, b) => rank.get(a) - rank.get(b) || byteCompare(a, b);

// Inflected forms (plural, third person, past, -ing) of other words. The list is rich in them, so a
// form counts as FORM_PENALTY times less popular than it is, which brings their share near one entry
// in five.
const FORM_PENALTY = 1.8;
function isFormOf(w, has) {
    const bases = [];
    if (w.endsWith('s') && !w.endsWith('ss')) bases.push(w.slice(0, -1));
    if (w.endsWith('es')) bases.push(w.slice(0, -2));
    if (w.endsWith('ies') || w.endsWith('ied')) bases.push(w.slice(0, -3) + 'y');
    if (w.endsWith('ed')) bases.push(w.slice(0, -2), w.slice(0, -1));
    if (w.endsWith('ing')) bases.push(w.slice(0, -3), w.slice(0, -3) + 'e');
    const stem = w.endsWith('ed') ? w.slice(0, -2) : w.endsWith('ing') ? w.slice(0, -3) : '';
    if (stem.length > 2 && stem.at(-1) === stem.at(-2)) bases.push(stem.slice(0, -1));
    return bases.some((b) => b.length >= 2 && has(b));
}
const common = new Set([...rank.keys()].filter((w) => rank.get(w) < 40000));
const weight = new Map([...rank].map(([w, r]) => [w, (r + 1) * (isFormOf(w, (b) => common.has(b)) ? FORM_PENALTY : 1)]));
const byWeight = (a, b) => weight.get(a) - weight.get(b) || byteCompare(a, b);

// Tail names held by the ranges.
const tailInRanges = [];
const tailInRangeCount = [0, 0, 0, 0, 0, 0];
for (const group of TAIL_IN_RANGES) {
    const chosen = group.names.filter((w) => rank.has(w)).sort(byRank).slice(0, group.count);
    if (chosen.length !== group.count) fail(`too few list words among ${group.names.join(', ')}`);
    for (const w of chosen) {
        tailInRanges.push(w);
        ++tailInRangeCount[setOf(w)];
    }
}
if (tailInRangeCount.join() !== TAIL_IN_RANGE_COUNTS.join()) fail(`tail names in ranges ${tailInRangeCount}`);

const forced = new Set([...BOUNDS.flat(), ...REQUIRED, ...tailInRanges]);
const banned = new Set([...HEAD.filter((w) => w !== 'also'), ...EXCLUDED,
    ...TAIL.filter((w) => !forced.has(w))]);
for (const w of forced) {
    if (banned.has(w)) fail(`"${w}" is both required and excluded`);
    if (!rank.has(w)) fail(`required word "${w}" is not in the list`);
    if (setOf(w) < 0) fail(`required word "${w}" lies outside the ranges`);
}

// Candidates per bucket (set and initial letter), most popular first.
const candidates = new Map();
for (const w of [...rank.keys()].sort(byWeight)) {
    if (w.length < 2 || banned.has(w) || setOf(w) < 0) continue;
    const key = bucketKey(w);
    if (!candidates.has(key)) candidates.set(key, []);
    candidates.get(key).push(w);
}

// Range word targets by length: the whole measure less what the head and tail add as new words.
const rangeLengths = [...WHOLE_LENGTHS];
for (const w of [...HEAD.filter((w) => w !== 'also'), ...TAIL.filter((w) => !forced.has(w))]) {
    --rangeLengths[w.length];
}

// First pick: the forced words, then the most popular words of each bucket.
const selected = new Map();  // bucket -> Set of words
for (let n = 0; n < 6; ++n) {
    for (const [letter, count] of Object.entries(LETTERS[n])) {
        const key = `${n}${letter}`;
        const pick = new Set([...forced].filter((w) => bucketKey(w) === key));
        for (const w of candidates.get(key) ?? []) {
            if (pick.size >= count) break;
            pick.add(w);
        }
        if (pick.size !== count) fail(`bucket ${key} has ${pick.size} words, wants ${count}`);
        selected.set(key, pick);
    }
}

function lengthCounts() {
    const counts = new Array(21).fill(0);
    for (const pick of selected.values()) for (const w of pick) ++counts[w.length];
    return counts;
}

// Exchange: while some length has too many words and another too few, swap, in the bucket where it
// costs least popularity, the least popular removable word of a surplus length for the most popular
// unpicked word of a wanting length.
{
    const counts = lengthCounts();
    const cost = (w) => Math.log(weight.get(w) + 1);
    // Per bucket and length: picked removable words (least popular last) and unpicked words (most
    // popular first).
    const picked = new Map();
    const spare = new Map();
    for (const [key, pick] of selected) {
        const p = Array.from({ length: 21 }, () => []);
        const s = Array.from({ length: 21 }, () => []);
        for (const w of candidates.get(key) ?? []) {
            if (!pick.has(w)) s[w.length].push(w);
            else if (!forced.has(w)) p[w.length].push(w);
        }
        picked.set(key, p);
        spare.set(key, s.map((list) => list.reverse()));  // pop() yields the most popular
    }
    for (;;) {
        const surplus = [], wanting = [];
        for (let l = 1; l <= 20; ++l) {
            if (counts[l] > rangeLengths[l]) surplus.push(l);
            if (counts[l] < rangeLengths[l]) wanting.push(l);
        }
        if (!surplus.length || !wanting.length) break;
        let best = null;
        for (const [key, p] of picked) {
            const s = spare.get(key);
            for (const lo of surplus) {
                const out = p[lo].at(-1);
                if (out === undefined) continue;
                for (const li of wanting) {
                    const into = s[li].at(-1);
                    if (into === undefined) continue;
                    const c = cost(into) - cost(out);
                    if (!best || c < best.c || (c === best.c && byteCompare(into, best.into) < 0)) {
                        best = { c, key, lo, li, out, into };
                    }
                }
            }
        }
        if (!best) break;
        picked.get(best.key)[best.lo].pop();
        spare.get(best.key)[best.li].pop();
        // The word taken out may come back if its length later wants words again.
        spare.get(best.key)[best.lo].push(best.out);
        spare.get(best.key)[best.lo].sort((a, b) => byWeight(b, a));
        picked.get(best.key)[best.li].push(best.into);
        picked.get(best.key)[best.li].sort(byWeight);
        selected.get(best.key).delete(best.out);
        selected.get(best.key).add(best.into);
        --counts[best.lo];
        ++counts[best.li];
    }
}

// ---------------------------------------------------------------------------------------------
// The six runs of additions.

const ranges = Array.from({ length: 6 }, () => []);
for (const [key, pick] of selected) ranges[Number(key[0])].push(...pick);
for (const range of ranges) range.sort(byteCompare);

function moveBefore(list, word, anchor) {
    list.splice(list.indexOf(word), 1);
    list.splice(list.indexOf(anchor), 0, word);
}
moveBefore(ranges[2], 'hater', 'hateful');
moveBefore(ranges[5], 'tnt', ranges[5].find((w) => w[0] === 't'));

const additions = ranges.map((range) => [...range]);
additions[0] = [...HEAD, ...ranges[0]];
additions[5] = [...ranges[5], ...TAIL];

// ---------------------------------------------------------------------------------------------
// Checks of the whole build, so that a new list version cannot slip by unnoticed.

const wantAdditions = [3272, 3088, 3369, 2381, 2495, 3403];
const wantEntries = [3271, 3088, 3369, 2381, 2495, 3397];
additions.forEach((list, n) => {
    if (list.length !== wantAdditions[n]) fail(`set ${n} receives ${list.length} words`);
    if (new Set(list).size !== wantEntries[n]) fail(`set ${n} holds ${new Set(list).size} words`);
    if (ranges[n][0] !== BOUNDS[n][0]) fail(`range ${n} starts with ${ranges[n][0]}`);
    if (ranges[n].at(-1) !== BOUNDS[n][1]) fail(`range ${n} ends with ${ranges[n].at(-1)}`);
});
const distinct = new Set(additions.flat());
if (distinct.size !== 17916) fail(`${distinct.size} distinct words`);
const letters = {};
const lengths = new Array(21).fill(0);
for (const w of distinct) {
    if (!WORD.test(w)) fail(`bad entry "${w}"`);
    letters[w[0]] = (letters[w[0]] ?? 0) + 1;
    ++lengths[w.length];
}
for (const [letter, count] of Object.entries(WHOLE_LETTERS)) {
    if (letters[letter] !== count) fail(`letter ${letter}: ${letters[letter]} distinct words, wants ${count}`);
}
// Words outside the ranges (head and tail) must not fall between two ranges.
for (const w of distinct) {
    if (setOf(w) < 0 && w !== 'aardvark' && w !== 'i' && !HEAD.includes(w) && !TAIL.includes(w)) {
        fail(`"${w}" falls outside every range`);
    }
    if (setOf(w) < 0 && byteCompare(w, 'ab') > 0 && byteCompare(w, 'zoster') < 0) fail(`"${w}" falls between ranges`);
}

const lengthReport = [];
for (let l = 1; l <= 20; ++l) {
    const d = lengths[l] - WHOLE_LENGTHS[l];
    if (d !== 0) lengthReport.push(`${l}: ${lengths[l]} (${d > 0 ? '+' : ''}${d})`);
}

// ---------------------------------------------------------------------------------------------
// The C++ file: one space-separated string per set, split into short literals so that it compiles
// quickly.

function literal(list) {
    const lines = [];
    let line = '';
    for (const w of list) {
        const piece = line ? ` ${w}` : w;
        if (line.length + piece.length > 96) {
            lines.push(line + ' ');
            line = w;
        } else {
            line += piece;
        }
    }
    lines.push(line);
    return lines.map((l) => `    "${l}"`).join('\n');
}

const { version } = JSON.parse(
    readFileSync(resolve(here, 'node_modules/popular-english-words/package.json'), 'utf8'));

let text = `// Generated by tools/vocabulary/generate.mjs from popular-english-words ${version}. Do not edit:
// change the generator and run it again.
#include "vocabulary/word_data.hpp"

namespace vocabulary {
namespace {
`;
additions.forEach((list, n) => {
    text += `\n// Set ${n}: ${list.length} additions.\nconstexpr std::string_view set_0${n} =\n${literal(list)};\n`;
});
text += `
}  // namespace

const std::array<std::string_view, word_set_count> additions = {
    set_00, set_01, set_02, set_03, set_04, set_05,
};

}  // namespace vocabulary
`;
writeFileSync(output, text);
console.log(`generate: wrote ${output}`);
const forms = [...distinct].filter((w) => isFormOf(w, (b) => distinct.has(b))).length;
console.log(`generate: ${forms} of ${distinct.size} words are inflected forms of others (${(100 * forms / distinct.size).toFixed(1)}%)`);
console.log(`generate: distinct words by length ${lengthReport.length ? 'differ: ' + lengthReport.join(', ') : 'match the measure'}`);
