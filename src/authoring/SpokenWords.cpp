/*
 * Turns a written sentence into the words a speaker would say, with several readings where a
 * number can be said in more than one way. Lexer walks the sentence once and hands each number to
 * NumberToken and each word to WordToken; both add a token and move the cursor behind what they
 * used. Numbers are spelled by SpellNumber and the small helpers under it, words are put in lower
 * case and looked up among the abbreviations. SpokenTokens gives all readings, while SpokenWords
 * keeps the first of each token, so the order in which readings are added matters.
 */
#include "authoring/SpokenWords.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "richtext/RtfReader.h"

namespace orvane {
namespace {

constexpr std::array<const char*, 20> kOnes = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two are empty because Below100 takes everything under 20
// from kOnes.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

void Append(std::string& out, const std::string& words) {
    if (words.empty()) return;
    if (!out.empty()) out += ' ';
    out += words;
}

// Needs n below 100. Zero gives "zero", so callers that want nothing for it must test first, as
// Below1000 does.
std::string Below100(unsigned n) {
    if (n < 20) return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10) s += std::string(" ") + kOnes[n % 10];
    return s;
}

// Needs n below 1000 and gives an empty text for 0. For 105 with britishAnd, "one hundred" gets "
// and" and then " five"; without it the result is "one hundred five".
std::string Below1000(unsigned n, bool britishAnd) {
    std::string s;
    if (n >= 100) s = std::string(kOnes[n / 100]) + " hundred";
    if (n % 100) {
        if (n >= 100 && britishAnd) s += " and";
        Append(s, Below100(n % 100));
    }
    return s;
}

// Takes nothing but '0' to '9', since each character indexes kOnes. With oh, "007" gives "oh oh
// seven".
std::string Digits(std::string_view digits, bool oh) {
    std::string s;
    for (char c : digits) Append(s, c == '0' && oh ? "oh" : kOnes[c - '0']);
    return s;
}

std::optional<std::uint64_t> ToNumber(std::string_view digits) {
    // Eighteen digits always fit in 64 bits. No value tells the caller to read the digits one by
    // one.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : digits) n = n * 10 + std::uint64_t(c - '0');
    return n;
}

// "twenty one" -> "twenty first".
std::string Ordinal(std::string words) {
    static const std::pair<const char*, const char*> kIrregular[] = {
        {"one", "first"},    {"two", "second"}, {"three", "third"},   {"five", "fifth"},
        {"eight", "eighth"}, {"nine", "ninth"}, {"twelve", "twelfth"}};
    // Only the last word changes, so "one hundred five" becomes "one hundred fifth". Regular
    // endings follow the table: "twenty" gives "twentieth" and "six" gives "sixth". The words must
    // not be empty.
    std::size_t blank = words.rfind(' ');
    std::string head = blank == std::string::npos ? "" : words.substr(0, blank + 1);
    std::string last = blank == std::string::npos ? words : words.substr(blank + 1);
    for (const auto& [plain, ordinal] : kIrregular) {
        if (last == plain) return head + ordinal;
    }
    if (last.back() == 'y') return head + last.substr(0, last.size() - 1) + "ieth";
    return head + last + "th";
}

// "nineteen ninety" -> "nineteen nineties", "six" -> "sixes".
std::string Plural(std::string words) {
    if (words.back() == 'y') return words.substr(0, words.size() - 1) + "ies";
    if (words.back() == 'x') return words + "es";
    return words + "s";
}

// A year-like number said in pairs: 1990 "nineteen ninety", 1905 "nineteen oh five",
// 1900 "nineteen hundred", 2024 "twenty twenty four".
std::optional<std::string> Pairs(std::uint64_t n) {
    // 2000 to 2009 are left to SpellNumber, which gives "two thousand five" and not "twenty oh
    // five".
    if (n < 1100 || n > 2099 || (n >= 2000 && n < 2010)) return std::nullopt;
    unsigned hi = unsigned(n / 100), lo = unsigned(n % 100);
    std::string s = Below100(hi);
    if (lo == 0) return s + " hundred";
    if (lo < 10) return s + " oh " + kOnes[lo];
    return s + " " + Below100(lo);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One code point at s[i]: its value and its length in bytes (a malformed byte is itself).
std::pair<char32_t, std::size_t> CodePoint(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length. A stray continuation byte, a sequence cut
    // off by the end of the text or one with a wrong byte inside counts as one byte, so the length
    // is never 0 and callers always move on.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) return {c, 1};
    char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return {c, 1};
        v = (v << 6) | (d & 0x3F);
    }
    return {v, n};
}

char32_t Lower(char32_t v) {
    if (v >= 'A' && v <= 'Z') return v + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small letter.
    if (v >= 0xC0 && v <= 0xDE && v != 0xD7) return v + 32;
    if (v >= 0x100 && v <= 0x17F && v != 0x130 && v != 0x131 && v != 0x138 && v != 0x149 &&
        v != 0x17F) {
        // Latin Extended-A pairs capitals and small letters at even/odd code points, shifted
        // by one in 0x139-0x148 and 0x179-0x17E.
        bool shifted = (v >= 0x139 && v <= 0x148) || (v >= 0x179 && v <= 0x17E);
        // Capitals are even outside the shifted ranges and odd inside: 0x100 becomes 0x101, and
        // 0x141 becomes 0x142.
        if (shifted ? (v % 2 == 1) : (v % 2 == 0)) return v + 1;
    }
    return v;
}

// Characters that are not part of a word, beyond ASCII: spaces, quotes, dashes, ellipsis,
// guillemets, inverted marks, and the punctuation blocks.
bool IsNonWord(char32_t v) {
    // In ASCII only letters and digits belong to words, so the hyphen of "well-known" ends one
    // token and starts another.
    if (v < 0x80) return !(IsAsciiLetter(char(v)) || IsDigit(char(v)));
    if (v == 0xA0 || v == 0xAB || v == 0xBB || v == 0xA1 || v == 0xBF || v == 0xB7) return true;
    if (v >= 0xA2 && v <= 0xBF) return true;  // signs: currency, section, degree, ...
    if (v >= 0x2000 && v <= 0x206F) return true;
    if (v >= 0x3000 && v <= 0x303F) return true;
    if (v == 0xFEFF || v == 0xD7 || v == 0xF7) return true;
    return false;
}

// These characters also count as non-word, the curly ones through the 0x2000 block. WordToken must
// therefore ask this first, or "don't" would fall apart at its apostrophe.
bool IsApostrophe(char32_t v) {
    return v == '\'' || v == 0x2019 || v == 0x2018;
}

struct Abbreviation {
    const char* written;  // lower case, without the full stop
    const char* spoken;
    bool needsStop;  // only with a full stop after it ("no." is "number", "no" is "no")
};
constexpr Abbreviation kAbbreviations[] = {
    {"mr", "mister", false}, {"mrs", "missus", false},    {"ms", "miz", false},
    {"dr", "doctor", false}, {"prof", "professor", true}, {"st", "saint", true},
    {"jr", "junior", true},  {"sr", "senior", true},      {"etc", "et cetera", true},
    {"vs", "versus", false}, {"no", "number", true},      {"approx", "approximately", true},
    {"mt", "mount", true},   {"ave", "avenue", true},     {"dept", "department", true},
};
constexpr std::pair<const char*, const char*> kDotted[] = {
    {"e.g.", "for example"}, {"i.e.", "that is"}, {"a.m.", "a m"}, {"p.m.", "p m"}};

// Good for one Run, which moves the tokens out. It holds only a view, so the sentence must outlive
// it.
class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    // The order of the tests matters: signs that are spoken, such as '&' and '%', would be dropped
    // if the non-word test came before them. Each branch moves i_ forward, which ends the loop.
    std::vector<SpokenToken> Run() {
        while (i_ < s_.size()) {
            auto [v, n] = CodePoint(s_, i_);
            if (v == '[') {
                // Text in brackets is not spoken and is skipped up to the first ']'. Without one,
                // the '[' is dropped further down and the words after it are kept.
                std::size_t close = s_.find(']', i_);
                if (close != std::string_view::npos) {
                    i_ = close + 1;
                    continue;
                }
            }
            // The cast keeps only the low byte, so a letter like U+0131 would pass for '1' without
            // the second test.
            if (IsDigit(char(v)) && v < 0x80) {
                NumberToken(i_, "");
                continue;
            }
            if (v == '$' || v == 0xA3 || v == 0x20AC) {
                if (i_ + n < s_.size() && IsDigit(s_[i_ + n])) {
                    // The number starts behind the sign, but the sign's position goes along so
                    // that the written form includes it.
                    NumberToken(i_ + n, v == '$' ? "dollar" : v == 0xA3 ? "pound" : "euro", i_);
                    continue;
                }
            }
            if (v == '&' || v == '%' || v == '+' || v == '@') {
                const char* w = v == '&' ? "and" : v == '%' ? "percent" : v == '+' ? "plus" : "at";
                out_.push_back({std::string(s_.substr(i_, n)), {w}});
                i_ += n;
                continue;
            }
            // Apostrophes in front of a word are dropped here, so "'tis" gives "tis". What reaches
            // WordToken starts with a character it will accept.
            if (IsNonWord(v) || IsApostrophe(v)) {
                i_ += n;
                continue;
            }
            WordToken();
        }
        return std::move(out_);
    }

