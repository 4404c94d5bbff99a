// The rich-text control's inner parts: the view widget, which draws the text from the
// control's own layout tables, and the control's state (selection, highlights, links).
// Included only by QtRichText.cpp.
#pragma once

#include "QtRichText.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <semaphore>
#include <vector>
#include "QtAccessible.h"
#include "QtAlive.h"
#include "QtPlatform.h"
#include "QtProbe.h"
#include "QtTextLayout.h"
#include "richtext/RtfReader.h"

namespace orvane {

namespace rt_detail {

inline QColor ToColour(Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Space around the text, as a text document keeps it.
constexpr int kMargin = 4;

class RichTextView : public QAbstractScrollArea {
  public:
    explicit RichTextView(QWidget* parent) : QAbstractScrollArea(parent) {
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
    }

    std::function<void(QMouseEvent*)> onMove, onPress, onRelease;
    std::function<void()> onLeave, onResized, onFocusChange;
    std::function<bool(QKeyEvent*)> onKey;  // true: the key was taken
    std::function<void(QPainter&, const QRect&)> onPaint;
    QImage background;
    double backgroundScale = 1.0;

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
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override {
        if (onKey && onKey(e)) return;
        QAbstractScrollArea::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusInEvent(e);
        const Qt::FocusReason r = e->reason();
        keyboardFocus = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                        r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
        if (onFocusChange) onFocusChange();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusOutEvent(e);
        keyboardFocus = false;
        if (onFocusChange) onFocusChange();
    }

  public:
    // The keyboard brought the focus here (Tab, a shortcut, a program): its mark is drawn. A
    // window that becomes active gives its focus back without one.
    bool keyboardFocus = false;

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::Leave && onLeave) onLeave();
        return QAbstractScrollArea::viewportEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        if (onResized) onResized();
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        if (!background.isNull()) {
            // The piece of wallpaper under the control is the layout's: at the view's scale.
            if (backgroundScale != 1.0) {
                p.save();
                p.scale(backgroundScale, backgroundScale);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QPoint(0, 0), background);
                p.restore();
            } else {
                p.drawImage(QPoint(0, 0), background);
            }
        }
        if (onPaint) onPaint(p, e->rect());
    }
    // Everything is drawn from the scroll value: no blit (the background does not scroll).
    void scrollContentsBy(int, int) override { viewport()->update(); }
};

struct Link {
    std::int32_t start, end;
    std::int16_t type;
    std::int32_t userId;
};

}  // namespace rt_detail

using namespace rt_detail;  // this header belongs to QtRichText.cpp alone

struct QtRichText::Impl {
    QtPlatform& platform;
    std::string name;
    QPointer<RichTextView> view;
    WindowHandle handle = 0;
    Events* events = nullptr;
    // Ended when the control goes: event handlers that re-enter the view may destroy it.
    LifeFlag life;

    float top = 0, left = 0, width = 0, height = 0;
    bool visible = true;
    Colour rollover = 0xFF;
    std::int32_t propA = 0, propB = 0, propC = 0;
    bool scrollBarOn = false;

    TextLayout layout;
    // A long text is read and laid out on a thread of its own, so that the three texts of a
    // lesson load side by side; the first question about it waits for it.
    std::future<TextLayout> pending;
    std::int32_t selStart = 0, selEnd = 0;
    std::u32string needle;  // FindText's, kept: a search runs once a sentence in a load
    std::vector<Highlight> highlights;
    RangeSet hidden;
    std::vector<Link> links;
    int hovered = -1;  // index into links
    int keyLink = -1;  // the link the keyboard is on (index into links), -1 none
    // The highlights a reader was last told of; a change is told once the event loop is back.
    std::vector<Highlight> told;
    bool tellPosted = false;
    int pressed = -1;
    Qt::MouseButton pressedButton = Qt::NoButton;

    Impl(QtPlatform& p, const std::string& n) : platform(p), name(n) {}

    const CodeText& Text() {
        Ready();
        return layout.Text();
    }
    std::int32_t Length() {
        Ready();
        return layout.Length();
    }

    void Place() {
        if (!view) return;
        view->setGeometry(platform.PlaceInBar(left, top, width, height));
        view->backgroundScale = platform.ViewScale();
        // The fonts follow the view's scale; the lines are broken again at the next question.
        Ready();
        layout.SetScale(platform.ViewScale());
        UpdateScrollRange();
        Redraw();
    }

