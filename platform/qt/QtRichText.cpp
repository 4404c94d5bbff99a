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

namespace {

QColor ToQColor(Colour c) {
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

}  // namespace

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

    int FirstVisible() {
        EnsureLines();
        double y = view->verticalScrollBar()->value() + Doc()->documentMargin();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].top >= y - 0.5) return int(i);
        }
        return int(lines.size()) - 1;
    }

    int LastVisible() {
        int first = FirstVisible();
        double bottom = view->verticalScrollBar()->value() + view->viewport()->height();
        int last = first;
        for (std::size_t i = std::size_t(first); i < lines.size(); ++i) {
            if (lines[i].bottom <= bottom + 0.5)
                last = int(i);
            else
                break;
        }
        return last;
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

    // Shows the selection in the widget without the scroll that setTextCursor makes.
    void ShowSelection() {
        QScrollBar* v = view->verticalScrollBar();
        QScrollBar* h = view->horizontalScrollBar();
        int vv = v->value(), hv = h->value();
        QTextCursor c(Doc());
        c.setPosition(CpToPos(selStart));
        c.setPosition(CpToPos(selEnd), QTextCursor::KeepAnchor);
        view->setTextCursor(c);
        v->setValue(vv);
        h->setValue(hv);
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
        ResetState();
    }
};

QtRichText::QtRichText(QtPlatform& platform, QWidget* parent, const std::string& name)
    : impl_(std::make_unique<Impl>(platform, name)) {
    auto* v = new RichTextView(parent);
    impl_->view = v;
    v->setObjectName(QString::fromStdString(name));
    v->setFrameShape(QFrame::NoFrame);
    v->setReadOnly(true);
    v->setOpenLinks(false);
    v->setOpenExternalLinks(false);
    v->setUndoRedoEnabled(false);
    v->setTextInteractionFlags(Qt::NoTextInteraction);
    v->setLineWrapMode(QTextEdit::FixedPixelWidth);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->viewport()->setMouseTracking(true);
    // The pointer comes from the view (the platform's SetCursor on its window): no own cursor.
    v->viewport()->unsetCursor();
    v->unsetCursor();
    impl_->cpToPos.assign(1, 0);

    // The view may outlive the control by a moment (deleted later): every callback checks.
    Impl* d = impl_.get();
    std::weak_ptr<bool> alive = impl_->alive;
    v->onResized = [d, alive] {
        if (alive.expired()) return;
        d->UpdateWrapWidth();
        d->linesRevision = -1;
    };
    v->onMove = [d, alive](QMouseEvent* e) {
        if (alive.expired()) return;
        int now = d->LinkAt(d->CharAt(e->position().toPoint()));
        if (now == d->hovered) return;
        std::weak_ptr<bool> guard = alive;
        int old = d->hovered;
        Link before = old >= 0 ? d->links[std::size_t(old)] : Link{};
        Link after = now >= 0 ? d->links[std::size_t(now)] : Link{};
        d->hovered = now;
        d->Redraw();
        if (old >= 0 && d->events) {
            d->events->LinkLeave(before.userId, before.type, before.start, before.end);
        }
        if (guard.expired()) return;
        if (now >= 0 && d->events) {
            d->events->LinkEnter(after.userId, after.type, after.start, after.end);
        }
    };
    v->onLeave = [d, alive] {
        if (alive.expired() || d->hovered < 0) return;
        Link before = d->links[std::size_t(d->hovered)];
        d->hovered = -1;
        d->Redraw();
        if (d->events) d->events->LinkLeave(before.userId, before.type, before.start, before.end);
    };
    v->onPress = [d, alive](QMouseEvent* e) {
        if (alive.expired()) return;
        d->pressed = d->LinkAt(d->CharAt(e->position().toPoint()));
        d->pressedButton = e->button();
    };
    v->onRelease = [d, alive](QMouseEvent* e) {
        if (alive.expired()) return;
        int at = d->LinkAt(d->CharAt(e->position().toPoint()));
        int was = d->pressed;
        d->pressed = -1;
        if (at < 0 || at != was || e->button() != d->pressedButton || !d->events) return;
        std::int16_t button = e->button() == Qt::RightButton    ? 2
                              : e->button() == Qt::MiddleButton ? 4
                                                                : 1;
        Link l = d->links[std::size_t(at)];
        d->events->LinkClick(l.userId, l.type, l.start, l.end, button);
    };

    auto* probe = new ControlProbe(v);
    probe->onQuery = [d, alive](const QString& what) -> QVariant {
        if (alive.expired()) return {};
        if (what == "text") return QString::fromStdU32String(d->text);
        if (what == "highlights") {
            QVariantList ranges;
            for (const Highlight& h : d->highlights) ranges.push_back(QVariantList{h.start, h.end});
            return ranges;
        }
        if (!what.startsWith("link:")) return {};
        bool ok = false;
        const int id = what.section(':', 1).toInt(&ok);
        for (const Link& l : d->links) {
            if (!ok || l.userId != id || l.end <= l.start) continue;
            QTextCursor c(d->Doc());
            c.setPosition(d->CpToPos(l.start));
            const QRect at = d->view->cursorRect(c);
            c.setPosition(d->CpToPos(l.start + 1));
            const QRect next = d->view->cursorRect(c);
            const int width = next.top() == at.top() ? std::max(1, next.x() - at.x()) : 4;
            const QRect r(at.x(), at.y(), width, at.height());
            return d->view->viewport()->rect().contains(r.center()) ? r : QRect();
        }
        return QRect();
    };

    WindowHandle parentHandle = parent ? platform.HandleOf(parent) : 0;
    impl_->handle = platform.RegisterWindow(v, "RichTextBox", name, parentHandle);
    impl_->Place();
}

