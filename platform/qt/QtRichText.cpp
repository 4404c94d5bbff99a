/*
 * Draws a read-only rich text in a Qt view and turns mouse input over its links into events for
 * the owner. The constructor joins the view's callbacks, an accessibility object and a query probe
 * to one Impl, which holds the text, its layout and the ranges laid over it. The public methods
 * mostly clamp their arguments, change that state and ask Impl to place or redraw the view.
 * Selection, highlights, hidden ranges and links share the same character indexes, with an
 * exclusive end. The hovered, pressed and keyboard links are kept as positions in the link list,
 * so whatever reorders that list must reset them.
 */
#include "QtRichText.h"

#include "QtRichTextImpl.h"
#include "controls/Highlights.h"

namespace orvane {

QtRichText::QtRichText(QtPlatform& platform, QWidget* parent, const std::string& name)
    : impl_(std::make_unique<Impl>(platform, name)) {
    auto* v = new RichTextView(parent);
    impl_->view = v;
    v->setObjectName(QString::fromStdString(name));
    v->setFrameShape(QFrame::NoFrame);
    // Tab reaches it (its sentences are then played from the keyboard); a click does not take
    // the keyboard from where it is.
    v->setFocusPolicy(Qt::TabFocus);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt sends move events only while a button is held, and hovering over a link
    // would go unnoticed.
    v->viewport()->setMouseTracking(true);
    // The pointer comes from the view (the platform's SetCursor on its window): no own cursor.
    v->viewport()->unsetCursor();
    v->unsetCursor();
    // An empty document is laid out at once, with the view's font, so the layout is set up before
    // the first text arrives.
    impl_->layout.SetText(RtfDocument{}, v->font());

    // The view may outlive the control by a moment (deleted later): every callback checks.
    Impl* d = impl_.get();
    // The lambdas hold a raw pointer to Impl, which is valid only while the watch is true. Test
    // alive before any use of d in a new callback as well.
    const LifeWatch alive = impl_->life.Watch();
    v->onResized = [d, alive] {
        if (!alive) return;
        d->UpdateScrollRange();
    };
    v->onPaint = [d, alive](QPainter& p, const QRect& area) {
        if (!alive) return;
        d->Paint(p, area);
    };
    v->onMove = [d, alive](QMouseEvent* e) {
        if (!alive) return;
        // The point becomes a character index, then a link position, negative when no link is
        // there; HoverTo gets that result.
        d->HoverTo(d->LinkAt(d->CharAt(e->position().toPoint())));
    };
    v->onKey = [d, alive](QKeyEvent* e) { return !!alive && d->Key(e); };
    v->onFocusChange = [d, alive] {
        if (!!alive) d->Redraw();
    };
    auto* access = new TextAccess(v);
    access->length = [d, alive] { return !alive ? 0 : int(d->Length()); };
    access->at = [d, alive](int i) -> char32_t {
        // An index outside the text answers with a line end instead of reading past the buffer.
        if (!alive || i < 0 || i >= d->Length()) return U'\n';
        return d->Text()[std::size_t(i)];
    };
    access->range = [d, alive](int from, int to) {
        std::u32string out;
        if (!alive) return out;
        const CodeText& text = d->Text();
        // Both ends are cut to the text: with 10 characters, a request for -2 to 15 gives 0 to 10,
        // and a reversed range gives an empty string.
        to = std::min(to, int(text.size()));
        for (int i = std::max(0, from); i < to; ++i) out.push_back(text[std::size_t(i)]);
        return out;
    };
    access->charRect = [d, alive](int cp) {
        // Passing false also gives a rectangle for characters out of sight. CharRect works in
        // viewport coordinates, so the viewport's offset is added here and taken off again in
        // charAt below.
        return !alive ? QRect() : d->CharRect(cp, false).translated(d->view->viewport()->pos());
    };
    access->charAt = [d, alive](QPoint p) {
        return !alive ? -1 : d->CharAt(p - d->view->viewport()->pos());
    };
    access->lineAt = [d, alive](int cp) -> std::pair<int, int> {
        if (!alive) return {cp, cp};
        const auto& lines = d->Lines();
        if (lines.empty()) return {0, 0};
        const LineInfo& l = lines[std::size_t(d->LineOfCp(cp))];
        return {l.start, l.end};
    };
    access->selections = [d, alive] {
        std::vector<std::pair<int, int>> out;
        if (!alive) return out;
        for (const Highlight& h : d->highlights) out.emplace_back(h.start, h.end);
        return out;
    };
    access->caret = [d, alive] {
        if (!alive) return 0;
        // The link chosen by keyboard comes first, then the start of the first highlight, then 0.
        // FindText's selection plays no part here.
        if (d->keyLink >= 0 && d->keyLink < int(d->links.size()))
            return int(d->links[std::size_t(d->keyLink)].start);
        return d->highlights.empty() ? 0 : int(d->highlights.front().start);
    };
    access->scrollTo = [d, alive](int cp) {
        if (!!alive) d->ShowChar(cp, cp + 1);
    };
    v->onLeave = [d, alive] {
        if (!alive || d->hovered < 0) return;
        // The link is copied and the hover cleared before the event is raised, because the handler
        // may change the link list. Nothing touches d after the call, so the handler may even
        // release the control.
        Link before = d->links[std::size_t(d->hovered)];
        d->hovered = -1;
        d->Redraw();
        if (d->events) d->events->LinkLeave(before.userId, before.type, before.start, before.end);
    };
    v->onPress = [d, alive](QMouseEvent* e) {
        if (!alive) return;
        d->pressed = d->LinkAt(d->CharAt(e->position().toPoint()));
        d->pressedButton = e->button();
    };
    v->onRelease = [d, alive](QMouseEvent* e) {
        if (!alive) return;
        int at = d->LinkAt(d->CharAt(e->position().toPoint()));
        int was = d->pressed;
        // Cleared before the checks, so one press gives at most one click, even when the release
        // falls elsewhere. RemoveLinks also sets it to -1, so a link removed between press and
        // release raises no click.
        d->pressed = -1;
        if (at < 0 || at != was || e->button() != d->pressedButton || !d->events) return;
        // Any button other than right or middle is reported as 1.
        std::int16_t button = e->button() == Qt::RightButton    ? 2
                              : e->button() == Qt::MiddleButton ? 4
                                                                : 1;
        // A copy, since the handler may remove links while the event runs.
        Link l = d->links[std::size_t(at)];
        d->events->LinkClick(l.userId, l.type, l.start, l.end, button);
    };

    auto* probe = new ControlProbe(v);
    // Answers queries by name; an unknown name, or a control that has ended, gives an invalid
    // QVariant.
    probe->onQuery = [d, alive](const QString& what) -> QVariant {
        if (!alive) return {};
        if (what == "text") return QString::fromStdU32String(d->Text().Wide());
        if (what == "highlights") {
            QVariantList ranges;
            for (const Highlight& h : d->highlights) ranges.push_back(QVariantList{h.start, h.end});
            return ranges;
        }
        if (what == "hidden") {
            QVariantList ranges;
            for (const auto& [start, end] : d->hidden.All())
                ranges.push_back(QVariantList{start, end});
            return ranges;
        }
        if (!what.startsWith("link:")) return {};
        bool ok = false;
        // For "link:7" this reads 7, and the loop returns the place of the first character of the
        // first non-empty link with that user id. If the number cannot be read, every link is
        // skipped and the rectangle is empty.
        const int id = what.section(':', 1).toInt(&ok);
        for (const Link& l : d->links) {
            if (!ok || l.userId != id || l.end <= l.start) continue;
            return d->CharRect(l.start);
        }
        return QRect();
    };

    WindowHandle parentHandle = parent ? platform.HandleOf(parent) : 0;
    impl_->handle = platform.RegisterWindow(v, "RichTextBox", name, parentHandle);
    impl_->Place();
}

QtRichText::~QtRichText() {
    // Must come first: the view lives on until Qt deletes it, and hiding it can itself send
    // events. From here on its callbacks return without touching Impl, which is about to be
    // destroyed.
    impl_->life.End();
    if (impl_->view) {
        impl_->platform.UnregisterWindow(impl_->view);
        // Later: the control may be released from inside one of the view's own events.
        impl_->view->hide();
        impl_->view->deleteLater();
    }
}

QRect QtRichText::CharRect(std::int32_t index, bool shownOnly) const {
    return impl_->CharRect(index, shownOnly);
}

std::u32string QtRichText::PlainText() const {
    return impl_->Text().Wide();
}

std::vector<std::pair<std::int32_t, std::int32_t>> QtRichText::DrawnHighlights() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const Highlight& h : impl_->highlights) out.emplace_back(h.start, h.end);
    return out;
}

