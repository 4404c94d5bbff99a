// The rich-text control's inner parts: the browser widget, its highlights, links and line
// boxes, and the code-point to document-position mapping. Included only by QtRichText.cpp.
#pragma once

#include "QtRichText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "QtPlatform.h"
#include "QtProbe.h"
#include "richtext/RtfReader.h"

namespace orvane {

namespace rt_detail {

inline QColor ToQColor(Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class RichTextView : public QTextBrowser {
  public:
    explicit RichTextView(QWidget* parent) : QTextBrowser(parent) {}

    std::function<void(QMouseEvent*)> onMove, onPress, onRelease;
    std::function<void()> onLeave, onResized;
    QImage background;

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        if (onMove) onMove(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (onPress) onPress(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onRelease) onRelease(e);
    }
    // No word selection, no copy menu: the learner only reads and clicks.
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
    // Ctrl+wheel would zoom a read-only QTextEdit and so renumber every line: scroll only.
    void wheelEvent(QWheelEvent* e) override { QAbstractScrollArea::wheelEvent(e); }
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::Leave && onLeave) onLeave();
        return QTextBrowser::viewportEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QTextBrowser::resizeEvent(e);
        if (onResized) onResized();
    }
    void paintEvent(QPaintEvent* e) override {
        if (!background.isNull()) {
            QPainter p(viewport());
            p.drawImage(QPoint(0, 0), background);
        }
        QTextBrowser::paintEvent(e);
    }
    // A fixed background must not be moved by the scroll blit.
    void scrollContentsBy(int dx, int dy) override {
        if (background.isNull()) {
            QTextBrowser::scrollContentsBy(dx, dy);
        } else {
            viewport()->update();
        }
    }
};

struct Highlight {
    std::int32_t start, end;
};

struct Link {
    std::int32_t start, end;
    std::int16_t type;
    std::int32_t userId;
};

struct LineBox {
    double top, bottom;
};

}  // namespace rt_detail

using namespace rt_detail;  // this header belongs to QtRichText.cpp alone

struct QtRichText::Impl {
    QtPlatform& platform;
    std::string name;
    QPointer<RichTextView> view;
    WindowHandle handle = 0;
    Events* events = nullptr;
    // Alive while the control lives: event handlers that re-enter the view may destroy it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    float top = 0, left = 0, width = 0, height = 0;
    bool visible = true;
    Colour rollover = 0xFF;
    std::int32_t propA = 0, propB = 0, propC = 0;
    bool scrollBarOn = false;

    std::u32string text;
    std::vector<int> cpToPos;  // document position of each code point, and of the end
    std::int32_t selStart = 0, selEnd = 0;
    std::vector<Highlight> highlights;
    std::vector<Link> links;
    int hovered = -1;  // index into links
    int pressed = -1;
    Qt::MouseButton pressedButton = Qt::NoButton;

    // Display lines, rebuilt when the document or its width changes.
    std::vector<LineBox> lines;
    std::vector<int> blockFirstLine;
    int linesRevision = -1;
    qreal linesWidth = -1;

    Impl(QtPlatform& p, const std::string& n) : platform(p), name(n) {}

    QTextDocument* Doc() const { return view->document(); }
    std::int32_t Length() const { return std::int32_t(text.size()); }

    int CpToPos(std::int32_t i) const {
        i = std::clamp<std::int32_t>(i, 0, Length());
        return cpToPos[std::size_t(i)];
    }
    std::int32_t PosToCp(int pos) const {
        auto it = std::upper_bound(cpToPos.begin(), cpToPos.end(), pos);
        if (it == cpToPos.begin()) return 0;
        return std::int32_t(it - cpToPos.begin()) - 1;
    }

    void Place() {
        if (!view) return;
        float tx = platform.TwipsPerPixelX(), ty = platform.TwipsPerPixelY();
        view->setGeometry(int(std::lround(left / tx)), int(std::lround(top / ty)),
                          std::max(0, int(std::lround(width / tx))),
                          std::max(0, int(std::lround(height / ty))));
        UpdateWrapWidth();
    }

