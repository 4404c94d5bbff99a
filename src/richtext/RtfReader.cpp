#include "richtext/RtfReader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "richtext/RtfLexer.h"
#include "util/Cp1252.h"

namespace orvane {

namespace {

enum class Dest : std::uint8_t { Text, FontTable, ColourTable, Skip };

// Kept small: a copy is pushed for every group.
struct GroupState {
    Dest dest = Dest::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::int32_t font = -1;  // font number; -1 is the document's default font (\deff)
    std::int32_t halfPoints = 24;
    std::int32_t colour = 0;  // index in the colour table
    std::int32_t uc = 1;      // fallback bytes after \u
};

struct RunKey {
    std::int32_t font, halfPoints, colour;
    bool bold, italic, underline;
    bool operator==(const RunKey&) const = default;
};

struct ColourEntry {
    int rgb[3] = {0, 0, 0};
    bool given = false;  // an entry with no \red \green \blue is the default ("auto") colour
};

enum class Op : std::uint8_t {
    FontTable,
    ColourTable,
    Skip,
    Deff,
    Font,
    Size,
    Colour,
    Bold,
    Italic,
    Underline,
    UnderlineOff,
    Plain,
    Red,
    Green,
    Blue,
    Par,
    Line,
    Tab,
    Uc,
    U,
    Char,
};

struct WordInfo {
    Op op;
    char32_t ch = 0;  // for Op::Char
};

const std::unordered_map<std::string_view, WordInfo>& Words() {
    static const std::unordered_map<std::string_view, WordInfo> words = {
        {"fonttbl", {Op::FontTable}},
        {"colortbl", {Op::ColourTable}},
        {"deff", {Op::Deff}},
        {"f", {Op::Font}},
        {"fs", {Op::Size}},
        {"cf", {Op::Colour}},
        {"b", {Op::Bold}},
        {"i", {Op::Italic}},
        {"ul", {Op::Underline}},
        {"uld", {Op::Underline}},
        {"uldb", {Op::Underline}},
        {"ulw", {Op::Underline}},
        {"ulth", {Op::Underline}},
        {"ulwave", {Op::Underline}},
        {"uldash", {Op::Underline}},
        {"ulnone", {Op::UnderlineOff}},
        {"plain", {Op::Plain}},
        {"red", {Op::Red}},
        {"green", {Op::Green}},
        {"blue", {Op::Blue}},
        {"par", {Op::Par}},
        {"sect", {Op::Par}},
        {"page", {Op::Par}},
        {"row", {Op::Par}},
        {"line", {Op::Line}},
        {"tab", {Op::Tab}},
        {"cell", {Op::Tab}},
        {"uc", {Op::Uc}},
        {"u", {Op::U}},
        {"emdash", {Op::Char, 0x2014}},
        {"endash", {Op::Char, 0x2013}},
        {"emspace", {Op::Char, 0x2003}},
        {"enspace", {Op::Char, 0x2002}},
        {"qmspace", {Op::Char, 0x2005}},
        {"bullet", {Op::Char, 0x2022}},
        {"lquote", {Op::Char, 0x2018}},
        {"rquote", {Op::Char, 0x2019}},
        {"ldblquote", {Op::Char, 0x201C}},
        {"rdblquote", {Op::Char, 0x201D}},
        {"zwj", {Op::Char, 0x200D}},
        {"zwnj", {Op::Char, 0x200C}},
        // Destinations whose text is not part of the document's text.
        {"info", {Op::Skip}},
        {"stylesheet", {Op::Skip}},
        {"pict", {Op::Skip}},
        {"header", {Op::Skip}},
        {"headerl", {Op::Skip}},
        {"headerr", {Op::Skip}},
        {"headerf", {Op::Skip}},
        {"footer", {Op::Skip}},
        {"footerl", {Op::Skip}},
        {"footerr", {Op::Skip}},
        {"footerf", {Op::Skip}},
        {"footnote", {Op::Skip}},
        {"object", {Op::Skip}},
        {"listtable", {Op::Skip}},
        {"listoverridetable", {Op::Skip}},
        {"rsidtbl", {Op::Skip}},
        {"generator", {Op::Skip}},
        {"xmlnstbl", {Op::Skip}},
        {"themedata", {Op::Skip}},
        {"colorschememapping", {Op::Skip}},
        {"latentstyles", {Op::Skip}},
        {"datastore", {Op::Skip}},
        {"revtbl", {Op::Skip}},
        {"filetbl", {Op::Skip}},
        {"pgdsctbl", {Op::Skip}},
        {"fldinst", {Op::Skip}},
        {"nonshppict", {Op::Skip}},
        {"shppict", {Op::Skip}},
        {"author", {Op::Skip}},
        {"operator", {Op::Skip}},
        {"title", {Op::Skip}},
        {"subject", {Op::Skip}},
        {"comment", {Op::Skip}},
        {"doccomm", {Op::Skip}},
        {"keywords", {Op::Skip}},
        {"bkmkstart", {Op::Skip}},
        {"bkmkend", {Op::Skip}},
        {"mmathPr", {Op::Skip}},
    };
    return words;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

class Reader {
  public:
    explicit Reader(std::string_view rtf) : lexer_(rtf) {}

    RtfDocument Read() {
        // About half of a transcript's bytes are its text (the rest control words): room for
        // that at once saves a long text's copies as it grows, and the text grows past it if
        // need be. Capped, so that a large input of little text (pictures) takes little room.
        constexpr std::size_t kMostReserved = std::size_t(1) << 23;  // characters
        doc_.text.reserve(std::min(lexer_.Size() / 2 + 16, kMostReserved));
        doc_.paragraphStarts.push_back(0);
        for (RtfToken tok = lexer_.Next(); tok.kind != RtfTokenKind::End; tok = lexer_.Next()) {
            Handle(tok);
        }
        FlushSurrogate();
        Resolve();
        return std::move(doc_);
    }

  private:
    struct RawRun {
        RunKey key;
        std::int32_t start, length;
    };

    bool Locked() const { return overflow_ > 0; }

    void Handle(const RtfToken& tok) {
        switch (tok.kind) {
            case RtfTokenKind::GroupOpen:
                skip_ = 0;
                if (Locked() || stack_.size() >= std::size_t(kRtfMaxDepth)) {
                    ++overflow_;
                } else {
                    stack_.push_back(st_);
                }
                return;
            case RtfTokenKind::GroupClose:
                skip_ = 0;
                if (overflow_ > 0) {
                    --overflow_;
                } else if (!stack_.empty()) {
                    if (st_.dest == Dest::FontTable) CommitFont();
                    st_ = stack_.back();
                    stack_.pop_back();
                }
                return;
            case RtfTokenKind::Text: {
                std::string_view bytes = tok.text;
                const std::size_t skipped = std::min(bytes.size(), std::size_t(skip_));
                skip_ -= std::int32_t(skipped);
                bytes.remove_prefix(skipped);
                if (st_.dest == Dest::Text) return TextBytes(bytes);
                for (char c : bytes) Byte(static_cast<unsigned char>(c), false);
                return;
            }
            case RtfTokenKind::End:
                return;
            default:
                break;
        }
        // A control word, symbol, \'hh or \bin data counts as one fallback byte after \u.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (tok.kind == RtfTokenKind::Hex) {
            if (tok.param >= 0) Byte(static_cast<unsigned char>(tok.param), true);
        } else if (tok.kind == RtfTokenKind::Symbol) {
            Symbol(tok.text.empty() ? '\0' : tok.text[0]);
        } else if (tok.kind == RtfTokenKind::Word) {
            Word(tok);
        }
    }

    void Symbol(char c) {
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Byte(static_cast<unsigned char>(c), true);
                break;
            case '~':
                Char(0x00A0);
                break;
            case '_':
                Char(0x2011);
                break;
            case '\t':
                Char(U'\t');
                break;
            case '\n':
            case '\r':
                Paragraph();
                break;
            case '*':
                if (!Locked()) st_.dest = Dest::Skip;
                break;
            default:  // \- (optional hyphen), \| \: and the unknown: no character
                break;
        }
    }