QtRichText::~QtRichText() {
    *impl_->alive = false;
    impl_->alive.reset();
    if (impl_->view) {
        impl_->platform.UnregisterWindow(impl_->view);
        // Later: the control may be released from inside one of the view's own events.
        impl_->view->hide();
        impl_->view->deleteLater();
    }
}

QWidget* QtRichText::Widget() const {
    return impl_->view;
}
void QtRichText::SetEvents(Events* events) {
    impl_->events = events;
}

float QtRichText::Top() const {
    return impl_->top;
}
float QtRichText::Left() const {
    return impl_->left;
}
float QtRichText::Width() const {
    return impl_->width;
}
float QtRichText::Height() const {
    return impl_->height;
}
void QtRichText::SetTop(float v) {
    impl_->top = v;
    impl_->Place();
}
void QtRichText::SetLeft(float v) {
    impl_->left = v;
    impl_->Place();
}
void QtRichText::SetWidth(float v) {
    impl_->width = v;
    impl_->Place();
}
void QtRichText::SetHeight(float v) {
    impl_->height = v;
    impl_->Place();
}
bool QtRichText::Visible() const {
    return impl_->visible;
}
void QtRichText::SetVisible(bool on) {
    impl_->visible = on;
    impl_->view->setVisible(on);
}

void QtRichText::SetRolloverColor(Colour c) {
    impl_->rollover = c & 0xFFFFFF;
    if (impl_->hovered >= 0) impl_->Redraw();
}
void QtRichText::SetTextPropertyA(std::int32_t v) {
    impl_->propA = v;
}
void QtRichText::SetTextPropertyB(std::int32_t v) {
    impl_->propB = v;
}
void QtRichText::SetTextPropertyC(std::int32_t v) {
    impl_->propC = v;
}
std::int32_t QtRichText::TextPropertyA() const {
    return impl_->propA;
}
std::int32_t QtRichText::TextPropertyB() const {
    return impl_->propB;
}
std::int32_t QtRichText::TextPropertyC() const {
    return impl_->propC;
}

void QtRichText::SetBackgroundPicture(PicturePtr picture) {
    RichTextView* v = impl_->view;
    v->background = picture ? ImageFromPicture(*picture) : QImage();
    v->viewport()->setAutoFillBackground(v->background.isNull());
    v->viewport()->update();
}

