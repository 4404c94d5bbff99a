/*
 * Describes the bars and rich texts to screen readers through Qt's accessibility interfaces. A
 * BarAccess or TextAccess object, made as a child of a widget, marks it and carries the callbacks
 * that tell its contents; Factory looks for that child and builds the matching interface. The
 * interfaces ask the callbacks afresh at each query, and a callback that is not set counts as no
 * buttons, no text or no focus. In the other direction the widgets report changes through
 * FocusMoved, ButtonChanged, SelectionChanged and CaretMoved, which raise Qt events. The words
 * spoken come from two tables, or are made from the control's name when it is in neither.
 */
#include "QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

namespace orvane {
namespace {

// The roles of the buttons and controls a course lays out, in the learner's words.
struct RoleWords {
    // The key is compared whole and with case. In kButtons it is the part of a name after its last
    // dot, in kControls the full name.
    const char* key;
    const char* name;
    const char* description;
};

// Read through ButtonWords, where a button's own label or tooltip takes precedence over the words
// here.
constexpr RoleWords kButtons[] = {
    {"btnVideoPlay", "Play", "Plays the lesson's clip from the current turn"},
    {"btnVideoStop", "Stop", "Stops the clip"},
    {"btnVideoRew", "Back", "Goes back one turn"},
    {"btnVideoFwd", "Forward", "Goes forward one turn"},
    {"btnSeeAll", "See all", "Shows the whole transcript in pages"},
    {"btnTextOn", "Text on", "Shows the transcript"},
    {"btnTextOff", "Text off", "Hides the transcript"},
    {"btnSlowAudio", "Slow", "Sentences are heard slowly"},
    {"btnNormAudio", "Normal", "Sentences are heard at normal speed"},
    {"btnReplay", "Replay", "Hears the current turn again"},
    {"btnLoop", "Loop", "Hears the current turn again and again"},
    {"btnShadow", "Shadow", "Turn after turn, with a pause to repeat each"},
    {"btnSlower", "Slower", "Plays the clip slower"},
    {"btnFaster", "Faster", "Plays the clip faster"},
    {"btnCompare", "Compare", "The turn, then your recording of it, then the turn again"},
    {"btnPagePrev", "Previous page", "Shows the previous page of the transcript"},
    {"btnPageNext", "Next page", "Shows the next page of the transcript"},
    {"btnPrint", "Print", "Prints the transcript"},
    {"btnBack", "Back to the lesson", "Leaves the pages for the lesson"},
    {"btnExit", "Exit", "Leaves the lesson"},
    {"btnNextLesson", "Next lesson", "Goes to the next lesson"},
    {"btnPrevLesson", "Previous lesson", "Goes to the previous lesson"},
    {"btnLessonList", "Lessons", "Goes to the list of lessons"},
};

// Read through ControlWords, which strips nothing from the name: "rtfTextBox(0)" matches only with
// its index.
constexpr RoleWords kControls[] = {
    {"rtfText", "Transcript",
     "The lesson's sentences. Up and Down move from sentence to sentence, Enter plays it"},
    {"rtfTextBox(0)", "Transcript page, left box",
     "Sentences of this page. Up and Down move from sentence to sentence, Enter plays it"},
    {"rtfTextBox(1)", "Transcript page, right box",
     "Sentences of this page. Up and Down move from sentence to sentence, Enter plays it"},
    {"sldVideoSlider", "Position in the lesson",
     "One step a turn, from the start of the clip to its end"},
    {"Sr_Interface", "Recorder", "Records your voice and plays it back"},
    {"movQelMovie", "Lesson clip", "The lesson's video. F shows it full screen, Escape leaves"},
    {"lblPageNo", "Page", "Which page of the transcript is shown"},
    {"frmOrvane", "Lesson", "The lesson: its clip, transcript, buttons and recorder"},
    {"frmPavo", "Lesson buttons", "The lesson's buttons"},
    {"frmPavoSeeAll", "Transcript pages", "The buttons of the transcript's pages"},
    {"frmPavoNavigation", "Navigation", "Leaving the lesson"},
    {"frmPavoToolbar", "Toolbar", "Help and resources"},
    {"recordMode", "Record mode", "Records you by itself after each listening"},
    {"mic", "Microphone", "Turns the microphone on or off"},
    {"play", "Play my recording", "Plays your last recording"},
    {"meter", "Input level", "How loud the microphone hears you"},
};

const RoleWords* Find(const RoleWords* table, std::size_t n, const std::string& key) {
    for (std::size_t i = 0; i < n; ++i)
        if (key == table[i].key) return &table[i];
    // Null tells the callers to fall back on words made from the name.
    return nullptr;
}

// "btnPagePrev" without a known role: "Page prev".
QString WordsOfName(const std::string& name) {
    // Keeps what follows the last dot, or the whole name when there is none, since npos is turned
    // into a start of 0.
    std::string bare = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    if (bare.rfind("btn", 0) == 0) bare = bare.substr(3);
    QString out;
    for (char c : bare) {
        // A capital starts a new word except at the very beginning: "rtfTextBox" becomes "rtf text
        // box", then "Rtf text box". Each capital in a run is split off, so "ABC" gives "A b c".
        if (std::isupper(static_cast<unsigned char>(c)) && !out.isEmpty()) {
            out += ' ';
            out += QChar(c).toLower();
        } else {
            out += QChar(c);
        }
    }
    // The name "btn" alone leaves nothing, and out[0] needs at least one character.
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

// Takes the text by value because it changes it in place. One character replaces one, so offsets
// into the text still hold.
QString ToQString(std::u32string part) {
    // Line and paragraph separators are line ends to a reader.
    for (char32_t& c : part)
        if (c == 0x2028 || c == 0x2029) c = U'\n';
    return QString::fromUcs4(part.data(), qsizetype(part.size()));
}

// --- a bar's buttons ---

class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // One button of a bar, known only by the bar and its index, as the buttons are no widgets of
    // their own. What it tells is looked up at each call, so it follows the bar when labels,
    // states or places change.
    ButtonAccessible(QWidget* bar, int index) : bar_(bar), index_(index) {}
    // A reader may hold the interface after the bar is gone or shows fewer buttons. The QPointer
    // turns null with the bar, and the other methods test this before they index the list.
    bool isValid() const override { return bar_ && Access() && index_ < int(Buttons().size()); }
    // There is no QObject for a button; a reader reaches the widget through parent().
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        // A copy, because Buttons() returns a temporary list that is gone at the end of the
        // statement; a reference into it would dangle.
        const BarAccess::Button b = Buttons()[std::size_t(index_)];
        const AccessibleWords words = ButtonWords(b.name, b.label, b.tip);
        if (t == QAccessible::Name) return words.name;
        if (t == QAccessible::Description) return words.description;
        // Help is given only for a real tooltip, while Description falls back on the table or the
        // name.
        if (t == QAccessible::Help && !b.tip.empty()) return QString::fromStdString(b.tip);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = Buttons()[std::size_t(index_)].rect;
        // The callback gives the rectangle in the bar's coordinates, and readers expect the
        // screen's.
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const BarAccess::Button b = Buttons()[std::size_t(index_)];
        // State 1 is reported as disabled, 3 as invisible and 0 as focusable; state 2 sets none of
        // these three flags.
        s.disabled = b.state == 1;
        s.invisible = b.state == 3 || !bar_->isVisible();
        s.focusable = b.state == 0;
        // The bar remembers a focused button even while the keyboard is elsewhere, so the button
        // has the focus only when the bar has it too.
        s.focused = Access()->focused && Access()->focused() == index_ && bar_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: with two base classes the action part lies at another address than
        // this, and the caller gets a bare void pointer.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid() && Access()->press) Access()->press(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    BarAccess* Access() const { return BarAccess::Of(bar_); }
    std::vector<BarAccess::Button> Buttons() const {
        BarAccess* a = Access();
        // The callback may not be set yet, and then the bar has no buttons.
        return a && a->buttons ? a->buttons() : std::vector<BarAccess::Button>{};
    }
    QPointer<QWidget> bar_;
    int index_;
};

// A bar as a tool bar whose children are its buttons. It makes each child on the first request and
// keeps it, so that a reader gets the same interface for an index each time.
class BarAccessible : public QAccessibleWidget {
  public:
    explicit BarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}
    ~BarAccessible() override {
        // The children were registered with Qt under ids and have no QObject whose end would
        // remove them, so the bar deletes them itself.
        for (const auto& [index, id] : children_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return int(Buttons().size()); }
    QAccessibleInterface* child(int index) const override {
        // Tested against the present count, so a child kept from when the bar had more buttons is
        // not handed out.
        if (index < 0 || index >= childCount()) return nullptr;
        auto it = children_.find(index);
        if (it == children_.end()) {
            auto* made = new ButtonAccessible(widget(), index);
            // Registering passes the new interface to Qt's cache; only its id is kept here.
            it = children_.emplace(index, QAccessible::registerAccessibleInterface(made)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares pointers, which works because child() keeps what it makes. A button that was
        // never asked for has no entry and cannot match.
        for (const auto& [index, id] : children_)
            if (QAccessible::accessibleInterface(id) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
        const auto buttons = Buttons();
        // From the last button to the first, so that the later one wins where two overlap. Hidden
        // buttons (state 3) are passed over.
        for (int i = int(buttons.size()) - 1; i >= 0; --i)
            if (buttons[std::size_t(i)].state != 3 && buttons[std::size_t(i)].rect.contains(p))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        BarAccess* a = BarAccess::Of(widget());
        // -1 stands for no focused button, also when the callback is missing.
        const int f = a && a->focused ? a->focused() : -1;
        return f >= 0 && widget()->hasFocus() ? child(f) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const AccessibleWords words = ControlWords(widget()->objectName().toStdString());
        // A name set on the widget itself wins over the table; Qt's own text() below returns it.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return words.name;
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return words.description;
        return QAccessibleWidget::text(t);
    }

  private:
    std::vector<BarAccess::Button> Buttons() const {
        BarAccess* a = BarAccess::Of(widget());
        return a && a->buttons ? a->buttons() : std::vector<BarAccess::Button>{};
    }
    // Button index to Qt's id. Mutable because child() is const but fills it on demand.
    mutable std::map<int, QAccessible::Id> children_;
};

// --- a rich text ---

class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // A rich text as a read-only, multi-line text. Its offsets count code points, from 0 up to
    // characterCount().
    explicit TextAccessible(QWidget* text) : QAccessibleWidget(text, QAccessible::EditableText) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The role is that of an edit field, so this flag is what tells a reader that nothing can
        // be typed.
        s.readOnly = true;
        s.multiLine = true;
        s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        const AccessibleWords words = ControlWords(widget()->objectName().toStdString());
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return words.name;
        if (t == QAccessible::Description) {
            QString said = widget()->accessibleDescription().isEmpty()
                               ? words.description
                               : widget()->accessibleDescription();
            const auto sel = Selections();
            // Only the first highlight is quoted, which lets a reader hear the current sentence
            // with the description. SelectionChanged announces a changed description for this
            // reason.
            if (!sel.empty()) said += ". Current: " + text(sel[0].first, sel[0].second);
            return said;
        }
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The text part is a second base class at its own address, hence the cast before the
        // pointer becomes void.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const auto sel = Selections();
        *startOffset = *endOffset = 0;
        // A bad index leaves both offsets at 0, an empty selection.
        if (selectionIndex < 0 || selectionIndex >= int(sel.size())) return;
        *startOffset = sel[std::size_t(selectionIndex)].first;
        *endOffset = sel[std::size_t(selectionIndex)].second;
    }
    int selectionCount() const override { return int(Selections().size()); }
    // The highlights are the lesson's to set: a reader cannot change them.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        TextAccess* a = Access();
        return a && a->caret ? a->caret() : 0;
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        TextAccess* a = Access();
        const int n = characterCount();
        // The start is clamped first because it is then the lower bound for the end, and
        // std::clamp needs its bounds in order. With 10 characters, (12, 5) becomes (10, 10) and
        // gives an empty text.
        startOffset = std::clamp(startOffset, 0, n);
        endOffset = std::clamp(endOffset, startOffset, n);
        if (!a || !a->range || endOffset == startOffset) return {};
        return ToQString(a->range(startOffset, endOffset));
    }
    // Finds the piece that holds offset, then the piece that holds the character just before it.
    // In "ab\ncd" with paragraphs, offset 4 lies in {3, 5}; offset 2 is then looked up and gives
    // {0, 2}, "ab". At the first piece the result is empty, at 0.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        auto [s, e] = Boundary(offset, type);
        if (s > 0)
            std::tie(s, e) = Boundary(s - 1, type);
        else
            s = e = 0;
        *start = s;
        *end = e;
        return text(s, e);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        auto [s, e] = Boundary(offset, type);
        if (e < characterCount())
            std::tie(s, e) = Boundary(e, type);
        else
            s = e = characterCount();
        *start = s;
        *end = e;
        return text(s, e);
    }
    // When offset is at the very end of the text, a character boundary gives an empty piece:
    // min(n, n + 1) is n.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        std::tie(*start, *end) = Boundary(offset, type);
        return text(*start, *end);
    }
    int characterCount() const override {
        TextAccess* a = Access();
        return a && a->length ? a->length() : 0;
    }
    QRect characterRect(int offset) const override {
        TextAccess* a = Access();
        if (!a || !a->charRect) return {};
        const QRect r = a->charRect(offset);
        // An empty rectangle is returned as it is; mapping it would give a place on the screen to
        // a character that has none.
        return r.isEmpty() ? QRect() : QRect(widget()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        TextAccess* a = Access();
        // The point comes in screen coordinates; -1 says that no character is known there.
        return a && a->charAt ? a->charAt(widget()->mapFromGlobal(point)) : -1;
    }
    void scrollToSubstring(int startIndex, int) override {
        if (TextAccess* a = Access(); a && a->scrollTo) a->scrollTo(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

  private:
    TextAccess* Access() const { return TextAccess::Of(widget()); }
    char32_t At(int i) const {
        TextAccess* a = Access();
        // A missing callback reads as a line end, which stops the searches in Paragraph.
        return a && a->at ? a->at(i) : U'\n';
    }
    std::vector<std::pair<int, int>> Selections() const {
        TextAccess* a = Access();
        return a && a->selections ? a->selections() : std::vector<std::pair<int, int>>{};
    }
    // The paragraph that holds offset, without its end.
    std::pair<int, int> Paragraph(int offset) const {
        const int n = characterCount();
        // Both ends start at offset and move outwards until a line end or the edge of the text. In
        // "ab\ncd", offset 1 gives {0, 2}; offset 2, the line end itself, also gives {0, 2}.
        int s = std::clamp(offset, 0, n), e = s;
        while (s > 0 && At(s - 1) != U'\n') --s;
        while (e < n && At(e) != U'\n') ++e;
        return {s, e};
    }
    // The piece of text of the boundary type that holds offset. Words and sentences are found
    // inside the offset's paragraph only, so that a long transcript is not copied for each.
    std::pair<int, int> Boundary(int offset, QAccessible::TextBoundaryType type) const {
        const int n = characterCount();
        // Brings any offset into 0..n, so the cases below need no range checks of their own.
        offset = std::clamp(offset, 0, n);
        switch (type) {
            case QAccessible::CharBoundary:
                return {offset, std::min(n, offset + 1)};
            case QAccessible::LineBoundary: {
                TextAccess* a = Access();
                // Lines depend on the layout, which only the widget knows; without its callback
                // the paragraph stands in.
                if (a && a->lineAt) return a->lineAt(offset);
                return Paragraph(offset);
            }
            case QAccessible::ParagraphBoundary:
                return Paragraph(offset);
            case QAccessible::NoBoundary:
                return {0, n};
            case QAccessible::WordBoundary:
            case QAccessible::SentenceBoundary: {
                // ps and pe are offsets in the whole text. The search below works from 0 within
                // the paragraph, and ps is added back at the end.
                const auto [ps, pe] = Paragraph(offset);
                TextAccess* a = Access();
                const std::u32string part =
                    a && a->range && pe > ps ? a->range(ps, pe) : std::u32string();
                const QString s = QString::fromUcs4(part.data(), qsizetype(part.size()));
                QTextBoundaryFinder finder(type == QAccessible::WordBoundary
                                               ? QTextBoundaryFinder::Word
                                               : QTextBoundaryFinder::Sentence,
                                           s);
                // Offsets here count code points; the finder counts UTF-16 units.
                auto units = [&](int cp) {
                    // The size in UTF-16 units of the first cp code points. A character above
                    // U+FFFF takes two units, so an emoji, a space and "h" are 3 code points but 4
                    // units.
                    return int(QString::fromUcs4(part.data(), qsizetype(cp)).size());
                };
                // The way back, from units to code points. With an emoji, a space and "hi", offset
                // 2 is unit 3; the word found is units 3 to 5, which become code points 2 to 4.
                auto points = [&](int u) { return int(s.left(u).toUcs4().size()); };
                const int local = std::min(offset - ps, int(part.size()));
                finder.setPosition(units(local));
                // An offset right at a boundary starts its own piece; otherwise the piece starts
                // at the boundary before it.
                int from = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
                // Set again, because toPreviousBoundary may have moved the finder.
                finder.setPosition(units(local));
                int to = finder.toNextBoundary();
                // The finder returns -1 when there is no boundary in that direction; the
                // paragraph's own edges are taken then.
                if (from < 0) from = 0;
                if (to < 0) to = int(s.size());
                return {ps + points(from), ps + points(to)};
            }
        }
        return {offset, offset};
    }
};

// Qt asks this for an object that needs an interface. Null leaves other objects to Qt's remaining
// factories, so plain widgets keep their usual interfaces. The access object must be attached
// before the first query, or the widget is not recognised here.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (BarAccess::Of(widget)) return new BarAccessible(widget);
    if (TextAccess::Of(widget)) return new TextAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // Both access constructors call this for each widget, but the factory is to be installed only
    // once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

AccessibleWords ButtonWords(const std::string& buttonName, const std::string& label,
                            const std::string& tip) {
    const std::string bare = buttonName.substr(
        buttonName.rfind('.') == std::string::npos ? 0 : buttonName.rfind('.') + 1);
    // Null for an unknown button; both choices below test it before they use it.
    const RoleWords* role = Find(kButtons, std::size(kButtons), bare);
    AccessibleWords words;
    // A short name, what it shows first; the tooltip says more.
    words.name = !label.empty() ? QString::fromStdString(label)
                 : role         ? QString(role->name)
                 : !tip.empty() ? QString::fromStdString(tip)
                                : WordsOfName(buttonName);
    // With no tooltip or role the name is repeated. A "btnLoop" with the label "Repeat" and no
    // tooltip is named "Repeat" but keeps the table's "Hears the current turn again and again".
    words.description = !tip.empty() ? QString::fromStdString(tip)
                        : role       ? QString(role->description)
                                     : words.name;
    return words;
}

AccessibleWords ControlWords(const std::string& controlName) {
    if (const RoleWords* role = Find(kControls, std::size(kControls), controlName))
        return {role->name, role->description};
    // An unknown control gets a name made from its own and no description.
    return {WordsOfName(controlName), {}};
}

void NameWidget(QWidget* widget, const AccessibleWords& words) {
    if (!widget) return;
    // Words set here take precedence over the tables in the text() of the bar and text interfaces,
    // unless they are empty.
    widget->setAccessibleName(words.name);
    widget->setAccessibleDescription(words.description);
}

// The bar is the parent, so it deletes this object along with itself. The object name set here is
// what Of searches for, and the two must stay the same.
BarAccess::BarAccess(QWidget* bar) : QObject(bar), bar_(bar) {
    setObjectName("orvaneBarAccess");
    InstallAccessibility();
}

BarAccess* BarAccess::Of(const QObject* bar) {
    // Direct children only: a widget that merely contains a bar further down must not be taken for
    // one.
    return bar ? bar->findChild<BarAccess*>("orvaneBarAccess", Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Without a screen reader Qt drops every event: none is made.
void BarAccess::FocusMoved(int index) {
    if (index < 0 || !QAccessible::isActive()) return;
    // After the widget's own focus event, which Qt raises once the focus has moved in. The call
    // goes with this object, a child of the bar: it never finds the bar gone.
    QTimer::singleShot(0, this, [this, index] {
        // The focus may have moved on before the timer fires. After quick moves to buttons 2 and
        // 3, focused() gives 3 for both calls, so the event for 2 is dropped.
        if (!bar_->hasFocus() || !focused || focused() != index) return;
        QAccessibleEvent e(bar_, QAccessible::Focus);
        e.setChild(index);
        QAccessible::updateAccessibility(&e);
    });
}

void BarAccess::ButtonChanged(int index) {
    if (index < 0 || !QAccessible::isActive()) return;
    // The flags here mark which states may have changed, not their new values; a reader gets those
    // from the button's state().
    QAccessible::State changed;
    changed.disabled = true;
    changed.invisible = true;
    changed.focusable = true;
    QAccessibleStateChangeEvent e(bar_, changed);
    e.setChild(index);
    QAccessible::updateAccessibility(&e);
    // The name is announced as well, since it is taken from the button's label and tooltip.
    QAccessibleEvent named(bar_, QAccessible::NameChanged);
    named.setChild(index);
    QAccessible::updateAccessibility(&named);
}

TextAccess::TextAccess(QWidget* widget) : QObject(widget), text_(widget) {
    // The name that Of looks for; it differs from the bar's, so Factory can tell the two kinds of
    // widget apart.
    setObjectName("orvaneTextAccess");
    InstallAccessibility();
}

TextAccess* TextAccess::Of(const QObject* text) {
    return text ? text->findChild<TextAccess*>("orvaneTextAccess", Qt::FindDirectChildrenOnly)
                : nullptr;
}

void TextAccess::SelectionChanged() {
    if (!QAccessible::isActive()) return;
    const auto sel = selections ? selections() : std::vector<std::pair<int, int>>{};
    // With nothing highlighted the event carries 0, 0, an empty selection. Only the first
    // highlight is sent.
    QAccessibleTextSelectionEvent e(text_, sel.empty() ? 0 : sel[0].first,
                                    sel.empty() ? 0 : sel[0].second);
    QAccessible::updateAccessibility(&e);
    // The spoken description quotes the first highlight, so it has changed too.
    QAccessibleEvent described(text_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void TextAccess::CaretMoved(int offset) {
    if (!QAccessible::isActive()) return;
    // offset counts code points, as cursorPosition() does; it is passed on without a range check.
    QAccessibleTextCursorEvent e(text_, offset);
    QAccessible::updateAccessibility(&e);
}

}  // namespace orvane