    // The text wraps as if the vertical scroll bar were shown, whether it is or not, so that
    // showing it never renumbers the lines.
    double WrapWidth() const {
        const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int w = view->width() - 2 * view->frameWidth() - extent;
        return std::max(1, w) - 2.0 * kMargin;
    }

    // A hidden widget gets its resize event only when shown; the viewport's size is needed now.
    void SyncGeometry() const {
        if (view->testAttribute(Qt::WA_PendingResizeEvent)) {
            view->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent e(view->size(), QSize());
            QApplication::sendEvent(view.data(), &e);
        }
    }

    const std::vector<LineInfo>& Lines() {
        Ready();
        SyncGeometry();
        layout.Layout(WrapWidth());
        return layout.Lines();
    }

    void UpdateScrollRange() {
        if (!view) return;
        const auto& lines = Lines();
        (void)lines;
        QScrollBar* bar = view->verticalScrollBar();
        const int page = view->viewport()->height();
        const int content = int(std::ceil(layout.Height())) + 2 * kMargin;
        bar->setRange(0, std::max(0, content - page));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(
            std::max(1, int(layout.Lines().empty() ? 16 : layout.Lines()[0].height)));
    }

    double ScrollY() const { return view->verticalScrollBar()->value(); }

    int LineOfCp(std::int32_t cp) {
        Lines();
        return layout.LineOf(std::clamp<std::int32_t>(cp, 0, Length()));
    }

    // The first line shown in full, and the last (never less than the first).
    int FirstVisible() {
        const auto& lines = Lines();
        const int first = layout.FirstLineFrom(ScrollY() - 0.5);
        return std::min(first, int(lines.size()) - 1);
    }
    int LastVisible() {
        const int first = FirstVisible();
        const double bottom = ScrollY() + view->viewport()->height() - kMargin;
        return std::max(first, layout.LastLineTo(bottom + 0.5));
    }

    // The viewport point of a line's top-left corner.
    QPointF LineOrigin(int line) const {
        return QPointF(kMargin, kMargin + layout.Lines()[std::size_t(line)].top - ScrollY());
    }

    // The code point under a viewport point, or -1 when the point is not over a character.
    std::int32_t CharAt(QPoint p) {
        const auto& lines = Lines();
        const double y = p.y() + ScrollY() - kMargin;
        auto it = std::upper_bound(lines.begin(), lines.end(), y,
                                   [](double v, const LineInfo& l) { return v < l.top; });
        if (it == lines.begin()) return -1;
        --it;
        if (y >= it->top + it->height) return -1;
        return layout.CharAt(int(it - lines.begin()), p.x() - kMargin);
    }

    QRect CharRect(std::int32_t cp, bool shownOnly = true) {
        if (cp < 0 || cp >= Length()) return {};
        const int line = LineOfCp(cp);
        const auto [x, w] = layout.CharX(line, cp);
        const QPointF o = LineOrigin(line);
        const QRect r(int(std::floor(o.x() + x)), int(std::floor(o.y())),
                      std::max(1, int(std::lround(w))),
                      int(layout.Lines()[std::size_t(line)].height));
        return !shownOnly || view->viewport()->rect().contains(r.center()) ? r : QRect();
    }