void QtRichText::SetScrollBarOn(bool on) {
    impl_->scrollBarOn = on;
    impl_->view->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

WindowHandle QtRichText::hWnd() const {
    return impl_->handle;
}
std::int16_t QtRichText::BuilderHint1() const {
    return 0;
}
std::int16_t QtRichText::BuilderHint2() const {
    return 0;
}

void QtRichText::SetRichText(const std::string& rtf) {
    impl_->Load(ReadRtf(rtf));
}

void QtRichText::ClearText() {
    impl_->Load(RtfDocument{});
}

std::int32_t QtRichText::TextLength() const {
    return impl_->Length();
}

std::int32_t QtRichText::FindText(std::int32_t& start, std::int32_t end, std::int32_t,
                                  const std::string& text) {
    std::u32string needle = Utf8ToU32(text);
    std::int32_t len = impl_->Length();
    if (needle.empty() || len == 0) return -1;
    std::int32_t from = std::max<std::int32_t>(start, 0);
    std::int64_t last = std::min<std::int64_t>(end, len - 1);  // the match's last character
    if (from > last) return -1;
    std::size_t at = impl_->text.find(needle, std::size_t(from));
    if (at == std::u32string::npos || std::int64_t(at + needle.size()) - 1 > last) return -1;
    impl_->selStart = std::int32_t(at);
    impl_->selEnd = std::int32_t(at + needle.size());
    impl_->ShowSelection();
    return impl_->selStart;
}

std::int32_t QtRichText::SelectionStart() const {
    return impl_->selStart;
}
std::int32_t QtRichText::SelectionEnd() const {
    return impl_->selEnd;
}

void QtRichText::SetCaretPosition(std::int32_t index) {
    index = std::clamp<std::int32_t>(index, 0, impl_->Length());
    impl_->selStart = impl_->selEnd = index;
    impl_->ShowSelection();
}

std::int32_t QtRichText::CaretLine() const {
    return impl_->LineOfPos(impl_->CpToPos(impl_->selEnd));
}

std::int32_t QtRichText::FirstVisibleLine() const {
    return impl_->FirstVisible();
}
std::int32_t QtRichText::LastVisibleLine() const {
    return impl_->LastVisible();
}

std::int32_t QtRichText::LineCount() const {
    impl_->EnsureLines();
    return std::int32_t(impl_->lines.size());
}

void QtRichText::LineScroll(std::int16_t count) {
    Impl& d = *impl_;
    int first = d.FirstVisible();
    int target = std::clamp(first + int(count), 0, int(d.lines.size()) - 1);
    QScrollBar* bar = d.view->verticalScrollBar();
    int value = int(std::lround(d.lines[std::size_t(target)].top - d.Doc()->documentMargin()));
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void QtRichText::Hilight(std::int32_t start, std::int32_t end) {
    start = std::clamp<std::int32_t>(start, 0, impl_->Length());
    end = std::clamp<std::int32_t>(end, start, impl_->Length());
    impl_->highlights.push_back({start, end});
    impl_->Redraw();
}

void QtRichText::Unhilight(std::int32_t start, std::int32_t end, std::int32_t) {
    start = std::clamp<std::int32_t>(start, 0, impl_->Length());
    end = std::clamp<std::int32_t>(end, start, impl_->Length());
    auto& hs = impl_->highlights;
    auto same = [&](const Highlight& h) { return h.start == start && h.end == end; };
    if (std::any_of(hs.begin(), hs.end(), same)) {
        hs.erase(std::remove_if(hs.begin(), hs.end(), same), hs.end());
    } else {
        std::vector<Highlight> rest;
        for (const Highlight& h : hs) {
            if (h.end <= start || h.start >= end) {
                rest.push_back(h);
                continue;
            }
            if (h.start < start) rest.push_back({h.start, start});
            if (h.end > end) rest.push_back({end, h.end});
        }
        hs = std::move(rest);
    }
    impl_->Redraw();
}

void QtRichText::ClearHilights() {
    impl_->highlights.clear();
    impl_->Redraw();
}

void QtRichText::AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                         std::int32_t userId) {
    start = std::clamp<std::int32_t>(start, 0, impl_->Length());
    end = std::clamp<std::int32_t>(end, start, impl_->Length());
    impl_->links.push_back({start, end, linkType, userId});
}

void QtRichText::RemoveLinks(std::int16_t linkType, std::int32_t userId) {
    auto& ls = impl_->links;
    std::vector<Link> kept;
    for (const Link& l : ls) {
        if (l.type == linkType && (userId == -1 || l.userId == userId)) continue;
        kept.push_back(l);
    }
    ls = std::move(kept);
    impl_->hovered = impl_->pressed = -1;
    impl_->Redraw();
}

}  // namespace orvane
