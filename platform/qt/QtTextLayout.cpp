/*
 * Breaks a styled text into display lines and then paints and hit-tests from the resulting line
 * table. SetText splits the text into paragraphs and into runs that point at shared formats;
 * Layout then fills the table paragraph by paragraph, adding up cached character advances and
 * handing a paragraph to QTextLayout once an advance comes back negative. Position look-ups and
 * DrawLine read that table, so Layout has to run again after SetText or SetScale, which empty it,
 * and a line index means nothing after a new layout. QTextLayouts are kept in a small cache tied
 * to the current width and rebuilt on demand.
 */
#include "QtTextLayout.h"

#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "util/Search.h"

namespace orvane::rt_detail {
namespace {

// NaN marks an empty slot because 0 and -1 are both possible answers. Test it with isnan: NaN
// compares unequal even to itself.
constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();
constexpr std::size_t kShapedKept = 32;

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the low
// 24 are ignored.
QColor ToQColor(Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Characters whose advances simply add up: no shaping, no combining, no bidirectional text.
bool Plain(char32_t c) {
    // Tabs and other control characters fall in no range here, so one of them sends its whole
    // paragraph to QTextLayout.
    if (c >= 0x20 && c <= 0x7E) return true;
    if (c >= 0xA0 && c <= 0x24F) return c != 0xAD;  // a soft hyphen is a break of its own
    // The gap before this range leaves out the combining diacritics from 0x300 to 0x36F, whose
    // advances cannot simply be added.
    if (c >= 0x370 && c <= 0x3FF) return true;      // Greek
    if (c >= 0x400 && c <= 0x482) return true;      // Cyrillic, without its combining marks
    if (c >= 0x48A && c <= 0x4FF) return true;
    if (c >= 0x2010 && c <= 0x2027) return true;  // dashes, quotes, bullets, the ellipsis
    // 0x2028 to 0x202F is left out: it holds the line and paragraph separators and the
    // bidirectional controls. Callers must therefore deal with U+2028 before asking for an
    // advance.
    if (c >= 0x2030 && c <= 0x205E) return true;
    if (c >= 0x20A0 && c <= 0x20C0) return true;  // currency signs
    return false;
}

// Characters a text layout would take for structure (frames, paragraph ends) or cannot show.
char32_t Drawable(char32_t c) {
    // One character in, one character out, so indexes into a piece stay in step with text_. UTF-16
    // offsets must be counted on this result, not on the raw character: a value above 0x10FFFF
    // becomes U+FFFD and takes one unit, where the raw value would be counted as two.
    if (c == 0xFDD0 || c == 0xFDD1 || c == U'\r' || c == U'\n' || c == 0x2029 || c == 0 ||
        (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

}  // namespace

// Although const, this fills the caches on first use, so two threads must not measure with one
// format at the same time. A result of -1 is cached like a width, so an unsupported character is
// checked against the font once.
float TextFormat::Advance(char32_t c) const {
    auto measure = [&]() -> float {
        if (!Plain(c) || !metrics->inFontUcs4(uint(c))) return -1;
        // The cast to a single UTF-16 unit loses nothing, since Plain accepts no character above
        // 0x20C0.
        return float(metrics->horizontalAdvance(QChar(char16_t(c))));
    };
    if (c < 0x500) {
        float& v = low[c];
        if (std::isnan(v)) v = measure();
        return v;
    }
    auto [it, added] = high.try_emplace(c, 0.0f);
    if (added) it->second = measure();
    return it->second;
}

namespace {

// Has to follow any change of fmt.font: QFontMetricsF describes the font as it was when the
// metrics were built, and the cached advances belong to that size too.
void Measure(TextFormat& fmt) {
    fmt.metrics = std::make_unique<QFontMetricsF>(fmt.font);
    fmt.ascent = fmt.metrics->ascent();
    fmt.descent = fmt.metrics->descent();
    fmt.low.assign(0x500, kUnmeasured);
    fmt.high.clear();
}

}  // namespace

void TextLayout::SetScale(double scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0) || scale == scale_) return;
    scale_ = scale;
    for (auto& fmt : formats_) {
        // Scaled from the stored unscaled size, so successive scales do not multiply: 12 points at
        // 1.5 is 18, and a change to 2 then gives 24, not 36.
        if (fmt->points > 0) fmt->font.setPointSizeF(fmt->points * scale_);
        Measure(*fmt);
    }
    lines_.clear();
    shapedCache_.clear();
    // No Layout call is expected to pass -1, so the next one cannot return early even when its
    // width is the same as before.
    width_ = -1;
}

// Returns an index into formats_, adding an entry when no equal one exists. Entries keep their
// index until SetText clears the list, which lets runs store plain numbers.
int TextLayout::FormatOf(const RtfRun& run, const QFont& base) {
    QFont f = base;
    if (!run.font.empty()) f.setFamilies({QString::fromStdString(run.font)});
    if (run.halfPoints > 0) f.setPointSizeF(run.halfPoints / 2.0);
    // Read before scaling, because SetScale starts from this value. For a font sized in pixels
    // pointSizeF gives -1, and the size is then left unscaled both here and in SetScale. Run sizes
    // count half points: 25 means 12.5 points.
    const double points = f.pointSizeF();
    if (points > 0 && scale_ != 1.0) f.setPointSizeF(points * scale_);
    f.setBold(run.bold);
    f.setItalic(run.italic);
    f.setUnderline(run.underline);
    // Drawn exactly as wide as the advances add up.
    f.setKerning(false);
    const QColor colour = run.hasColour ? ToQColor(run.colour) : QColor();
    // Comparing font and colour is enough, as QFont equality includes bold, italic and underline.
    // Two invalid colours compare equal, so uncoloured runs share a format.
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        if (formats_[i]->font == f && formats_[i]->colour == colour) return int(i);
    }
    auto fmt = std::make_unique<TextFormat>();
    fmt->font = f;
    fmt->points = points;
    fmt->colour = colour;
    fmt->underline = run.underline;
    Measure(*fmt);
    formats_.push_back(std::move(fmt));
    return int(formats_.size()) - 1;
}

void TextLayout::SetText(RtfDocument doc, const QFont& defaultFont) {
    // Takes the characters out of doc but leaves doc.runs in place. The pointers kept in looks
    // below refer to those runs and hold until this method returns.
    text_.Assign(std::move(doc.text));
    formats_.clear();
    runs_.clear();
    paragraphs_.clear();
    lines_.clear();
    shapedCache_.clear();
    width_ = -1;
    // The format for stretches that no run covers. It is made first, right after the list is
    // cleared, so its index is 0.
    const int base = FormatOf(RtfRun{}, defaultFont);
    const auto size = std::int32_t(text_.size());
    runs_.reserve(doc.runs.size());
    // A text has a few looks, its runs take turns among them: each look's format is made once
    // (a font for every run cost more than the rest of the load), a run is compared with the
    // looks met so far, the last one first.
    const auto sameLook = [](const RtfRun& a, const RtfRun& b) {
        return a.halfPoints == b.halfPoints && a.hasColour == b.hasColour && a.colour == b.colour &&
               a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.font == b.font;
    };
    std::vector<std::pair<const RtfRun*, int>> looks;
    for (const RtfRun& run : doc.runs) {
        // Clamped to the text: with 10 characters, a run at 8 of length 5 becomes [8, 10). A
        // negative length counts as 0, and empty runs are dropped.
        const std::int32_t from = std::clamp<std::int32_t>(run.start, 0, size);
        const std::int32_t to =
            std::clamp<std::int32_t>(from + std::max(0, run.length), from, size);
        if (from == to) continue;
        int format = -1;
        for (auto look = looks.rbegin(); look != looks.rend() && format < 0; ++look) {
            if (sameLook(run, *look->first)) format = look->second;
        }
        if (format < 0) {
            format = FormatOf(run, defaultFont);
            looks.emplace_back(&run, format);
        }
        if (looks.back().second != format) {
            // The last look met goes to the end, where the search starts.
            auto it = std::find_if(looks.begin(), looks.end(),
                                   [&](const auto& l) { return l.second == format; });
            std::rotate(it, it + 1, looks.end());
        }
        // Fills a hole between runs with the base format: [0, 4) followed by [7, 9) gets [4, 7) in
        // between. The loops that walk runs_ forward rely on there being no such holes.
        if (!runs_.empty() && runs_.back().end < from)
            runs_.push_back({runs_.back().end, from, base});
        runs_.push_back({from, to, format});
    }
    const std::int32_t covered = runs_.empty() ? 0 : runs_.back().end;
    // Covers the tail after the last run, and gives an empty text the single run [0, 0). runs_ is
    // thus never empty after SetText, which FormatAt needs since it dereferences its result
    // unchecked.
    if (covered < size || runs_.empty()) runs_.push_back({covered, size, base});

    std::int32_t start = 0;
    // Each newline closes a paragraph and belongs to none: "ab\n" gives [0, 2) and the empty [3,
    // 3). Even an empty text has one paragraph.
    for (std::int32_t i = 0; i < size; ++i) {
        if (text_[std::size_t(i)] != U'\n') continue;
        paragraphs_.push_back({start, i, 0, false});
        start = i + 1;
    }
    paragraphs_.push_back({start, size, 0, false});
}

int TextLayout::FormatAt(std::int32_t cp) const {
    // Finds the first run starting after cp and steps back one. A cp before the first run takes
    // that run's format, and a cp at the end of the text takes the last run's.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), cp,
                               [](std::int32_t v, const Run& r) { return v < r.start; });
    if (it != runs_.begin()) --it;
    return it->format;
}

float TextLayout::Advance(std::int32_t cp) const {
    const char32_t c = text_[std::size_t(cp)];
    // A line separator takes no room; the format's own Advance would answer -1 for it and spoil a
    // sum of widths.
    if (c == 0x2028) return 0;
    return formats_[std::size_t(FormatAt(cp))]->Advance(c);
}

QString TextLayout::Piece(std::int32_t from, std::int32_t to) const {
    // Needs from <= to, because the difference is converted to an unsigned size.
    std::u32string part(std::size_t(to - from), U'\0');
    for (std::int32_t i = from; i < to; ++i)
        part[std::size_t(i - from)] = Drawable(text_[std::size_t(i)]);
    return QString::fromUcs4(part.data(), qsizetype(part.size()));
}

void TextLayout::Layout(double width) {
    if (width == width_) return;
    // Set before any paragraph is laid out, since Shaped reads the width from here and not from a
    // parameter.
    width_ = width;
    lines_.clear();
    shapedCache_.clear();
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        paragraphs_[p].firstLine = int(lines_.size());
        if (!paragraphs_[p].shaped) LayoutPlain(int(p), width);
        // A second test rather than an else: LayoutPlain may set the flag halfway, with some lines
        // already added. Those are cut off first, so that LayoutShaped stacks its lines under the
        // previous paragraph. The flag stays set until SetText, so later layouts skip the plain
        // attempt.
        if (paragraphs_[p].shaped) {
            lines_.resize(std::size_t(paragraphs_[p].firstLine));
            LayoutShaped(int(p), width);
        }
    }
}