    // The words a transcript is made of are told apart without hashing them.
    static const WordInfo* FindWord(std::string_view word) {
        static const WordInfo kFont{Op::Font}, kSize{Op::Size}, kColour{Op::Colour},
            kBold{Op::Bold}, kPar{Op::Par}, kPlain{Op::Plain};
        if (word == "par") return &kPar;
        if (word == "pard") return nullptr;
        if (word == "plain") return &kPlain;
        if (word == "f") return &kFont;
        if (word == "fs") return &kSize;
        if (word == "cf") return &kColour;
        if (word == "b") return &kBold;
        const auto& words = Words();
        auto it = words.find(word);
        return it == words.end() ? nullptr : &it->second;
    }

    void Word(const RtfToken& tok) {
        const WordInfo* info = FindWord(tok.text);
        if (!info) return;
        const std::int32_t p = tok.param;
        const bool on = !tok.hasParam || p != 0;
        switch (info->op) {
            case Op::Par:
                return Paragraph();
            case Op::Line:
                return Char(0x2028);
            case Op::Tab:
                return Char(U'\t');
            case Op::Char:
                return Char(info->ch);
            case Op::U: {
                // RTF writes N as a signed 16-bit number; some writers use the plain value.
                if (!tok.hasParam) return;
                std::int64_t n = p;
                if (n < 0) n += 65536;
                skip_ = st_.uc;
                if (n < 0 || n > 0x10FFFF) return Char(0xFFFD);
                return Unit(char32_t(n));
            }
            default:
                break;
        }
        if (Locked()) return;
        switch (info->op) {
            case Op::FontTable:
                st_.dest = Dest::FontTable;
                break;
            case Op::ColourTable:
                st_.dest = Dest::ColourTable;
                colours_.clear();
                entry_ = ColourEntry{};
                break;
            case Op::Skip:
                st_.dest = Dest::Skip;
                break;
            case Op::Deff:
                deff_ = p;
                break;
            case Op::Font:
                if (st_.dest == Dest::FontTable) {
                    CommitFont();
                    fontNumber_ = p;
                    inFont_ = true;
                } else {
                    st_.font = tok.hasParam ? p : -1;
                }
                break;
            case Op::Size:
                st_.halfPoints = (tok.hasParam && p > 0) ? p : 24;
                break;
            case Op::Colour:
                st_.colour = tok.hasParam ? p : 0;
                break;
            case Op::Bold:
                st_.bold = on;
                break;
            case Op::Italic:
                st_.italic = on;
                break;
            case Op::Underline:
                st_.underline = on;
                break;
            case Op::UnderlineOff:
                st_.underline = false;
                break;
            case Op::Plain:
                st_.font = -1;
                st_.halfPoints = 24;
                st_.colour = 0;
                st_.bold = st_.italic = st_.underline = false;
                break;
            case Op::Red:
            case Op::Green:
            case Op::Blue:
                if (st_.dest == Dest::ColourTable) {
                    int k = info->op == Op::Red ? 0 : info->op == Op::Green ? 1 : 2;
                    entry_.rgb[k] = int(std::clamp<std::int32_t>(p, 0, 255));
                    entry_.given = true;
                }
                break;
            case Op::Uc:
                st_.uc = tok.hasParam ? std::max<std::int32_t>(p, 0) : 1;
                break;
            default:
                break;
        }
    }

