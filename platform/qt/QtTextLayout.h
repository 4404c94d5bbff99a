// The rich-text control's own layout: the reader's text broken into display lines at a width,
// kept as tables (the lines' character ranges, tops and heights), and drawn line by line from
// them. Every answer the control gives about lines, every pixel it draws and every hit test
// come from these tables, so they always agree.
//
// Lines: a paragraph of plain characters (Latin, Greek and Cyrillic letters, digits,
// punctuation, all of them in their run's font) is broken by the control itself: after the
// last space that lets the line fit, or inside a word longer than the width; spaces at a line's
// end hang past it; \line (U+2028) ends a line. Its widths are the sums of the characters'
// advances (kerning off, so that the text is drawn exactly that wide). Any other paragraph
// (tabs, other scripts, characters its font lacks) is laid out by QTextLayout at the same width,
// its lines taken from there, and drawn by it. A line's height is its tallest font's ascent and
// descent, rounded up to whole pixels; lines stack from the top with no space between
// paragraphs. An empty paragraph is one line in its paragraph mark's font.
//
// Cost: laying out is one pass over the characters with a table look-up each (a paragraph of
// the second kind costs a QTextLayout); nothing is kept per character but the text itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/RangeSet.h"
#include "richtext/CodeText.h"
#include "richtext/RtfReader.h"

namespace orvane::rt_detail {

struct Highlight {
    std::int32_t start, end;
};

// One character look of the text.
struct TextFormat {
    QFont font;
    double points = 0;  // the size as laid out (the font holds it at the view's scale)
    QColor colour;      // invalid: the palette's text colour
    bool underline = false;
    double ascent = 0, descent = 0;
    // Advance of a character in pixels; negative when the font has no glyph for it or the
    // character needs shaping (the paragraph is then laid out by QTextLayout).
    float Advance(char32_t c) const;

    std::unique_ptr<QFontMetricsF> metrics;
    mutable std::vector<float> low;  // characters below 0x500; NaN: not measured yet
    mutable std::unordered_map<char32_t, float> high;
};

// Tops are whole pixels: every line's height is.
struct LineInfo {
    std::int32_t start, end;  // characters [start, end): the paragraph end and a \line excluded
    std::int32_t paragraph;
    std::int32_t top;
    float height, ascent;
};

// What to draw over the text: highlight ranges, the link under the pointer, and hidden text
// (drawn as a bar in hiddenBar, or in the highlight's text colour inside a highlight, without
// its characters).
struct Decorations {
    const std::vector<Highlight>* highlights = nullptr;
    const RangeSet* hidden = nullptr;
    QColor hiddenBar;
    std::int32_t hoverStart = -1, hoverEnd = -1;
    QColor hoverColour;
    QBrush highlightBack, highlightText;
    QColor text;  // the default text colour
};

class TextLayout {
  public:
    // Takes the reader's text and runs; nothing is laid out yet.
    void SetText(RtfDocument doc, const QFont& defaultFont);
    const CodeText& Text() const { return text_; }
    std::int32_t Length() const { return std::int32_t(text_.size()); }

    // Fonts are shown `scale` times their size (the view's scale); a new scale lays the text
    // out again at the next Layout. Kept across SetText.
    void SetScale(double scale);
    double Scale() const { return scale_; }

    // Lays the text out at this line width in pixels unless it already is.
    void Layout(double width);
    // Drops the QTextLayouts kept for drawing shaped paragraphs (they are made again when
    // needed), before the tables are handed to another thread.
    void ForgetShaped() { shapedCache_.clear(); }
    const std::vector<LineInfo>& Lines() const { return lines_; }
    // Height of all lines.
    double Height() const { return lines_.empty() ? 0 : lines_.back().top + lines_.back().height; }
    // The line that holds character index cp (the paragraph end belongs to the paragraph's last
    // line; an index where a wrapped line starts belongs to that line).
    int LineOf(std::int32_t cp) const;
    // The first line whose top is at or below y, and the last whose bottom is at or above y.
    int FirstLineFrom(double y) const;
    int LastLineTo(double y) const;

    // x of character cp's left edge on its line, and the width of that character.
    std::pair<double, double> CharX(int line, std::int32_t cp);
    // The character drawn at x on the line, or -1 when x is past the line's text.
    std::int32_t CharAt(int line, double x);
    // Draws the line with its top-left at origin.
    void DrawLine(QPainter& p, int line, QPointF origin, const Decorations& d);

  private:
    struct Run {
        std::int32_t start, end;
        int format;
    };
    struct Paragraph {
        std::int32_t start, end;  // without its '\n'
        int firstLine;
        bool shaped;  // laid out by QTextLayout
    };
    int FormatAt(std::int32_t cp) const;
    int FormatOf(const RtfRun& run, const QFont& base);
    void LayoutPlain(int paragraph, double width);
    void LayoutShaped(int paragraph, double width);
    QTextLayout& Shaped(int paragraph);
    float Advance(std::int32_t cp) const;
    static void DrawHiddenBar(QPainter& p, const QRectF& piece, bool lit, const Decorations& d);
    QString Piece(std::int32_t from, std::int32_t to) const;

    CodeText text_;
    std::vector<Run> runs_;
    std::vector<std::unique_ptr<TextFormat>> formats_;
    std::vector<Paragraph> paragraphs_;
    std::vector<LineInfo> lines_;
    // Where the last LineOf, FirstLineFrom and LastLineTo ended: the next search starts there
    // (any value is a valid start; the answers do not depend on it).
    mutable std::size_t lineOfHint_ = 0, firstHint_ = 0, lastHint_ = 0;
    double width_ = -1;
    double scale_ = 1.0;
    // Shaped paragraphs' layouts, the most recently used first.
    std::list<std::pair<int, std::unique_ptr<QTextLayout>>> shapedCache_;
};

}  // namespace orvane::rt_detail