void TextLayout::LayoutPlain(int index, double width) {
    Paragraph& para = paragraphs_[std::size_t(index)];
    std::int32_t top = lines_.empty() ? 0 : lines_.back().top + std::int32_t(lines_.back().height);
    auto run = std::upper_bound(runs_.begin(), runs_.end(), para.start,
                                [](std::int32_t v, const Run& r) { return v < r.start; });
    if (run != runs_.begin()) --run;
    // The tallest font over [from, to) (the paragraph mark's for an empty line).
    auto addLine = [&](std::int32_t from, std::int32_t to) {
        auto r = std::upper_bound(runs_.begin(), runs_.end(), from,
                                  [](std::int32_t v, const Run& x) { return v < x.start; });
        if (r != runs_.begin()) --r;
        double ascent = 0, descent = 0;
        // Looks at one character at least, so an empty line still finds a run to take its height
        // from.
        const std::int32_t last = std::max(to, from + 1);
        for (; r != runs_.end() && r->start < last; ++r) {
            const TextFormat& f = *formats_[std::size_t(r->format)];
            ascent = std::max(ascent, f.ascent);
            descent = std::max(descent, f.descent);
        }
        const auto height = std::int32_t(std::ceil(ascent + descent));
        lines_.push_back({from, to, index, top, float(height), float(ascent)});
        top += height;
    };
    if (para.start == para.end) {
        addLine(para.start, para.start);
        return;
    }
    // Greedy, in one pass. With 10-pixel characters and a width of 50, "abc defgh" records a break
    // at 4 with xAtBreak 40; at "e" x is 50 and the next 10 do not fit, so [0, 4) becomes a line
    // and x drops to 10, the width of "d" already on the new line.
    std::int32_t lineStart = para.start;
    std::int32_t lastBreak = -1;  // where the line may end: after a space
    double x = 0, xAtBreak = 0;
    for (std::int32_t i = para.start; i < para.end; ++i) {
        while (run->end <= i) ++run;
        const char32_t c = text_[std::size_t(i)];
        // Handled before the advance is asked for. A paragraph that ends in a separator gets an
        // empty last line from the final addLine.
        if (c == 0x2028) {
            addLine(lineStart, i);
            lineStart = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        const float a = formats_[std::size_t(run->format)]->Advance(c);
        // Gives up without tidying: the lines added so far are removed by Layout.
        if (a < 0) {
            para.shaped = true;
            return;
        }
        if (c == U' ') {
            // Spaces never wrap: they hang past the line's end.
            x += a;
            lastBreak = i + 1;
            xAtBreak = x;
            continue;
        }
        // The test on i keeps a line from being empty: a character wider than the whole width
        // still gets a line of its own.
        if (x + a > width && i > lineStart) {
            if (lastBreak > lineStart) {
                addLine(lineStart, lastBreak);
                lineStart = lastBreak;
                x -= xAtBreak;
            }
            // A word longer than the line breaks where it reaches the edge.
            if (x + a > width && i > lineStart) {
                addLine(lineStart, i);
                lineStart = i;
                x = 0;
            }
            // The recorded break now lies at or before the line's start and must not be used
            // again.
            lastBreak = -1;
        }
        x += a;
    }
    addLine(lineStart, para.end);
}

// Gives the paragraph's QTextLayout at width_, building it on a miss, and moves it to the front.
// The reference holds until the cache is cleared or 32 other paragraphs have pushed the entry out.
QTextLayout& TextLayout::Shaped(int index) {
    for (auto it = shapedCache_.begin(); it != shapedCache_.end(); ++it) {
        if (it->first != index) continue;
        shapedCache_.splice(shapedCache_.begin(), shapedCache_, it);
        return *shapedCache_.front().second;
    }
    const Paragraph& para = paragraphs_[std::size_t(index)];
    // UTF-16 offsets of the paragraph's characters.
    std::vector<int> offset(std::size_t(para.end - para.start) + 1, 0);
    // Running totals with one extra entry for the end: a letter, a character above 0xFFFF and
    // another letter give 0, 1, 3, 4. A run's start and end can then be converted by index.
    for (std::int32_t i = para.start; i < para.end; ++i) {
        offset[std::size_t(i - para.start + 1)] =
            offset[std::size_t(i - para.start)] +
            (Drawable(text_[std::size_t(i)]) > 0xFFFF ? 2 : 1);
    }
    auto tl = std::make_unique<QTextLayout>(Piece(para.start, para.end),
                                            formats_[std::size_t(FormatAt(para.start))]->font);
    QList<QTextLayout::FormatRange> ranges;
    auto r = std::upper_bound(runs_.begin(), runs_.end(), para.start,
                              [](std::int32_t v, const Run& x) { return v < x.start; });
    if (r != runs_.begin()) --r;
    for (; r != runs_.end() && r->start < para.end; ++r) {
        const std::int32_t from = std::max(r->start, para.start) - para.start;
        const std::int32_t to = std::min(r->end, para.end) - para.start;
        if (from >= to) continue;
        const TextFormat& f = *formats_[std::size_t(r->format)];
        QTextLayout::FormatRange range;
        range.start = offset[std::size_t(from)];
        range.length = offset[std::size_t(to)] - range.start;
        range.format.setFont(f.font);
        if (f.colour.isValid()) range.format.setForeground(f.colour);
        ranges.push_back(range);
    }
    tl->setFormats(ranges);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl->setTextOption(option);
    tl->setCacheEnabled(true);
    tl->beginLayout();
    double y = 0;
    for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) {
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, y));
        // Rounded up just as LayoutShaped rounds the heights it stores, so the lines inside the
        // QTextLayout sit at the same whole-pixel distances as in the table.
        y += std::ceil(line.height());
    }
    tl->endLayout();
    shapedCache_.emplace_front(index, std::move(tl));
    if (shapedCache_.size() > kShapedKept) shapedCache_.pop_back();
    return *shapedCache_.front().second;
}

