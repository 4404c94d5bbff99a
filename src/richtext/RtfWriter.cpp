#include "richtext/RtfWriter.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "util/Cp1252.h"

namespace orvane {

namespace {

constexpr std::string_view kMarkerEnd = "\\cf0";
constexpr std::string_view kMarkerStart = "\\cf(";

// One decimal byte of a marker: 1 to 3 digits, at most 255. Returns the digits read, 0 if none.
std::size_t MatchByte(std::string_view text, std::size_t pos, int& value) {
    std::size_t n = 0;
    value = 0;
    while (pos + n < text.size() && n < 4 && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    if (n == 0 || n > 3 || value > 255) return 0;
    return n;
}

// The character at text[pos] and its length: UTF-8, or one cp1252 byte where the bytes are not
// valid UTF-8.
char32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t& len) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    len = 1;
    if (b < 0x80) return b;
    std::size_t need = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 4, c = b & 0x07, min = 0x10000;
    } else {
        return Cp1252ToChar(b);
    }
    if (pos + need > text.size()) return Cp1252ToChar(b);
    for (std::size_t k = 1; k < need; ++k) {
        unsigned char cb = static_cast<unsigned char>(text[pos + k]);
        if ((cb & 0xC0) != 0x80) return Cp1252ToChar(b);
        c = (c << 6) | (cb & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Cp1252ToChar(b);
    len = need;
    return c;
}

void AppendUnit(std::string& out, char32_t unit, int fallback) {
    int n = int(unit);
    if (n > 32767) n -= 65536;
    out += "\\u";
    out += std::to_string(n);
    if (fallback >= 0x80) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\'";
        out += kHex[fallback >> 4];
        out += kHex[fallback & 15];
    } else {
        out += '?';
    }
}

void AppendChar(std::string& out, char32_t c) {
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
        out += char(c);
    } else if (c == '\t') {
        out += "\\tab ";
    } else if (c == '\n') {
        out += "\\par\n";
    } else if (c > 0xFFFF) {
        char32_t v = c - 0x10000;
        AppendUnit(out, 0xD800 + (v >> 10), -1);
        AppendUnit(out, 0xDC00 + (v & 0x3FF), -1);
    } else {
        AppendUnit(out, c, c >= 0x80 ? CharToCp1252(c) : -1);
    }
}

// Distinct values in first-seen order; the position is the table index.
template <typename T>
int IndexOf(std::vector<T>& table, const T& value) {
    auto it = std::find(table.begin(), table.end(), value);
    if (it != table.end()) return int(it - table.begin());
    table.push_back(value);
    return int(table.size()) - 1;
}

// The colours of the markers in first-seen order; table index k is written as \cf(k + 1). Looked
// up through a map so that a text with many distinct colours stays linear.
struct ColourTable {
    std::vector<Colour> order;
    std::unordered_map<Colour, int> index;
    // The colour's \cf number, the colour added when it is new.
    int Number(Colour c) {
        auto [it, added] = index.emplace(c, int(order.size()) + 1);
        if (added) order.push_back(c);
        return it->second;
    }
};

// Text with no markers in it (font names).
void AppendPlain(std::string& out, std::string_view text) {
    for (std::size_t i = 0, len = 1; i < text.size(); i += len) {
        AppendChar(out, DecodeAt(text, i, len));
    }
}