QWidget* QtRichText::Widget() const {
    return impl_->view;
}
void QtRichText::SetEvents(Events* events) {
    impl_->events = events;
}

// The stored number is returned, not one worked out from the widget, so a value reads back just as
// it was written.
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
// This is the flag last set, not the widget's own visibility, which would also be false while a
// parent is hidden.
bool QtRichText::Visible() const {
    return impl_->visible;
}
void QtRichText::SetVisible(bool on) {
    impl_->visible = on;
    impl_->view->setVisible(on);
}

void QtRichText::SetRolloverColor(Colour c) {
    // Only the low 24 bits are kept: 0x02123456 becomes 0x123456. A redraw is needed only while a
    // link is hovered.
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
    // Qt fills the viewport's background itself only when there is no picture. A null picture
    // therefore brings the plain background back.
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
    // The null pointer tells Load that it may not take over the caller's string; the overload
    // below hands it over.
    impl_->Load(rtf, nullptr);
}

void QtRichText::SetRichText(std::string&& rtf) {
    impl_->Load(rtf, &rtf);
}

void QtRichText::ClearText() {
    impl_->Clear();
}

std::int32_t QtRichText::TextLength() const {
    return impl_->Length();
}

bool QtRichText::TextReady() const {
    const auto& pending = impl_->pending;
    // Waiting zero seconds only polls the background read, so this never blocks. With no read
    // under way the text counts as ready.
    return !pending.valid() ||
           pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The end is inclusive here, while the selection's end is exclusive. In "one two one", searching
// "two" from 0 to 6 finds it at 4, as its last character is at 6; the selection becomes 4 to 7 and
// 4 is returned. With end 5 the result is -1. A failed search leaves the old selection, and start
// is never written.
std::int32_t QtRichText::FindText(std::int32_t& start, std::int32_t end, std::int32_t,
                                  const std::string& text) {
    std::u32string& needle = impl_->needle;
    // Converted to code points, so that the match's length counts in the same units as the text's
    // indexes.
    Utf8ToU32(text, needle);
    std::int32_t len = impl_->Length();
    if (needle.empty() || len == 0) return -1;
    std::int32_t from = std::max<std::int32_t>(start, 0);
    std::int64_t last = std::min<std::int64_t>(end, len - 1);  // the match's last character
    if (from > last) return -1;
    std::size_t at = impl_->Text().find(needle, std::size_t(from));
    // Testing the first match is enough: any later one would end further on still.
    if (at == std::u32string::npos || std::int64_t(at + needle.size()) - 1 > last) return -1;
    impl_->selStart = std::int32_t(at);
    impl_->selEnd = std::int32_t(at + needle.size());
    return impl_->selStart;
}

std::int32_t QtRichText::SelectionStart() const {
    return impl_->selStart;
}
std::int32_t QtRichText::SelectionEnd() const {
    return impl_->selEnd;
}

void QtRichText::SetCaretPosition(std::int32_t index) {
    // The length itself is allowed, so the caret can stand after the last character.
    index = std::clamp<std::int32_t>(index, 0, impl_->Length());
    impl_->selStart = impl_->selEnd = index;
}

std::int32_t QtRichText::CaretLine() const {
    // After FindText this is the position just past the match, not its first character.
    return impl_->LineOfCp(impl_->selEnd);
}

std::int32_t QtRichText::FirstVisibleLine() const {
    return impl_->FirstVisible();
}
std::int32_t QtRichText::LastVisibleLine() const {
    return impl_->LastVisible();
}

std::int32_t QtRichText::LineCount() const {
    return std::int32_t(impl_->Lines().size());
}

void QtRichText::LineScroll(std::int16_t count) {
    Impl& d = *impl_;
    const auto& lines = d.Lines();
    const int first = d.FirstVisible();
    const int target = std::clamp(first + int(count), 0, int(lines.size()) - 1);
    QScrollBar* bar = d.view->verticalScrollBar();
    const int value = int(std::lround(lines[std::size_t(target)].top));
    // The line's top is rounded to a whole scroll value and then held in the bar's range. If the
    // top is at 950 and the maximum is 700, the bar stops at 700 and the line stays below the top.
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void QtRichText::Hilight(std::int32_t start, std::int32_t end) {
    // Clamped before the list is changed, so stored ranges stay inside the present text.
    // HighlightsChanged must follow every change to the list.
    ClampRange(start, end, impl_->Length());
    AddHighlight(impl_->highlights, start, end);
    impl_->HighlightsChanged();
}

void QtRichText::Unhilight(std::int32_t start, std::int32_t end, std::int32_t) {
    ClampRange(start, end, impl_->Length());
    RemoveHighlight(impl_->highlights, start, end);
    impl_->HighlightsChanged();
}

void QtRichText::ClearHilights() {
    impl_->highlights.clear();
    impl_->HighlightsChanged();
}

void QtRichText::HideText(std::int32_t start, std::int32_t end) {
    impl_->hidden.Add(std::max(start, 0), std::min(end, impl_->Length()));
    impl_->Redraw();
}

void QtRichText::ShowText(std::int32_t start, std::int32_t end) {
    impl_->hidden.Remove(std::max(start, 0), std::min(end, impl_->Length()));
    impl_->Redraw();
}

bool QtRichText::TextHidden(std::int32_t index) const {
    // The index is not clamped, unlike the ranges in HideText and ShowText.
    return impl_->hidden.Contains(index);
}

void QtRichText::AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                         std::int32_t userId) {
    start = std::clamp<std::int32_t>(start, 0, impl_->Length());
    // The end is clamped against the already clamped start. In a text of 100 characters, 90 to 120
    // becomes 90 to 100, and 50 to 40 becomes the empty link 50 to 50.
    end = std::clamp<std::int32_t>(end, start, impl_->Length());
    // Appending leaves the positions of earlier links unchanged, so hovered, pressed and keyLink
    // stay valid.
    impl_->links.push_back({start, end, linkType, userId});
}

void QtRichText::RemoveLinks(std::int16_t linkType, std::int32_t userId) {
    auto& ls = impl_->links;
    std::vector<Link> kept;
    for (const Link& l : ls) {
        // A userId of -1 matches every link of the type. The others are kept in their order, which
        // decides which of two overlapping links wins.
        if (l.type == linkType && (userId == -1 || l.userId == userId)) continue;
        kept.push_back(l);
    }
    ls = std::move(kept);
    // Removal shifts positions: without link 0, link 2 becomes link 1, and an old index would name
    // the wrong link or run past the end. All three are dropped, even when nothing matched.
    impl_->hovered = impl_->pressed = impl_->keyLink = -1;
    impl_->Redraw();
}

}  // namespace orvane