// The width parameter is unnamed because Shaped lays out at width_, which Layout has already set.
void TextLayout::LayoutShaped(int index, double) {
    const Paragraph& para = paragraphs_[std::size_t(index)];
    const std::int32_t top =
        lines_.empty() ? 0 : lines_.back().top + std::int32_t(lines_.back().height);
    QTextLayout& tl = Shaped(index);
    // Character index of each UTF-16 offset where a line starts.
    auto cpOf = [&](int units) {
        std::int32_t cp = para.start;
        for (int u = 0; cp < para.end && u < units; ++cp)
            u += Drawable(text_[std::size_t(cp)]) > 0xFFFF ? 2 : 1;
        return cp;
    };
    // Adds one table entry per QTextLine, in order. CharAt and DrawLine depend on this when they
    // pass index - firstLine to lineAt.
    for (int i = 0; i < tl.lineCount(); ++i) {
        const QTextLine line = tl.lineAt(i);
        const std::int32_t from = cpOf(line.textStart());
        std::int32_t to = cpOf(line.textStart() + line.textLength());
        // QTextLine counts the separator in its length, while the table leaves it out, as
        // LayoutPlain does.
        if (to > from && text_[std::size_t(to - 1)] == 0x2028) --to;
        lines_.push_back({from, to, index, top + std::int32_t(std::lround(line.y())),
                          float(std::ceil(line.height())), float(line.ascent())});
    }
    // Keeps at least one line for the paragraph, so its firstLine does not point at the next
    // one's.
    if (tl.lineCount() == 0) {
        const TextFormat& f = *formats_[std::size_t(FormatAt(para.start))];
        lines_.push_back({para.start, para.end, index, top, float(std::ceil(f.ascent + f.descent)),
                          float(f.ascent)});
    }
}