// Characters written as they are.
bool Verbatim(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

// True when the text held a colour marker.
bool AppendText(std::string& out, std::string_view text, ColourTable& colours) {
    bool coloured = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // Most of a line is plain ASCII: copied a stretch at a time.
        std::size_t plain = i;
        while (plain < text.size() && Verbatim(text[plain])) ++plain;
        if (plain > i) {
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        if (text[i] == '\\') {
            bool isStart = false;
            Colour c = 0;
            std::size_t n = MatchColourMarker(text, i, isStart, c);
            if (n > 0) {
                if (isStart) {
                    out += "\\cf" + std::to_string(colours.Number(c)) + " ";
                } else {
                    out += "\\cf0 ";
                }
                coloured = true;
                i += n;
                continue;
            }
        }
        std::size_t len = 1;
        AppendChar(out, DecodeAt(text, i, len));
        i += len;
    }
    return coloured;
}

int HalfPoints(std::int16_t points) {
    return points > 0 ? points * 2 : 24;
}

// The opening of a group holding one run of text in one font: "{\fN\fsM[\b] ".
std::string GroupStart(int font, std::int16_t points, bool bold) {
    std::string out = "{\\f" + std::to_string(font) + "\\fs" + std::to_string(HalfPoints(points));
    if (bold) out += "\\b";
    out += ' ';
    return out;
}

// A long transcript's turns lie scattered on the heap, each line a block of its own, reached
// through the turn's block of lines: while a turn is written, the block of lines of a turn far
// ahead is asked for, and the lines of a turn nearer, whose block was asked for a few turns
// before, so that both come from memory in the background rather than one miss at a time.
// Always inlined: GCC takes a function made of prefetches alone for one without effects and
// drops its calls.
constexpr std::size_t kAhead = 4;
[[gnu::always_inline]] inline void Prefetch(const std::vector<TurnText>& turns, std::size_t t) {
#if defined(__GNUC__)
    if (t + 2 * kAhead < turns.size()) {
        const TurnText& far = turns[t + 2 * kAhead];
        __builtin_prefetch(far.Actor.data());
        __builtin_prefetch(far.Lines.data());
    }
    if (t + kAhead < turns.size()) {
        for (const std::string& line : turns[t + kAhead].Lines) __builtin_prefetch(line.data());
    }
#else
    (void)turns;
    (void)t;
#endif
}

// How many turns are looked at before a text is written (its size, its first colours).
constexpr std::size_t kSampleTurns = 64;

// Room for a body at once (a long transcript grown by doubling was copied as often as it
// doubled): the first turns' size, each group with its control words, scaled to all the turns
// with an eighth to spare. Reading only the first turns keeps it from being a pass of its own;
// a text that turns out longer grows as before. Capped, so that one long line among the first
// turns of a long lesson cannot ask for gigabytes.
std::size_t RoughBodySize(const std::vector<TurnText>& turns, const std::string* separator) {
    constexpr std::size_t kGroup = 40, kMost = std::size_t(64) << 20;
    const std::size_t sample = std::min(turns.size(), kSampleTurns);
    if (sample == 0) return 64;
    std::size_t bytes = 0;
    for (std::size_t t = 0; t < sample; ++t) {
        bytes += turns[t].Actor.size() + kGroup;
        if (separator) bytes += separator->size() + kGroup;
        for (const std::string& line : turns[t].Lines) bytes += line.size() + kGroup;
    }
    const std::size_t perTurn = bytes / sample;
    if (perTurn != 0 && turns.size() > kMost / perTurn) return kMost;
    return std::min(kMost, perTurn * turns.size() / 8 * 9 + kGroup);
}

// The colours of text's markers numbered in the order they come, as writing the text numbers
// them.
void NoteColours(std::string_view text, ColourTable& colours) {
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i)) {
        bool isStart = false;
        Colour c = 0;
        const std::size_t n = MatchColourMarker(text, i, isStart, c);
        if (n > 0 && isStart) colours.Number(c);
        i += std::max<std::size_t>(n, 1);
    }
}

// The header: the font table, the colour table, the generator.
std::string Header(const std::vector<std::string>& fonts, const ColourTable& colours) {
    std::string out;
    out.reserve(512 + 40 * colours.order.size());
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        std::string name = fonts[i];
        // A ';' would end the entry and a line feed would be a paragraph; no font name has one.
        std::erase_if(name, [](char c) { return c == ';' || c == '\n'; });
        AppendPlain(out, name);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (Colour c : colours.order) {
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}\n{\\*\\generator Orvane;}\\viewkind4\n";
    return out;
}

}  // namespace

std::size_t MatchColourMarker(std::string_view text, std::size_t pos, bool& isStart,
                              Colour& colour) {
    std::string_view rest = text.substr(std::min(pos, text.size()));
    if (rest.starts_with(kMarkerEnd)) {
        isStart = false;
        return kMarkerEnd.size();
    }
    if (!rest.starts_with(kMarkerStart)) return 0;
    std::size_t at = kMarkerStart.size();
    int rgb[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        std::size_t n = MatchByte(rest, at, rgb[k]);
        if (n == 0) return 0;
        at += n;
        char want = k < 2 ? ',' : ')';
        if (at >= rest.size() || rest[at] != want) return 0;
        ++at;
    }
    isStart = true;
    colour = Colour(rgb[0]) + 256u * Colour(rgb[1]) + 65536u * Colour(rgb[2]);
    return at;
}

