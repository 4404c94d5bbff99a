// What a written sentence sounds like, as words a pronouncing dictionary holds: lower case,
// punctuation removed, numbers, times, amounts and common abbreviations spelled out.
//
// A small lexer cuts the sentence into words (letters of any script, digits, inner
// apostrophes), numbers ("1,250", "3.5", "10:30", "21st", "1990s", "$5", "5%"), symbols
// ("&", "%", "+", "@") and separators (blanks, punctuation, hyphens, dashes, slashes).
// Text in square brackets ("[CT a culture tip]", "[laughs]") is not spoken and is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct SpokenToken {
    std::string written;  // as it stands in the sentence ("10:30", "Mr.", "well")
    // The ways it may be said, the likeliest first; each is one or more words separated by
    // one space ("ten thirty"). Never empty.
    std::vector<std::string> readings;
};

// The spoken tokens of a sentence (UTF-8), in order. Letters are lower-cased (ASCII, Latin-1
// and Latin Extended-A); other characters of words are kept as they are.
std::vector<SpokenToken> SpokenTokens(std::string_view sentence);

// The likeliest words of a sentence: the first reading of every token, split at the blanks.
std::vector<std::string> SpokenWords(std::string_view sentence);

// A whole number in words, American style ("one hundred twenty three"); with britishAnd,
// "and" before the tens of every group that has hundreds ("one hundred and twenty three").
// Numbers from 10^15 on are read digit by digit.
std::string SpellNumber(std::uint64_t n, bool britishAnd = false);

}  // namespace orvane