// A load and a page cut ask about lines in order, so each search starts where the last one
// of its kind ended.
int TextLayout::LineOf(std::int32_t cp) const {
    const std::size_t after = PartitionPointFrom(
        lines_.size(), lineOfHint_, [&](std::size_t i) { return lines_[i].start <= cp; });
    lineOfHint_ = after;
    return after == 0 ? 0 : int(after) - 1;
}

int TextLayout::FirstLineFrom(double y) const {
    // With tops 0, 20 and 40, y = 20 gives 1 and y = 21 gives 2. When no line starts that low the
    // answer is the number of lines, which is not a valid index.
    const std::size_t first = PartitionPointFrom(lines_.size(), firstHint_,
                                                 [&](std::size_t i) { return lines_[i].top < y; });
    firstHint_ = first;
    return int(first);
}

int TextLayout::LastLineTo(double y) const {
    const std::size_t after = PartitionPointFrom(lines_.size(), lastHint_, [&](std::size_t i) {
        return !(y < lines_[i].top + lines_[i].height);
    });
    lastHint_ = after;
    return int(after) - 1;
}

std::pair<double, double> TextLayout::CharX(int index, std::int32_t cp) {
    const LineInfo& line = lines_[std::size_t(index)];
    const Paragraph& para = paragraphs_[std::size_t(line.paragraph)];
    if (para.shaped) {
        QTextLayout& tl = Shaped(line.paragraph);
        int units = 0;
        for (std::int32_t i = para.start; i < cp && i < para.end; ++i)
            units += Drawable(text_[std::size_t(i)]) > 0xFFFF ? 2 : 1;
        // The line is looked up from the text position; the index passed in has served to find the
        // paragraph.
        const QTextLine tline = tl.lineForTextPosition(units);
        if (!tline.isValid()) return {0, 0};
        const double x = tline.cursorToX(units);
        const int next =
            units + (cp < para.end && Drawable(text_[std::size_t(cp)]) > 0xFFFF ? 2 : 1);
        // At least one pixel wide: in right-to-left text the next position lies to the left, which
        // makes the difference negative.
        return {x, std::max(1.0, tline.cursorToX(next) - x)};
    }
    double x = 0;
    for (std::int32_t i = line.start; i < cp && i < line.end; ++i) x += Advance(i);
    // At or past the line's end the answer is the full text width, hanging spaces included, with a
    // character width of 0.
    const double w = cp < line.end ? Advance(cp) : 0;
    return {x, w};
}