std::string RemoveColourMarkers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool isStart = false;
        Colour c = 0;
        std::size_t n = text[i] == '\\' ? MatchColourMarker(text, i, isStart, c) : 0;
        if (n > 0) {
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

namespace {

// One text being written: its font table, the openings of its three kinds of group, its
// separator text (null: none shown), its colours and the text itself.
struct Target {
    Target(const TextStyle& style, bool useSeperator)
        : separator(useSeperator ? &style.SeperatorChar : nullptr) {
        const int actorFont = IndexOf(fonts, style.ActorFontName);
        const int textFont = IndexOf(fonts, style.TextFontName);
        const int sepFont = IndexOf(fonts, style.SeperatorFontName);
        actorStart = GroupStart(actorFont, style.ActorFontSize, true);
        sepStart = GroupStart(sepFont, style.SeperatorFontSize, false);
        bodyStart = "\\pard\\plain\\f" + std::to_string(textFont) + "\\fs" +
                    std::to_string(HalfPoints(style.TextFontSize)) + ' ';
    }
    std::vector<std::string> fonts;
    std::string actorStart, sepStart, bodyStart;
    const std::string* separator;
    ColourTable colours;
    std::size_t knownColours = 0, headerSize = 0;
    std::string out;
};

// The turns written into each target. The targets show the same actors and lines, in their own
// fonts, sizes and separators: an actor's or a line's text is written once, into the first
// target, and copied into the others, unless it holds colours (each text numbers its colours
// in the order it meets them, and the separators may hold colours of their own). A long
// lesson's turns are so read once for all the targets.
template <std::size_t N>
void WriteTargets(std::array<Target, N>& targets, const std::vector<TurnText>& turns) {
    // The colour table lists the markers' colours in the order the text meets them, and the
    // header holding it comes first. The colours of the first turns are gathered before the
    // body is written, so that the header can be written first and the body after it in one
    // pass over the turns (a long transcript is read once); a colour first met later makes the
    // header longer, and only then does the body move to make room for it.
    const std::size_t sample = std::min(turns.size(), kSampleTurns);
    for (Target& target : targets) {
        for (std::size_t t = 0; t < sample; ++t) {
            NoteColours(turns[t].Actor, target.colours);
            if (target.separator) NoteColours(*target.separator, target.colours);
            for (const std::string& line : turns[t].Lines) NoteColours(line, target.colours);
        }
        target.knownColours = target.colours.order.size();
        const std::string header = Header(target.fonts, target.colours);
        target.headerSize = header.size();
        target.out.reserve(header.size() + RoughBodySize(turns, target.separator));
        target.out += header;
        target.out += target.bodyStart;
    }

    bool first = true;
    auto paragraph = [&] {
        if (!first) {
            for (Target& target : targets) target.out += "\\par\n";
        }
        first = false;
    };
    auto group = [&](std::string Target::*start, std::string_view text) {
        Target& lead = targets[0];
        lead.out += lead.*start;
        const std::size_t from = lead.out.size();
        const bool coloured = AppendText(lead.out, text, lead.colours);
        for (std::size_t i = 1; i < N; ++i) {
            Target& target = targets[i];
            target.out += target.*start;
            if (coloured) {
                AppendText(target.out, text, target.colours);
            } else {
                target.out.append(lead.out, from);
            }
            target.out += '}';
        }
        lead.out += '}';
    };
    for (std::size_t t = 0; t < turns.size(); ++t) {
        const TurnText& turn = turns[t];
        Prefetch(turns, t);
        paragraph();
        group(&Target::actorStart, turn.Actor);
        for (Target& target : targets) {
            if (!target.separator) continue;
            target.out += target.sepStart;
            AppendText(target.out, *target.separator, target.colours);
            target.out += '}';
        }
        for (const std::string& line : turn.Lines) {
            paragraph();
            // Outside any group the text is in the line font already; a line holding colours
            // gets a group of its own, so that a colour it leaves open ends with it.
            Target& lead = targets[0];
            const std::size_t from = lead.out.size();
            if (AppendText(lead.out, line, lead.colours)) {
                for (Target& target : targets) {
                    if (&target == &lead) {
                        target.out.insert(from, 1, '{');
                    } else {
                        target.out += '{';
                        AppendText(target.out, line, target.colours);
                    }
                    target.out += '}';
                }
            } else {
                for (std::size_t i = 1; i < N; ++i) targets[i].out.append(lead.out, from);
            }
        }
    }
    for (Target& target : targets) {
        std::string& out = target.out;
        out += "\n}";
        if (target.colours.order.size() != target.knownColours)
            out.replace(0, target.headerSize, Header(target.fonts, target.colours));
        // A short text (a See-All page; a lesson keeps thousands) gets a block of its exact
        // size.
        constexpr std::size_t kLong = std::size_t(64) << 10;
        if (out.size() < kLong) out = std::string(out);
    }
}

}  // namespace

std::string WriteRtf(const std::vector<TurnText>& turns, const TextStyle& style,
                     bool useSeperator) {
    std::array<Target, 1> target{Target(style, useSeperator)};
    WriteTargets(target, turns);
    return std::move(target[0].out);
}

std::array<std::string, 2> WriteRtfPair(const std::vector<TurnText>& turns,
                                        const std::array<TextStyle, 2>& styles,
                                        const std::array<bool, 2>& useSeperator) {
    std::array<Target, 2> targets{Target(styles[0], useSeperator[0]),
                                  Target(styles[1], useSeperator[1])};
    WriteTargets(targets, turns);
    return {std::move(targets[0].out), std::move(targets[1].out)};
}

std::string RtfWriter::CreateRTFText(WindowHandle, std::int16_t, std::int16_t,
                                     const std::vector<TurnText>& turns, TextStyle& style,
                                     std::int16_t& useSeperator) {
    return WriteRtf(turns, style, useSeperator != 0);
}

std::array<std::string, 2> RtfWriter::CreateForPair(const RichTextControl&, const RichTextControl&,
                                                    const std::vector<TurnText>& turns,
                                                    std::array<TextStyle, 2>& styles,
                                                    std::array<std::int16_t, 2>& useSeperators) {
    return WriteRtfPair(turns, styles, {useSeperators[0] != 0, useSeperators[1] != 0});
}

}  // namespace orvane