    int LinkAt(std::int32_t cp) const {
        if (cp < 0) return -1;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].start <= cp && cp < links[i].end) return int(i);
        }
        return -1;
    }

    void Paint(QPainter& p, const QRect& area) {
        const auto& lines = Lines();
        if (lines.empty()) return;
        const QPalette& pal = view->palette();
        Decorations d;
        d.highlights = &highlights;
        if (!hidden.Empty()) {
            d.hidden = &hidden;
            // Between the text and its background: plainly no text, plainly where text is.
            const QColor base = pal.color(QPalette::Active, QPalette::Base);
            const QColor ink = pal.color(QPalette::Active, QPalette::Text);
            d.hiddenBar =
                QColor((base.red() * 3 + ink.red()) / 4, (base.green() * 3 + ink.green()) / 4,
                       (base.blue() * 3 + ink.blue()) / 4);
        }
        if (hovered >= 0) {
            d.hoverStart = links[std::size_t(hovered)].start;
            d.hoverEnd = links[std::size_t(hovered)].end;
        }
        d.hoverColour = ToColour(rollover);
        d.highlightBack = pal.brush(QPalette::Active, QPalette::Highlight);
        d.highlightText = pal.brush(QPalette::Active, QPalette::HighlightedText);
        d.text = pal.color(QPalette::Active, QPalette::Text);
        const double from = area.top() + ScrollY() - kMargin;
        const double to = area.bottom() + 1 + ScrollY() - kMargin;
        auto it =
            std::upper_bound(lines.begin(), lines.end(), from,
                             [](double v, const LineInfo& l) { return v < l.top + l.height; });
        // The top margin stays paper: a line scrolled to the top has the one above it just
        // out of sight, not its last pixels showing in the margin.
        p.save();
        if (ScrollY() > 0)
            p.setClipRect(QRect(0, kMargin, view->viewport()->width(), view->viewport()->height()),
                          Qt::IntersectClip);
        for (; it != lines.end() && it->top < to; ++it) {
            const int line = int(it - lines.begin());
            layout.DrawLine(p, line, LineOrigin(line), d);
        }
        PaintHighlightBars(p);
        p.restore();
        PaintKeyboardFrame(p);
    }

    // The lines a range of characters lies on, first and last.
    std::pair<int, int> LinesOf(std::int32_t start, std::int32_t end) {
        return {LineOfCp(start), LineOfCp(std::max(start, end - 1))};
    }

    // Marks that are not colours alone, drawn in the margin and around the text: a bar beside
    // every highlighted range (the current turn, the sentence played), and while the control
    // has the keyboard a dotted frame around the sentence it is on (around the whole text when
    // on none). None of them moves a line.
    void PaintHighlightBars(QPainter& p) {
        const auto& lines = layout.Lines();
        const QColor ink = view->palette().color(QPalette::Active, QPalette::Text);
        for (const Highlight& h : highlights) {
            if (h.end <= h.start) continue;
            const auto [first, last] = LinesOf(h.start, h.end);
            const double y0 = LineOrigin(first).y();
            const double y1 = LineOrigin(last).y() + lines[std::size_t(last)].height;
            p.fillRect(QRectF(0, y0, kMargin - 1, y1 - y0), ink);
        }
    }
    void PaintKeyboardFrame(QPainter& p) {
        const auto& lines = layout.Lines();
        const QColor ink = view->palette().color(QPalette::Active, QPalette::Text);
        if (!view->hasFocus() || (!view->keyboardFocus && keyLink < 0)) return;
        QPen pen(ink, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (keyLink < 0 || keyLink >= int(links.size())) {
            p.drawRect(view->viewport()->rect().adjusted(0, 0, -1, -1));
            return;
        }
        const Link& l = links[std::size_t(keyLink)];
        if (l.end <= l.start) return;
        const auto [first, last] = LinesOf(l.start, l.end);
        for (int line = first; line <= last; ++line) {
            const LineInfo& info = lines[std::size_t(line)];
            const std::int32_t from = std::max(l.start, info.start);
            const std::int32_t to = std::min(l.end, info.end) - 1;
            if (to < from) continue;
            const double x0 = layout.CharX(line, from).first;
            const auto [x1, w1] = layout.CharX(line, to);
            const QPointF o = LineOrigin(line);
            p.drawRect(QRectF(o.x() + x0 - 1, o.y(), x1 + w1 - x0 + 1, info.height - 1));
        }
    }

    // The pointer's link moves to `now` (-1: none), with the events a pointer raises.
    void HoverTo(int now) {
        if (now == hovered) return;
        const LifeWatch alive = life.Watch();
        const int old = hovered;
        const Link before = old >= 0 ? links[std::size_t(old)] : Link{};
        const Link after = now >= 0 ? links[std::size_t(now)] : Link{};
        hovered = now;
        Redraw();
        if (old >= 0 && events)
            events->LinkLeave(before.userId, before.type, before.start, before.end);
        if (!alive) return;
        if (now >= 0 && events) events->LinkEnter(after.userId, after.type, after.start, after.end);
    }

    // Up and Down step through the links in reading order, Enter (or Return) clicks the one the
    // keyboard is on, as the pointer would; Home and End go to the first and the last.
    bool Key(QKeyEvent* e) {
        const int k = e->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (keyLink < 0 || keyLink >= int(links.size()) || !events) return true;
            const Link l = links[std::size_t(keyLink)];
            events->LinkClick(l.userId, l.type, l.start, l.end, 1);
            return true;
        }
        if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Home && k != Qt::Key_End)
            return false;
        std::vector<int> order;
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i].end > links[i].start) order.push_back(int(i));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return links[std::size_t(a)].start < links[std::size_t(b)].start;
        });
        if (order.empty()) return true;
        auto at = std::find(order.begin(), order.end(), keyLink);
        int next = order.front();
        if (k == Qt::Key_End) {
            next = order.back();
        } else if (k == Qt::Key_Down && at != order.end()) {
            next = at + 1 != order.end() ? *(at + 1) : *at;
        } else if (k == Qt::Key_Up && at != order.end()) {
            next = at != order.begin() ? *(at - 1) : *at;
        }
        keyLink = next;
        ShowChar(links[std::size_t(next)].start, links[std::size_t(next)].end);
        const LifeWatch alive = life.Watch();
        if (TextAccess* access = TextAccess::Of(view))
            access->CaretMoved(links[std::size_t(next)].start);
        if (!alive) return true;
        HoverTo(next);
        return true;
    }

    // Scrolls the fewest lines that bring a range into sight.
    void ShowChar(std::int32_t start, std::int32_t end) {
        const auto [first, last] = LinesOf(start, end);
        const int shownFirst = FirstVisible(), shownLast = LastVisible();
        int target = shownFirst;
        if (first < shownFirst) {
            target = first;
        } else if (last > shownLast) {
            target = std::min(first, shownFirst + (last - shownLast));
        }
        if (target == shownFirst) return;
        QScrollBar* bar = view->verticalScrollBar();
        const int value = int(std::lround(layout.Lines()[std::size_t(target)].top));
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    }

    // The highlights changed: a reader is told once the event loop is back, when they differ
    // from what it was told last and there are any.
    void HighlightsChanged() {
        Redraw();
        if (tellPosted || !view) return;
        tellPosted = true;
        const LifeWatch alive = life.Watch();
        QTimer::singleShot(0, view, [this, alive] {
            if (!alive) return;
            tellPosted = false;
            const bool same = told.size() == highlights.size() &&
                              std::equal(told.begin(), told.end(), highlights.begin(),
                                         [](const Highlight& a, const Highlight& b) {
                                             return a.start == b.start && a.end == b.end;
                                         });
            if (same) return;
            told = highlights;
            // Highlights cleared on the way to the next ones (a step clears, then highlights)
            // are not worth a word.
            if (highlights.empty()) return;
            if (TextAccess* access = TextAccess::Of(view)) access->SelectionChanged();
        });
    }

    void Redraw() {
        if (view) view->viewport()->update();
    }

    // Texts up to this size are read at once: a thread costs more than they do.
    static constexpr std::size_t kReadAtOnce = 16 * 1024;
    // At most two long texts are read at a time: each needs several times its final size
    // while it is read, and a third reader adds more to the peak than it saves in time.
    static std::counting_semaphore<2>& Readers() {
        static std::counting_semaphore<2> readers(2);
        return readers;
    }

    // owned: the same text as a string the control may take (the caller no longer needs it),
    // or null: a long text is then copied for its reader.
    void Load(const std::string& rtf, std::string* owned) {
        Ready();
        SyncGeometry();
        const double wrap = WrapWidth();
        QFont font = view->font();
        const double scale = platform.ViewScale();
        layout.SetScale(scale);
        if (rtf.size() <= kReadAtOnce) {
            layout.SetText(ReadRtf(rtf), font);
        } else {
            pending = std::async(
                std::launch::async,
                [rtf = owned ? std::move(*owned) : std::string(rtf), wrap, font, scale]() mutable {
                    RtfDocument doc = ReadRtf(rtf);
                    std::string().swap(rtf);  // the text's room back before the tables are made
                    TextLayout made;
                    made.SetScale(scale);
                    made.SetText(std::move(doc), font);
                    made.Layout(wrap);
                    made.ForgetShaped();
                    return made;
                });
        }
        selStart = selEnd = 0;
        highlights.clear();
        hidden.Clear();
        links.clear();
        hovered = pressed = keyLink = -1;
        if (!pending.valid()) Loaded();
    }

    void Clear() {
        Ready();
        layout.SetText(RtfDocument{}, view->font());
        selStart = selEnd = 0;
        highlights.clear();
        hidden.Clear();
        links.clear();
        hovered = pressed = keyLink = -1;
        Loaded();
    }

    // Takes the text a thread made, if one is being made.
    void Ready() {
        if (!pending.valid()) return;
        layout = pending.get();
        Loaded();
    }

    void Loaded() {
        UpdateScrollRange();
        view->verticalScrollBar()->setValue(0);
        Redraw();
    }
};

}  // namespace orvane
