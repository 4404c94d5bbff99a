/*
 * Cuts espeak-ng's output into phonemes at stress marks, separators and blanks, and maps each
 * through one table to CMU phones joined by single spaces. EspeakToCmuPhones walks the text once:
 * IsMark tells it where a phoneme ends, and Lookup finds the phones. A phoneme the table lacks
 * loses its trailing variant characters one at a time until an entry fits, and is dropped when
 * none does.
 */
#include "authoring/EspeakPhones.h"

#include <utility>

namespace orvane {
namespace {

// espeak-ng's English phonemes (its en and en-us voices) and their CMU phones. General
// American values: the lot vowel is AA, r-coloured vowels keep their R.
constexpr std::pair<const char*, const char*> kPhones[] = {
    {"@", "AH"},    {"@L", "AH L"},   {"@r", "ER"},     {"3", "ER"},     {"3:", "ER"},
    {"a", "AE"},    {"aa", "AA"},     {"A", "AA"},      {"A:", "AA"},    {"A@", "AA R"},
    {"aI", "AY"},   {"aI@", "AY ER"}, {"aI3", "AY ER"}, {"aU", "AW"},    {"aU@", "AW ER"},
    {"E", "EH"},    {"e", "EH"},      {"e@", "EH R"},   {"eI", "EY"},    {"I", "IH"},
    {"i", "IY"},    {"i:", "IY"},     {"i@", "IH R"},   {"i@3", "IH R"}, {"0", "AA"},
    {"O", "AO"},    {"O:", "AO"},     {"O@", "AO R"},   {"o@", "AO R"},  {"OI", "OY"},
    {"o", "OW"},    {"oU", "OW"},     {"U", "UH"},      {"u", "UW"},     {"u:", "UW"},
    {"U@", "UH R"}, {"V", "AH"},      {"p", "P"},       {"b", "B"},      {"t", "T"},
    {"d", "D"},     {"k", "K"},       {"g", "G"},       {"f", "F"},      {"v", "V"},
    {"T", "TH"},    {"D", "DH"},      {"s", "S"},       {"z", "Z"},      {"S", "SH"},
    {"Z", "ZH"},    {"h", "HH"},      {"m", "M"},       {"n", "N"},      {"N", "NG"},
    {"l", "L"},     {"r", "R"},       {"j", "Y"},       {"w", "W"},      {"tS", "CH"},
    {"dZ", "JH"},   {"x", "K"},       {"*", "R"},       {"c", "K"},      {"C", "HH"},
    {"y", "UW"},    {"Y", "UW"},      {"W", "UH"},      {"ts", "T S"},   {"dz", "D Z"},
    {"?", ""},
};

// Two kinds of nothing come back: nullptr for a phoneme the table lacks, which makes the caller
// try a shorter form, and "" for one that is known but silent, which ends the search.
const char* Lookup(std::string_view phoneme) {
    for (const auto& [espeak, cmu] : kPhones) {
        if (phoneme == espeak) return cmu;
    }
    return nullptr;
}

// The underscore is in the set so that the separator in "h_@_l_'oU" ends a phoneme just as a
// stress mark does.
bool IsMark(char c) {
    return c == '\'' || c == ',' || c == '%' || c == '=' || c == '_';
}

}  // namespace

std::string EspeakToCmuPhones(std::string_view espeak) {
    std::string out;
    std::size_t i = 0;
    while (i < espeak.size()) {
        while (i < espeak.size() && (IsMark(espeak[i]) || espeak[i] == ' ' || espeak[i] == '\n'))
            ++i;
        std::size_t from = i;
        while (i < espeak.size() && !IsMark(espeak[i]) && espeak[i] != ' ' && espeak[i] != '\n')
            ++i;
        std::string_view p = espeak.substr(from, i - from);
        // Empty only when the text ended in marks or blanks; i is then at the end and the loop
        // stops.
        if (p.empty()) continue;
        // The whole phoneme goes first, so "i:" and "aI3" meet their own entries before any ending
        // is cut off; "I2" fails here and is found as "I".
        const char* cmu = Lookup(p);
        // Variants carry a digit, '#' or '-' after the base phoneme ("I2", "t#", "n-"); a
        // length mark ':' may follow.
        while (!cmu && p.size() > 1 &&
               ((p.back() >= '0' && p.back() <= '9') || p.back() == '#' || p.back() == '-' ||
                p.back() == ':' || p.back() == ';')) {
            p.remove_suffix(1);
            cmu = Lookup(p);
        }
        if (!cmu || !*cmu) continue;
        if (!out.empty()) out += ' ';
        out += cmu;
    }
    return out;
}

}  // namespace orvane