std::int32_t TextLayout::CharAt(int index, double x) {
    const LineInfo& line = lines_[std::size_t(index)];
    const Paragraph& para = paragraphs_[std::size_t(line.paragraph)];
    // Turning empty lines away here also keeps line.end - 1 from falling below line.start in the
    // clamp further down.
    if (x < 0 || line.end <= line.start) return -1;
    if (para.shaped) {
        QTextLayout& tl = Shaped(line.paragraph);
        const QTextLine tline = tl.lineAt(index - para.firstLine);
        if (!tline.isValid() || x >= tline.x() + tline.naturalTextWidth()) return -1;
        // CursorOnCharacter asks for the character under x, not for the nearest gap between two
        // characters.
        const int units = tline.xToCursor(x, QTextLine::CursorOnCharacter);
        std::int32_t cp = para.start;
        for (int u = 0; cp < para.end && u < units; ++cp)
            u += Drawable(text_[std::size_t(cp)]) > 0xFFFF ? 2 : 1;
        return std::clamp(cp, line.start, line.end - 1);
    }
    double acc = 0;
    for (std::int32_t i = line.start; i < line.end; ++i) {
        const double a = Advance(i);
        // A character owns its left edge but not its right one: with advances 10 and 6, x = 10 is
        // the second character and x = 16 is past the text.
        if (x < acc + a) return i;
        acc += a;
    }
    return -1;
}