    // One byte of text: a code page byte; `literal` when it came from \'hh or an escape, so
    // that it never ends a table entry.
    void Byte(unsigned char b, bool literal) {
        switch (st_.dest) {
            case Dest::Text:
                Char(Cp1252ToChar(b));
                break;
            case Dest::FontTable:
                if (b == ';' && !literal) {
                    CommitFont();
                } else if (inFont_) {
                    fontName_ += CharToUtf8(Cp1252ToChar(b));
                }
                break;
            case Dest::ColourTable:
                if (b == ';' && !literal) {
                    colours_.push_back(entry_);
                    entry_ = ColourEntry{};
                }
                break;
            case Dest::Skip:
                break;
        }
    }

    // A UTF-16 code unit (or a whole code point) from \u.
    void Unit(char32_t u) {
        if (u >= 0xD800 && u <= 0xDBFF) {
            FlushSurrogate();
            if (st_.dest == Dest::Text) high_ = u;
            return;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) {
            if (high_ != 0) {
                char32_t c = 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00);
                high_ = 0;
                return Char(c);
            }
            return Char(0xFFFD);
        }
        Char(u);
    }

    void FlushSurrogate() {
        if (high_ != 0) {
            high_ = 0;
            Put(0xFFFD);
        }
    }

    // A character of the current destination.
    void Char(char32_t c) {
        if (st_.dest == Dest::FontTable) {
            if (inFont_) fontName_ += CharToUtf8(c);
            return;
        }
        if (st_.dest != Dest::Text) return;
        FlushSurrogate();
        Put(c);
    }

