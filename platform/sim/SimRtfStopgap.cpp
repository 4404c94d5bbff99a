#include "SimRtfStopgap.h"

#include <cctype>

#include "richtext/RtfReader.h"

namespace orvane {

std::u32string Utf8ToU32(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces: 0xC3 >> 5 is 6, so one
        // follows. A stray continuation byte such as 0x80 gives -1.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n == 0) {
            out += char32_t(c);
            ++i;
            continue;
        }
        if (n < 0 || i + std::size_t(n) >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is passed over, so what follows is decoded afresh: C3 41 gives U+FFFD
        // and then A.
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += std::size_t(n) + 1;
    }
    return out;
}

std::string U32ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC takes this branch: its bits split into 2, 2 and 0x2C, giving E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

RtfDocument ReadRtf(std::string_view rtf) {
    RtfDocument doc;
    int halfPoints = 24;
    std::vector<int> skipDepths;
    int depth = 0;
    doc.paragraphStarts.push_back(0);
    auto skipping = [&] { return !skipDepths.empty(); };
    for (std::size_t i = 0; i < rtf.size();) {
        char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            continue;
        }
        if (c == '}') {
            // An entry holds the depth inside its group, so it must be compared before depth goes
            // down.
            if (!skipDepths.empty() && skipDepths.back() == depth) skipDepths.pop_back();
            --depth;
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < rtf.size()) {
            char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                if (!skipping()) doc.text += char32_t(n);
                i += 2;
                continue;
            }
            if (n == '*') {
                skipDepths.push_back(depth);
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            std::string word;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                word += rtf[j++];
            std::string num;
            if (j < rtf.size() &&
                (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j]))))
                num += rtf[j++];
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                num += rtf[j++];
            // One space after a control word is its delimiter, not text: "\fs24 Hi" yields fs, 24
            // and the text Hi.
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (word.empty() && n == '\'') {
                j = i + 2;
                unsigned v = 0;
                // \'e9 gives 14 * 16 + 9 = 233, stored directly as U+00E9 with no code page
                // lookup.
                for (int k = 0; k < 2 && j < rtf.size(); ++k, ++j)
                    v = v * 16 + unsigned(std::isdigit(static_cast<unsigned char>(rtf[j]))
                                              ? rtf[j] - '0'
                                              : (std::tolower(rtf[j]) - 'a' + 10) & 15);
                if (!skipping()) doc.text += char32_t(v);
            } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                       word == "info") {
                skipDepths.push_back(depth);
            } else if (!skipping()) {
                if (word == "par" || word == "line") {
                    doc.text += U'\n';
                    // A start is the index just after the break: A, \par, B gives the starts 0 and
                    // 2.
                    doc.paragraphStarts.push_back(std::int32_t(doc.text.size()));
                } else if (word == "tab") {
                    doc.text += U'\t';
                } else if (word == "fs" && !num.empty()) {
                    halfPoints = std::stoi(num.substr(0, 6));
                } else if (word == "u" && !num.empty()) {
                    // Values above 0x7FFF arrive as negative 16-bit numbers: -3 becomes 65533. The
                    // substr keeps a long digit string within int range. One plain character after
                    // the word is then dropped as its fallback, which is the ? that Escape writes.
                    int v = std::stoi(num.substr(0, 7));
                    doc.text += char32_t(v < 0 ? v + 65536 : v);
                    if (j < rtf.size() && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}') ++j;
                }
            }
            i = j;
            continue;
        }
        if (c != '\r' && c != '\n' && !skipping()) {
            std::size_t before = doc.text.size();
            doc.text += char32_t(static_cast<unsigned char>(c));
            // A run opens only when the size differs from the last run's, so a repeated \fs24 does
            // not split the text.
            if (doc.runs.empty() || doc.runs.back().halfPoints != halfPoints)
                doc.runs.push_back(RtfRun{std::int32_t(before), 0, "", halfPoints});
        }
        // This also runs for a raw line feed. The one the builder writes after \par adds no text
        // but stretches the current run over the paragraph break, so with A and B in different
        // sizes the first run has length 2 and B starts at 2.
        if (!doc.runs.empty())
            doc.runs.back().length = std::int32_t(doc.text.size()) - doc.runs.back().start;
        ++i;
    }
    // A final break closes the last paragraph instead of opening an empty one, so the break and
    // the start it added go together.
    if (!doc.text.empty() && doc.text.back() == U'\n') {
        doc.text.pop_back();
        doc.paragraphStarts.pop_back();
    }
    if (!doc.runs.empty())
        doc.runs.back().length = std::int32_t(doc.text.size()) - doc.runs.back().start;
    return doc;
}

namespace {
std::string Escape(const std::string& s) {
    std::string out;
    for (char32_t c : Utf8ToU32(s)) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + std::to_string(c > 0x7FFF ? int(c) - 65536 : int(c)) + "?";
        }
    }
    return out;
}
}  // namespace

std::string StopgapRtfBuilder::CreateRTFText(WindowHandle, std::int16_t, std::int16_t,
                                             const std::vector<TurnText>& turns, TextStyle& style,
                                             std::int16_t& useSeperator) {
    std::string out = "{\\rtf1\\ansi\\uc1";
    bool first = true;
    auto para = [&](const std::string& text, int points) {
        if (!first) out += "\\par\n";
        first = false;
        // Ann at 10 points gives "\fs20 Ann"; a size of 0 or less counts as 12 points. The space
        // keeps a text that starts with a digit from running into the number.
        out += "\\fs" + std::to_string((points > 0 ? points : 12) * 2) + " " + Escape(text);
    };
    for (const TurnText& turn : turns) {
        para(turn.Actor + (useSeperator ? style.SeperatorChar : std::string()),
             style.ActorFontSize);
        for (const std::string& line : turn.Lines) para(line, style.TextFontSize);
    }
    return out + "}";
}

}  // namespace orvane