void TextLayout::DrawHiddenBar(QPainter& p, const QRectF& piece, bool lit, const Decorations& d) {
    // The bar keeps the line's shape in sight (where text is, how long) without a letter of it.
    if (lit) p.fillRect(piece, d.highlightBack);
    // A quarter of the height is left free above and below: a 20-pixel piece has a 10-pixel bar
    // that starts 5 pixels down.
    const double inset = std::round(piece.height() * 0.25);
    const QRectF bar(piece.left(), piece.top() + inset, piece.width(), piece.height() - 2 * inset);
    p.fillRect(bar, lit ? d.highlightText.color() : d.hiddenBar);
}

void TextLayout::DrawLine(QPainter& p, int index, QPointF origin, const Decorations& d) {
    const LineInfo& line = lines_[std::size_t(index)];
    const Paragraph& para = paragraphs_[std::size_t(line.paragraph)];
    const auto covers = [](std::int32_t s, std::int32_t e, std::int32_t at) {
        return s <= at && at < e;
    };
    if (para.shaped) {
        QTextLayout& tl = Shaped(line.paragraph);
        auto units = [&](std::int32_t cp) {
            int u = 0;
            for (std::int32_t i = para.start; i < cp && i < para.end; ++i)
                u += Drawable(text_[std::size_t(i)]) > 0xFFFF ? 2 : 1;
            return u;
        };
        QList<QTextLayout::FormatRange> selections;
        auto add = [&](std::int32_t s, std::int32_t e, bool back, const QBrush& fore) {
            // Ranges are cut to this line, and one that lies wholly outside it comes out empty and
            // is dropped.
            s = std::max(s, line.start);
            e = std::min(e, line.end);
            if (s >= e) return;
            QTextLayout::FormatRange r;
            r.start = units(s);
            r.length = units(e) - r.start;
            if (back) r.format.setBackground(d.highlightBack);
            r.format.setForeground(fore);
            selections.push_back(r);
        };
        if (d.highlights) {
            for (const Highlight& h : *d.highlights) add(h.start, h.end, true, d.highlightText);
        }
        if (d.hoverStart >= 0) add(d.hoverStart, d.hoverEnd, false, QBrush(d.hoverColour));
        const QTextLine tline = tl.lineAt(index - para.firstLine);
        const QRectF lineRect(origin.x() - 1, origin.y(), 1e6, line.height);
        // Hidden pieces are cut out of what QTextLayout draws, then drawn as bars.
        std::vector<std::pair<QRectF, bool>> bars;
        if (d.hidden) {
            for (const auto& [s, e] : d.hidden->Within(line.start, line.end)) {
                // Splits the hidden range at highlight edges, so that each bar is entirely lit or
                // entirely unlit. Hidden [10, 20) with a highlight [14, 30) gives an unlit bar for
                // [10, 14) and a lit one for [14, 20).
                std::vector<std::int32_t> cuts = {s, e};
                if (d.highlights) {
                    for (const Highlight& h : *d.highlights) {
                        if (h.start > s && h.start < e) cuts.push_back(h.start);
                        if (h.end > s && h.end < e) cuts.push_back(h.end);
                    }
                }
                std::sort(cuts.begin(), cuts.end());
                for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
                    if (cuts[k] == cuts[k + 1]) continue;
                    const double x0 = tline.cursorToX(units(cuts[k]));
                    const double x1 = tline.cursorToX(units(cuts[k + 1]));
                    bool lit = false;
                    if (d.highlights) {
                        for (const Highlight& h : *d.highlights)
                            lit = lit || covers(h.start, h.end, cuts[k]);
                    }
                    // Smaller x first, since in right-to-left text the later character lies
                    // further left.
                    const double left = std::round(origin.x() + std::min(x0, x1));
                    const double right = std::round(origin.x() + std::max(x0, x1));
                    bars.emplace_back(QRectF(left, origin.y(), right - left, line.height), lit);
                }
            }
        }
        p.save();
        p.setPen(d.text);
        // QTextLayout draws the whole paragraph. The clip lets through just this line's strip,
        // less the hidden bars, so neither the other lines nor hidden letters are painted.
        QRegion clip(lineRect.toAlignedRect());
        for (const auto& [r, lit] : bars) clip -= QRegion(r.toAlignedRect());
        p.setClipRegion(clip, Qt::IntersectClip);
        // Shifted up by the line's own y inside the paragraph, which puts this line at origin.
        tl.draw(&p, QPointF(origin.x(), origin.y() - tline.y()), selections);
        p.restore();
        // Drawn after restore, because the clip above excludes exactly these areas.
        for (const auto& [r, lit] : bars) DrawHiddenBar(p, r, lit, d);
        return;
    }
    if (line.end <= line.start) return;
    // The line cut where the look changes: runs, highlights, the link under the pointer.
    std::vector<std::int32_t> cuts = {line.start, line.end};
    auto cut = [&](std::int32_t at) {
        if (at > line.start && at < line.end) cuts.push_back(at);
    };
    auto r = std::upper_bound(runs_.begin(), runs_.end(), line.start,
                              [](std::int32_t v, const Run& x) { return v < x.start; });
    if (r != runs_.begin()) --r;
    for (auto q = r; q != runs_.end() && q->start < line.end; ++q) cut(q->start);
    if (d.highlights) {
        for (const Highlight& h : *d.highlights) {
            cut(h.start);
            cut(h.end);
        }
    }
    // Without a hovered link both ends are -1; cut ignores them and covers answers false, so no
    // separate check is needed.
    cut(d.hoverStart);
    cut(d.hoverEnd);
    if (d.hidden) {
        for (const auto& [s, e] : d.hidden->Within(line.start, line.end)) {
            cut(s);
            cut(e);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    double x = origin.x();
    const double baseline = origin.y() + line.ascent;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const std::int32_t from = cuts[k], to = cuts[k + 1];
        while (r->end <= from) ++r;
        const TextFormat& f = *formats_[std::size_t(r->format)];
        double w = 0;
        for (std::int32_t i = from; i < to; ++i) {
            const char32_t c = text_[std::size_t(i)];
            w += c == 0x2028 ? 0 : f.Advance(c);
        }
        bool lit = false;
        if (d.highlights) {
            for (const Highlight& h : *d.highlights) lit = lit || covers(h.start, h.end, from);
        }
        const bool hover = covers(d.hoverStart, d.hoverEnd, from);
        // Whole pixels, so that neighbouring pieces of a highlight leave no seam.
        const double left = std::round(x), right = std::round(x + w);
        // Tested before any text is drawn, so the hidden characters never reach drawText. x still
        // moves on by the piece's width, which keeps what follows in place.
        if (d.hidden && d.hidden->Contains(from)) {
            DrawHiddenBar(p, QRectF(left, origin.y(), right - left, line.height), lit, d);
            x += w;
            continue;
        }
        if (lit) p.fillRect(QRectF(left, origin.y(), right - left, line.height), d.highlightBack);
        // The link under the pointer keeps its colour inside a highlight too.
        const QColor pen = hover                ? d.hoverColour
                           : lit                ? d.highlightText.color()
                           : f.colour.isValid() ? f.colour
                                                : d.text;
        p.setPen(pen);
        p.setFont(f.font);
        // Text starts at the unrounded x, and x adds up unrounded widths; rounding applies to the
        // filled rectangles alone, so its error does not build up along the line.
        p.drawText(QPointF(x, baseline), Piece(from, to));
        x += w;
    }
}

}  // namespace orvane::rt_detail