  private:
    // Reads the number and what clings to it first (comma groups, minutes or a fraction, an
    // ending, a percent sign), then builds the readings from those parts. currency is "" for a
    // plain number; from is the first digit, writtenFrom the start of the written form.
    void NumberToken(std::size_t from, const char* currency,
                     std::size_t writtenFrom = std::string_view::npos) {
        if (writtenFrom == std::string_view::npos) writtenFrom = from;
        std::size_t i = from;
        auto digits = [&]() {
            std::size_t b = i;
            while (i < s_.size() && IsDigit(s_[i])) ++i;
            return s_.substr(b, i - b);
        };
        std::string whole(digits());
        bool grouped = false;
        // A comma joins only when exactly three digits follow: "1,234,567" becomes 1234567, while
        // "1,2345" and "12, 13" stop at the comma.
        while (i + 3 < s_.size() && s_[i] == ',' && IsDigit(s_[i + 1]) && IsDigit(s_[i + 2]) &&
               IsDigit(s_[i + 3]) && (i + 4 >= s_.size() || !IsDigit(s_[i + 4]))) {
            whole += s_.substr(i + 1, 3);
            i += 4;
            grouped = true;
        }
        std::string_view fraction, minutes;
        // A clock time needs one or two digits, a colon and exactly two digits. Otherwise the
        // colon is left where it is and only the number before it is read.
        if (!grouped && !*currency && i + 2 < s_.size() && s_[i] == ':' && IsDigit(s_[i + 1]) &&
            IsDigit(s_[i + 2]) && (i + 3 >= s_.size() || !IsDigit(s_[i + 3])) &&
            whole.size() <= 2) {
            minutes = s_.substr(i + 1, 2);
            i += 3;
        } else if (i + 1 < s_.size() && s_[i] == '.' && IsDigit(s_[i + 1])) {
            ++i;
            fraction = digits();
        }
        std::string suffix;
        // j looks ahead and i follows only for an ending that is known. In "5kg" the letters stay
        // for WordToken, which makes "kg" a token of its own.
        std::size_t j = i;
        while (j < s_.size() && IsAsciiLetter(s_[j])) suffix += char(s_[j++] | 0x20);
        bool ordinal = !*currency && fraction.empty() && minutes.empty() &&
                       (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th");
        bool plural = !*currency && fraction.empty() && minutes.empty() && suffix == "s";
        if (ordinal || plural) i = j;
        bool percent = i < s_.size() && s_[i] == '%';
        if (percent) ++i;

        std::vector<std::string> readings;
        auto n = ToNumber(whole);
        // "10:30" gives "ten thirty". Pairs that are no time of day, such as "10:75", are read
        // digit by digit below: "one zero seven five".
        if (!minutes.empty() && n && *n <= 24 && minutes[0] <= '5') {
            std::string h = SpellNumber(*n);
            unsigned m = unsigned((minutes[0] - '0') * 10 + (minutes[1] - '0'));
            if (m == 0) {
                // 15:00 gives "fifteen o'clock", "fifteen" and "fifteen hundred"; SpokenWords uses
                // the first.
                readings = {h + " o'clock", h, h + " hundred"};
            } else if (m < 10) {
                readings = {h + " oh " + kOnes[m], h + " zero " + kOnes[m]};
            } else {
                readings = {h + " " + Below100(m)};
            }
        } else if (!minutes.empty()) {
            readings = {Digits(whole, false) + " " + Digits(minutes, false)};
        } else if (!n || (whole.size() > 1 && whole[0] == '0' && !grouped)) {
            readings = {Digits(whole, false), Digits(whole, true)};
        } else {
            // 1990 gives "nineteen ninety" first, then "one thousand nine hundred ninety" and the
            // same with "and". Commas, a currency sign or a fraction show that it is no year, so
            // the reading in pairs is left out.
            auto pairs = grouped || *currency || !fraction.empty() ? std::nullopt : Pairs(*n);
            if (pairs) readings.push_back(*pairs);
            readings.push_back(SpellNumber(*n));
            // The British form is added only when it differs; 42 has a single reading.
            if (SpellNumber(*n, true) != readings.back()) readings.push_back(SpellNumber(*n, true));
            if (ordinal) {
                for (std::string& r : readings) r = Ordinal(r);
            } else if (plural) {
                for (std::string& r : readings) r = Plural(r);
            }
        }
        if (!fraction.empty()) {
            // "$5.50" gives "five dollars fifty" and "five fifty". The currency is in the text by
            // then and is cleared so that the step below does not add it again. "$2.5" takes the
            // other branch and becomes "two point five dollars".
            if (*currency && fraction.size() == 2) {
                std::string units = readings.front() + " " + currency + (*n == 1 ? "" : "s");
                std::string cents = fraction == "00" ? "" : " " + SpellNumber(*ToNumber(fraction));
                readings = {units + cents, readings.front() + cents};
                currency = "";
            } else {
                for (std::string& r : readings) r += " point " + Digits(fraction, false);
            }
        }
        if (*currency) {
            // The singular is for exactly one: "$1" is "one dollar", but "$1.5" is "one point five
            // dollars".
            std::string unit =
                std::string(" ") + currency + (n && *n == 1 && fraction.empty() ? "" : "s");
            for (std::string& r : readings) r += unit;
        }
        if (percent) {
            for (std::string& r : readings) r += " percent";
        }
        // The written form runs from the currency sign, if there is one, through the ending or
        // percent sign, and the cursor continues right behind it.
        out_.push_back({std::string(s_.substr(writtenFrom, i - writtenFrom)), readings});
        i_ = i;
    }

    // Collects one word in lower case, then decides whether it is dotted letters, an abbreviation
    // or a plain word. Each way out adds exactly one token.
    void WordToken() {
        std::size_t from = i_;
        std::string word;
        std::size_t lastLetterEnd = i_;
        std::string kept;  // the word up to its last letter
        while (i_ < s_.size()) {
            auto [v, n] = CodePoint(s_, i_);
            if (IsApostrophe(v)) {
                // Curly apostrophes become the plain one, so both spellings of "don't" give the
                // same word.
                word += '\'';
            } else if (IsNonWord(v) || (v < 0x80 && IsDigit(char(v)))) {
                // A digit ends the word as well: "mp3" becomes "mp" and then the number "three".
                break;
            } else {
                word += CharToUtf8(Lower(v));
                kept = word;
                lastLetterEnd = i_ + n;
            }
            i_ += n;
        }
        // A trailing apostrophe ("the dogs' bowls") is a quote mark, not part of the word.
        i_ = std::max(i_, lastLetterEnd);
        word = kept;
        std::string written(s_.substr(from, lastLetterEnd - from));

        bool stop = lastLetterEnd < s_.size() && s_[lastLetterEnd] == '.';
        // Dotted letters: "e.g.", "a.m.", "U.S.".
        if (stop && word.size() == 1 && IsAsciiLetter(word[0])) {
            std::size_t j = lastLetterEnd;
            std::string dotted = word + ".";
            // Each round takes one more letter with its stop. For "U.S." dotted grows from "u." to
            // "u.s." and j ends on the last stop. A letter without a stop behind it is not taken,
            // so an initial before a name, as in "J. Smith", stays a word of its own.
            while (j + 2 < s_.size() && s_[j] == '.' && IsAsciiLetter(s_[j + 1]) &&
                   s_[j + 2] == '.') {
                dotted += char(s_[j + 1] | 0x20);
                dotted += '.';
                j += 2;
            }
            // Longer than 2 means at least two letters with stops. Those not in kDotted are
            // spelled out, so "U.S." is read "u s".
            if (dotted.size() > 2) {
                for (const auto& [w, spoken] : kDotted) {
                    if (dotted == w) {
                        out_.push_back({std::string(s_.substr(from, j + 1 - from)), {spoken}});
                        i_ = j + 1;
                        return;
                    }
                }
                std::string letters;
                for (char c : dotted) {
                    if (c != '.') Append(letters, std::string(1, c));
                }
                out_.push_back({std::string(s_.substr(from, j + 1 - from)), {letters}});
                i_ = j + 1;
                return;
            }
        }
        for (const Abbreviation& a : kAbbreviations) {
            // "Dr" is "doctor" with or without its stop, but "st" becomes "saint" only with one.
            if (word == a.written && (stop || !a.needsStop)) {
                // "No. 5" is "number five"; "No." at the end of a sentence is "no".
                if (word == "no" && !FollowedByNumber(lastLetterEnd + 1)) break;
                out_.push_back({written + (stop ? "." : ""), {a.spoken}});
                // The abbreviation's stop is part of its written form and is stepped over with it.
                if (stop) i_ = lastLetterEnd + 1;
                return;
            }
        }
        out_.push_back({written, {word}});
    }

    bool FollowedByNumber(std::size_t j) const {
        while (j < s_.size() && s_[j] == ' ') ++j;
        // Blanks are optional, so "No.5" and "No. 5" are both numbers.
        return j < s_.size() && IsDigit(s_[j]);
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::vector<SpokenToken> out_;
};

}  // namespace

std::string SpellNumber(std::uint64_t n, bool britishAnd) {
    // The groups end at trillion, so from a thousand trillion on the digits are read one by one.
    if (n >= 1000000000000000ull) return Digits(std::to_string(n), false);
    // Handled apart because groups of value 0 add nothing, and the result would be empty.
    if (n == 0) return "zero";
    static const char* const kGroups[] = {"trillion", "billion", "million", "thousand", ""};
    std::uint64_t scale = 1000000000000ull;
    std::string s;
    for (const char* group : kGroups) {
        // Takes three digits at a time from the top. 2024 has 2 in the thousands and 24 in the
        // last group: "two thousand twenty four", or "two thousand and twenty four" with
        // britishAnd.
        unsigned part = unsigned(n / scale % 1000);
        if (part) {
            // A last group under 100 after larger ones also takes "and" in British use
            // ("one thousand and five").
            if (britishAnd && !*group && part < 100 && !s.empty()) s += " and";
            Append(s, Below1000(part, britishAnd));
            if (*group) Append(s, group);
        }
        scale /= 1000;
    }
    return s;
}

std::vector<SpokenToken> SpokenTokens(std::string_view sentence) {
    return Lexer(sentence).Run();
}

std::vector<std::string> SpokenWords(std::string_view sentence) {
    std::vector<std::string> out;
    for (const SpokenToken& t : SpokenTokens(sentence)) {
        // Every token the lexer adds has at least one reading, so front() is valid.
        std::string_view r = t.readings.front();
        // Cuts the reading at its blanks, so "$5.50" gives "five", "dollars" and "fifty" as
        // separate words.
        while (!r.empty()) {
            std::size_t blank = r.find(' ');
            out.emplace_back(r.substr(0, blank));
            r = blank == std::string_view::npos ? std::string_view() : r.substr(blank + 1);
        }
    }
    return out;
}

}  // namespace orvane