    // Wrap as if the vertical scroll bar were shown, whether it is or not.
    void UpdateWrapWidth() {
        int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        int w = view->width() - 2 * view->frameWidth() - extent;
        view->setLineWrapColumnOrWidth(std::max(1, w));
    }

    // A hidden widget gets its resize event only when shown; the scroll range and the
    // viewport's size need it now.
    void SyncGeometry() const {
        if (view->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent e(view->size(), QSize());
            QApplication::sendEvent(view.data(), &e);
            view->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }

    void EnsureLines() {
        SyncGeometry();
        QTextDocument* doc = Doc();
        if (linesRevision == doc->revision() && linesWidth == doc->textWidth()) return;
        lines.clear();
        blockFirstLine.clear();
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        layout->blockBoundingRect(doc->lastBlock());  // lays out the whole document
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            blockFirstLine.push_back(int(lines.size()));
            QRectF br = layout->blockBoundingRect(b);
            QTextLayout* tl = b.layout();
            int n = tl ? tl->lineCount() : 0;
            if (n == 0) lines.push_back({br.top(), br.bottom()});
            for (int i = 0; i < n; ++i) {
                QTextLine line = tl->lineAt(i);
                lines.push_back({br.top() + line.y(), br.top() + line.y() + line.height()});
            }
        }
        if (lines.empty()) lines.push_back({0, 0});
        linesRevision = doc->revision();
        linesWidth = doc->textWidth();
    }