    void Paragraph() {
        if (st_.dest != Dest::Text) return;
        FlushSurrogate();
        Put(U'\n');
        doc_.paragraphStarts.push_back(std::int32_t(doc_.text.size()));
    }

    // The run the next character of the text belongs to.
    RawRun& CurrentRun() {
        RunKey key{st_.font, st_.halfPoints, st_.colour, st_.bold, st_.italic, st_.underline};
        if (raw_.empty() || !(raw_.back().key == key))
            raw_.push_back({key, std::int32_t(doc_.text.size()), 0});
        return raw_.back();
    }

    void Put(char32_t c) {
        ++CurrentRun().length;
        doc_.text.push_back(c);
    }

    // Code page bytes of the text, as Byte takes them one at a time: one look at the run for
    // the whole stretch (most of a transcript's text comes this way).
    void TextBytes(std::string_view bytes) {
        if (bytes.empty()) return;
        FlushSurrogate();
        CurrentRun().length += std::int32_t(bytes.size());
        std::u32string& text = doc_.text;
        const std::size_t at = text.size();
        text.resize(at + bytes.size());
        char32_t* out = text.data() + at;
        for (char c : bytes) *out++ = Cp1252ToChar(static_cast<unsigned char>(c));
    }

    void CommitFont() {
        if (inFont_) fonts_[fontNumber_] = std::string(TrimSpaces(fontName_));
        inFont_ = false;
        fontName_.clear();
    }

    // Font names and colours are looked up once at the end: the tables may in principle follow
    // the first text, and a run then only holds numbers. One pass over the compact runs makes
    // the document's, joining those that differ only in what resolves to the same name or
    // colour (a long transcript has a run or more a line: a second pass over full runs came
    // from memory again).
    void Resolve() {
        static const std::string kNoFont;
        struct Resolved {
            const std::string* font;
            int halfPoints;
            Colour colour;
            bool hasColour, bold, italic, underline;
            bool operator==(const Resolved& o) const {
                return *font == *o.font && halfPoints == o.halfPoints && hasColour == o.hasColour &&
                       colour == o.colour && bold == o.bold && italic == o.italic &&
                       underline == o.underline;
            }
        };
        Resolved last{};
        for (const RawRun& raw : raw_) {
            const RunKey& key = raw.key;
            Resolved r{&kNoFont, key.halfPoints, 0, false, key.bold, key.italic, key.underline};
            auto font = fonts_.find(key.font == -1 ? deff_ : key.font);
            if (font != fonts_.end()) r.font = &font->second;
            if (key.colour >= 0 && std::size_t(key.colour) < colours_.size() &&
                colours_[std::size_t(key.colour)].given) {
                const int* rgb = colours_[std::size_t(key.colour)].rgb;
                r.colour = Colour(rgb[0]) + 256u * Colour(rgb[1]) + 65536u * Colour(rgb[2]);
                r.hasColour = true;
            }
            if (!doc_.runs.empty() && r == last) {
                doc_.runs.back().length += raw.length;
                continue;
            }
            RtfRun run;
            run.start = raw.start;
            run.length = raw.length;
            run.font = *r.font;
            run.halfPoints = r.halfPoints;
            run.colour = r.colour;
            run.hasColour = r.hasColour;
            run.bold = r.bold;
            run.italic = r.italic;
            run.underline = r.underline;
            doc_.runs.push_back(std::move(run));
            last = r;
        }
        raw_ = {};
    }

    RtfLexer lexer_;
    GroupState st_;
    std::vector<GroupState> stack_;
    int overflow_ = 0;       // groups opened beyond kRtfMaxDepth and not yet closed
    std::int32_t skip_ = 0;  // \u fallback bytes still to skip
    char32_t high_ = 0;      // a high surrogate waiting for its low half
    std::int32_t deff_ = 0;
    std::map<std::int32_t, std::string> fonts_;
    std::int32_t fontNumber_ = 0;
    bool inFont_ = false;
    std::string fontName_;
    std::vector<ColourEntry> colours_;
    ColourEntry entry_;
    std::vector<RawRun> raw_;  // the text's runs by their numbers, until Resolve
    RtfDocument doc_;
};

}  // namespace

RtfDocument ReadRtf(std::string_view rtf) {
    return Reader(rtf).Read();
}

}  // namespace orvane