    int LineOfPos(int pos) {
        EnsureLines();
        QTextBlock b = Doc()->findBlock(pos);
        if (!b.isValid()) return int(lines.size()) - 1;
        int first = blockFirstLine[std::size_t(b.blockNumber())];
        QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() == 0) return first;
        QTextLine line = tl->lineForTextPosition(pos - b.position());
        return first + (line.isValid() ? line.lineNumber() : tl->lineCount() - 1);
    }

    // Line tops grow down the document: a binary search, not a scan from the top.
    int FirstVisible() {
        EnsureLines();
        double y = view->verticalScrollBar()->value() + Doc()->documentMargin();
        auto it = std::lower_bound(lines.begin(), lines.end(), y - 0.5,
                                   [](const LineBox& l, double v) { return l.top < v; });
        if (it == lines.end()) return int(lines.size()) - 1;
        return int(it - lines.begin());
    }

    int LastVisible() {
        int first = FirstVisible();
        double bottom = view->verticalScrollBar()->value() + view->viewport()->height();
        auto it = std::upper_bound(lines.begin() + first, lines.end(), bottom + 0.5,
                                   [](double v, const LineBox& l) { return v < l.bottom; });
        return std::max(first, int(it - lines.begin()) - 1);
    }

    // The code point under a viewport point, or -1 when the point is not over a character.
    std::int32_t CharAt(QPoint p) {
        QTextDocument* doc = Doc();
        QPointF d(p.x() + view->horizontalScrollBar()->value(),
                  p.y() + view->verticalScrollBar()->value());
        int pos = doc->documentLayout()->hitTest(d, Qt::FuzzyHit);
        if (pos < 0) return -1;
        QTextBlock b = doc->findBlock(pos);
        if (!b.isValid() || !b.layout()) return -1;
        QRectF br = doc->documentLayout()->blockBoundingRect(b);
        QPointF in = d - br.topLeft();
        QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            QTextLine line = tl->lineAt(i);
            if (in.y() < line.y() || in.y() >= line.y() + line.height()) continue;
            if (line.textLength() == 0 || in.x() < line.x() ||
                in.x() >= line.x() + line.naturalTextWidth())
                return -1;
            int rel = line.xToCursor(in.x(), QTextLine::CursorOnCharacter);
            rel = std::clamp(rel, line.textStart(), line.textStart() + line.textLength() - 1);
            return PosToCp(b.position() + rel);
        }
        return -1;
    }

    QRect CharRect(std::int32_t cp) const {
        if (cp < 0 || cp >= Length()) return {};
        QTextCursor c(Doc());
        c.setPosition(CpToPos(cp));
        const QRect at = view->cursorRect(c);
        c.setPosition(CpToPos(cp + 1));
        const QRect next = view->cursorRect(c);
        const int w = next.top() == at.top() ? std::max(1, next.x() - at.x()) : 4;
        const QRect r(at.x(), at.y(), w, at.height());
        return view->viewport()->rect().contains(r.center()) ? r : QRect();
    }

    int LinkAt(std::int32_t cp) const {
        if (cp < 0) return -1;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].start <= cp && cp < links[i].end) return int(i);
        }
        return -1;
    }

    QTextCursor Range(std::int32_t start, std::int32_t end) const {
        QTextCursor c(Doc());
        c.setPosition(CpToPos(start));
        c.setPosition(CpToPos(end), QTextCursor::KeepAnchor);
        return c;
    }

    void Redraw() {
        QList<QTextEdit::ExtraSelection> extra;
        QPalette pal = view->palette();
        for (const Highlight& h : highlights) {
            QTextEdit::ExtraSelection s;
            s.cursor = Range(h.start, h.end);
            s.format.setBackground(pal.brush(QPalette::Active, QPalette::Highlight));
            s.format.setForeground(pal.brush(QPalette::Active, QPalette::HighlightedText));
            extra.append(s);
        }
        if (hovered >= 0) {
            QTextEdit::ExtraSelection s;
            s.cursor = Range(links[std::size_t(hovered)].start, links[std::size_t(hovered)].end);
            s.format.setForeground(ToQColor(rollover));
            extra.append(s);
        }
        view->setExtraSelections(extra);
    }

    void ResetState() {
        selStart = selEnd = 0;
        highlights.clear();
        links.clear();
        hovered = pressed = -1;
        linesRevision = -1;
        Redraw();
        view->verticalScrollBar()->setValue(0);
        view->horizontalScrollBar()->setValue(0);
    }

    void Load(const RtfDocument& d) {
        text = d.text;
        cpToPos.assign(text.size() + 1, 0);
        int pos = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            cpToPos[i] = pos;
            pos += text[i] > 0xFFFF ? 2 : 1;
        }
        cpToPos[text.size()] = pos;

        QTextDocument* doc = Doc();
        doc->clear();
        doc->setDefaultFont(view->font());
        QTextCursor c(doc);
        c.beginEditBlock();
        for (const RtfRun& run : d.runs) {
            QTextCharFormat f;
            if (!run.font.empty()) f.setFontFamilies({QString::fromStdString(run.font)});
            if (run.halfPoints > 0) f.setFontPointSize(run.halfPoints / 2.0);
            if (run.hasColour) f.setForeground(ToQColor(run.colour));
            f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run.italic);
            f.setFontUnderline(run.underline);
            std::size_t from = std::size_t(std::clamp<std::int32_t>(run.start, 0, Length()));
            std::size_t to = std::min(text.size(), from + std::size_t(std::max(0, run.length)));
            QString piece;
            for (std::size_t i = from; i < to; ++i) {
                char32_t ch = text[i];
                if (ch == U'\n') {
                    if (!piece.isEmpty()) c.insertText(piece, f);
                    piece.clear();
                    c.insertBlock(QTextBlockFormat(), f);
                    continue;
                }
                // Characters that QTextDocument would turn into frames or blocks: one unit each,
                // so positions still match.
                if (ch == 0xFDD0 || ch == 0xFDD1 || ch == U'\r' || ch == 0x2029 || ch == 0 ||
                    (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF)
                    ch = 0xFFFD;
                char32_t one[1] = {ch};
                piece += QString::fromUcs4(one, 1);
            }
            if (!piece.isEmpty()) c.insertText(piece, f);
        }
        c.endEditBlock();
        // The widget's own cursor sat at the insertion point and moved along to the end; shown
        // for the first time, the widget would scroll to it.
        view->setTextCursor(QTextCursor(doc));
        ResetState();
    }
};

}  // namespace orvane
