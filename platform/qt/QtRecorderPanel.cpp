/*
 * Builds a row of three buttons, a level meter and a state label, and keeps what they show in step
 * with the values the view writes. Clicks go out through the Events pointer, while the setters
 * store a value and redraw through ShowState or ApplyPointer, or write straight to a child widget.
 * Tooltips take a separate path: the setters put the text in a property of the button, and an
 * event filter shared by the three buttons reads it when Qt asks for a tip. The probe reads the
 * same widgets and fields, and presses a button by a real click.
 */
#include "QtRecorderPanel.h"

#include "QtAccessible.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>
#include <cmath>
#include <fstream>
#include <iterator>

#include "QtFocusRing.h"
#include "QtPlatform.h"
#include "QtProbe.h"
#include "QtSimpleControls.h"
#include "controls/ToolTipTime.h"

namespace orvane {

// Shows the panel's tooltips in the panel's own look.
class TipFilter : public QObject {
  public:
    bool show = true;
    Colour fore = 0, back = 0xE1FFFF, shadow = 0x808080;
    int time = 0, points = 0;
    bool bold = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(e);
        // The text is in a property of our own, not in Qt's toolTip. Returning true below ends the
        // event here, so the button's own tooltip handling does not run.
        const QString text = w ? w->property("orvaneTip").toString() : QString();
        if (!show || text.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        // QToolTip's palette and font are static, shared by the whole application, so they are set
        // again before each showing.
        QPalette palette = QToolTip::palette();
        palette.setColor(QPalette::ToolTipBase, ToQColor(back));
        palette.setColor(QPalette::ToolTipText, ToQColor(fore));
        QToolTip::setPalette(palette);
        QFont f = QToolTip::font();
        // setPointSize needs a number above 0; with 0 or less the tip keeps the size QToolTip's
        // font already has.
        if (points > 0) f.setPointSize(points);
        f.setBold(bold);
        QToolTip::setFont(f);
        // Given the button and its rectangle, Qt hides the tip once the pointer leaves that
        // button.
        QToolTip::showText(help->globalPos(), text, w, w->rect(), ToolTipShownMs(time));
        return true;
    }
};

namespace {

// A panel button that marks the keyboard's focus with the ring (a click's focus has none, so
// that the pointer's hover and the keyboard's focus never look alike).
class PanelButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void focusInEvent(QFocusEvent* e) override {
        // Any other reason, such as the window becoming active again or a plain setFocus(), takes
        // the ring away.
        byKeyboard_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                      e->reason() == Qt::ShortcutFocusReason;
        QToolButton::focusInEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press on a button that already has the focus brings no focusInEvent, so the mark is
        // cleared here too.
        byKeyboard_ = false;
        QToolButton::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // The button is painted first, so that the ring lies on top of it.
        QToolButton::paintEvent(e);
        if (!hasFocus() || !byKeyboard_) return;
        QPainter p(this);
        DrawFocusRing(p, rect());
    }

  private:
    bool byKeyboard_ = false;
};

}  // namespace

struct QtRecorderPanel::Impl {
    QtPlatform& platform;
    // Must stay declared before geometry: members are initialised in declaration order, and
    // geometry is given this widget's pointer.
    std::unique_ptr<QWidget> widget;
    // The child widgets below belong to widget through Qt's parent link; these pointers do not own
    // them.
    QToolButton* recMode = nullptr;
    QToolButton* mic = nullptr;
    QToolButton* play = nullptr;
    QProgressBar* meter = nullptr;
    QLabel* stateLabel = nullptr;
    TipFilter tips;
    TwipsGeometry geometry;
    // Not owned; null means that clicks are reported to nobody.
    Events* events = nullptr;
    std::int32_t state = 1;
    std::int16_t pointer = 0;
    PicturePtr icon;

    Impl(QtPlatform& p, QWidget* parent)
        : platform(p), widget(std::make_unique<QWidget>(parent)), geometry(p, widget.get()) {}

    QString notice;
    bool playing = false;

    // Redraws label and meter colour from state, playing and notice, so each setter of those calls
    // it. States 3 and 4 win over playing: state 3 with playing true shows "Recording" and a red
    // meter. State 1 shows "Playing" or "Ready", with a grey meter either way.
    void ShowState() {
        const char* text = state == 3   ? "Recording"
                           : state == 4 ? "Speaking"
                           : playing    ? "Playing"
                                        : "Ready";
        // A notice covers the state's words but not the meter's colour, which still follows state.
        stateLabel->setText(notice.isEmpty() ? QString::fromLatin1(text) : notice);
        // The label is outside the tip filter, so this is Qt's ordinary tooltip; an empty notice
        // removes it.
        stateLabel->setToolTip(notice);
        stateLabel->setStyleSheet(notice.isEmpty() ? QString() : QStringLiteral("color: #b00000"));
        QPalette palette = meter->palette();
        palette.setColor(QPalette::Highlight, state == 4   ? QColor(0, 160, 0)
                                              : state == 3 ? QColor(200, 0, 0)
                                                           : QColor(120, 120, 120));
        meter->setPalette(palette);
    }
    // Needs both the custom kind and a picture with some width. Until both are there the panel
    // shows its parent's cursor, so kind and icon can be set in either order.
    void ApplyPointer() {
        if (pointer == PointerCustom && icon && icon->Width() > 0) {
            int x = 0, y = 0;
            platform.HotSpotOf(icon->source, x, y);
            widget->setCursor(QCursor(QPixmap::fromImage(ImageFromPicture(*icon)), x, y));
        } else {
            widget->unsetCursor();
        }
    }
};

namespace {

// A switch the course gives a tooltip is named by it, as a button of the bars is.
void NameTipped(QWidget* button, const char* role, const std::string& tip) {
    // Starts from the role's words, so an empty tip brings the default name back.
    AccessibleWords words = ControlWords(role);
    if (!tip.empty()) words.name = words.description = QString::fromStdString(tip);
    NameWidget(button, words);
}

}  // namespace

QtRecorderPanel::QtRecorderPanel(QtPlatform& platform, QWidget* parent, const std::string& name)
    : impl_(std::make_unique<Impl>(platform, parent)) {
    Impl& d = *impl_;
    d.widget->setObjectName(QString::fromStdString(name));
    auto* layout = new QHBoxLayout(d.widget.get());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto makeButton = [&](const char* text, bool checkable) {
        auto* b = new PanelButton(d.widget.get());
        b->setText(QString::fromLatin1(text));
        b->setCheckable(checkable);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->installEventFilter(&d.tips);
        layout->addWidget(b);
        return b;
    };
    d.recMode = makeButton("Rec mode", true);
    d.mic = makeButton("Mic", true);
    d.play = makeButton("Play", false);
    d.recMode->setObjectName("recordMode");
    d.mic->setObjectName("mic");
    d.play->setObjectName("play");
    // Disabled until SetPlayAvailable(true).
    d.play->setEnabled(false);
    d.meter = new QProgressBar(d.widget.get());
    d.meter->setRange(0, 100);
    d.meter->setValue(0);
    d.meter->setTextVisible(false);
    d.meter->setMinimumWidth(30);
    // The stretch of 1 gives the meter the width that the buttons and the label leave over.
    layout->addWidget(d.meter, 1);
    d.stateLabel = new QLabel(d.widget.get());
    layout->addWidget(d.stateLabel);
    d.ShowState();
    // Named for a screen reader by role until the course gives tooltips.
    NameWidget(d.widget.get(), ControlWords(name));
    // The object names serve as the roles here, so they must be set before this loop.
    for (QWidget* part : {static_cast<QWidget*>(d.recMode), static_cast<QWidget*>(d.mic),
                          static_cast<QWidget*>(d.play)})
        NameWidget(part, ControlWords(part->objectName().toStdString()));
    d.meter->setObjectName("meter");
    NameWidget(d.meter, ControlWords("meter"));
    // Takes no room until the size setters are called.
    d.widget->setGeometry(0, 0, 0, 0);
    d.widget->show();

    // clicked() comes from the learner only; the view's own writes use setChecked.
    QObject::connect(d.recMode, &QToolButton::clicked, [this](bool on) {
        // events is read at the time of the click, so SetEvents may come after construction or
        // change the receiver later. on is the state the click has just switched to.
        if (impl_->events) impl_->events->RecModeSwitchedOn(on);
    });
    QObject::connect(d.mic, &QToolButton::clicked, [this](bool on) {
        if (impl_->events) impl_->events->MicSwitchChanged(on);
    });
    QObject::connect(d.play, &QToolButton::clicked, [this](bool) {
        if (impl_->events) impl_->events->PlayBackClicked();
    });

    // A child of the panel's widget, where ControlProbe::Of looks for it.
    auto* probe = new ControlProbe(d.widget.get());
    probe->onQuery = [this](const QString& what) -> QVariant {
        if (what == "state") return int(impl_->state);
        if (what == "micOn") return impl_->mic->isChecked();
        if (what == "recordModeOn") return impl_->recMode->isChecked();
        if (what == "playAvailable") return impl_->play->isEnabled();
        if (what == "notice") return impl_->notice;
        if (what == "playing") return impl_->playing;
        if (what == "words") return impl_->stateLabel->text();
        return {};
    };
    // click() does what the learner's click does, and nothing on a disabled button.
    probe->onPress = [this](const QString& part) {
        QToolButton* b = part == "recordMode" ? impl_->recMode
                         : part == "mic"      ? impl_->mic
                         : part == "play"     ? impl_->play
                                              : nullptr;
        // isVisible() is also false while a parent is hidden. The checks come before click() so
        // that true is returned only for a press that was made.
        if (!b || !b->isVisible() || !b->isEnabled()) return false;
        b->click();
        return true;
    };
}

QtRecorderPanel::~QtRecorderPanel() {
    // The click handlers test this pointer, so nothing is reported while the widgets are being
    // destroyed.
    impl_->events = nullptr;
}

QWidget* QtRecorderPanel::Widget() const {
    return impl_->widget.get();
}
void QtRecorderPanel::SetEvents(Events* events) {
    impl_->events = events;
}
float QtRecorderPanel::Top() const {
    return impl_->geometry.Top();
}
float QtRecorderPanel::Left() const {
    return impl_->geometry.Left();
}
float QtRecorderPanel::Width() const {
    return impl_->geometry.Width();
}
float QtRecorderPanel::Height() const {
    return impl_->geometry.Height();
}
void QtRecorderPanel::SetTop(float v) {
    impl_->geometry.SetTop(v);
}
void QtRecorderPanel::SetLeft(float v) {
    impl_->geometry.SetLeft(v);
}
void QtRecorderPanel::SetWidth(float v) {
    impl_->geometry.SetWidth(v);
}
void QtRecorderPanel::SetHeight(float v) {
    impl_->geometry.SetHeight(v);
}

void QtRecorderPanel::SetMousePointer(std::int16_t kind) {
    impl_->pointer = kind;
    impl_->ApplyPointer();
}
void QtRecorderPanel::SetMouseIcon(PicturePtr picture) {
    impl_->icon = std::move(picture);
    impl_->ApplyPointer();
}

void QtRecorderPanel::SetMicSwitchToolTip(const std::string& text) {
    // The filter reads this property at each showing, so a new text needs no other update.
    impl_->mic->setProperty("orvaneTip", QString::fromStdString(text));
    NameTipped(impl_->mic, "mic", text);
}
void QtRecorderPanel::SetRecordModeButtonToolTip(const std::string& text) {
    impl_->recMode->setProperty("orvaneTip", QString::fromStdString(text));
    NameTipped(impl_->recMode, "recordMode", text);
}
void QtRecorderPanel::SetPlayButtonToolTip(const std::string& text) {
    impl_->play->setProperty("orvaneTip", QString::fromStdString(text));
    NameTipped(impl_->play, "play", text);
}
void QtRecorderPanel::SetShowToolTips(bool on) {
    impl_->tips.show = on;
}
void QtRecorderPanel::SetToolTipForeColor(Colour c) {
    impl_->tips.fore = c;
}
void QtRecorderPanel::SetToolTipBackColor(Colour c) {
    impl_->tips.back = c;
}
void QtRecorderPanel::SetToolTipShadowColor(Colour c) {
    impl_->tips.shadow = c;
}
void QtRecorderPanel::SetToolTipTime(std::int16_t ms) {
    // A negative time counts as 0.
    impl_->tips.time = std::max(0, int(ms));
}
void QtRecorderPanel::SetToolTipFontSize(std::int16_t points) {
    impl_->tips.points = points;
}
void QtRecorderPanel::SetToolTipFontBold(bool on) {
    impl_->tips.bold = on;
}

// Gives each button the first picture that decodes, trying .png, .bmp and .gif in turn: for the
// microphone SrMic.png, then SrMic.bmp, then SrMic.gif. A button with no usable picture keeps its
// words. The last two parameters are not used.
void QtRecorderPanel::InitPanel(const std::string& bitmapFolder, PicturePtr&, bool) {
    auto iconFor = [&](QToolButton* b, const char* base) {
        for (const char* ext : {".png", ".bmp", ".gif"}) {
            // By the path's bytes: the folder's name need not be UTF-8.
            std::ifstream in(bitmapFolder + "/" + base + ext, std::ios::binary);
            if (!in) continue;
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            QPixmap pixmap;
            // A file that opens but does not decode is passed over for the next extension.
            if (!pixmap.loadFromData(QByteArray::fromStdString(bytes))) continue;
            b->setIcon(QIcon(pixmap));
            // At the default icon size a larger picture would be scaled down.
            b->setIconSize(pixmap.size());
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            return;
        }
    };
    // With an empty folder the paths would start at the file system's root.
    if (!bitmapFolder.empty()) {
        iconFor(impl_->recMode, "SrRecordMode");
        iconFor(impl_->mic, "SrMic");
        iconFor(impl_->play, "SrPlay");
    }
    ResetDisplay();
}

std::int32_t QtRecorderPanel::State() const {
    return impl_->state;
}
void QtRecorderPanel::SetState(std::int32_t state) {
    impl_->state = state;
    // Entering state 4 drops the notice; in other states it stays until SetNotice replaces it.
    if (state == 4) impl_->notice.clear();
    impl_->ShowState();
}
void QtRecorderPanel::SetPlaying(bool on) {
    impl_->playing = on;
    impl_->ShowState();
}
void QtRecorderPanel::SetNotice(const std::string& text) {
    impl_->notice = QString::fromStdString(text);
    impl_->ShowState();
}
bool QtRecorderPanel::MicOn() const {
    return impl_->mic->isChecked();
}
void QtRecorderPanel::SetMicOn(bool on) {
    impl_->mic->setChecked(on);
}
bool QtRecorderPanel::RecordModeOn() const {
    return impl_->recMode->isChecked();
}
void QtRecorderPanel::SetRecordModeOn(bool on) {
    impl_->recMode->setChecked(on);
}
bool QtRecorderPanel::PlayAvailable() const {
    return impl_->play->isEnabled();
}
void QtRecorderPanel::SetPlayAvailable(bool on) {
    impl_->play->setEnabled(on);
}

// The view owns State; the display goes back to an empty meter.
void QtRecorderPanel::ResetDisplay() {
    impl_->meter->setValue(0);
    impl_->ShowState();
}

void QtRecorderPanel::SetLevel(float level) {
    // NaN and infinities become 0, since clamp lets NaN through and lround has no defined result
    // for it. Otherwise 150 gives 100, -3 gives 0 and 42.6 is shown as 43.
    const float v = std::isfinite(level) ? std::clamp(level, 0.0f, 100.0f) : 0.0f;
    impl_->meter->setValue(int(std::lround(v)));
}

QAbstractButton* QtRecorderPanel::RecordModeButton() const {
    return impl_->recMode;
}
QAbstractButton* QtRecorderPanel::MicButton() const {
    return impl_->mic;
}
QAbstractButton* QtRecorderPanel::PlayButton() const {
    return impl_->play;
}
int QtRecorderPanel::LevelShown() const {
    return impl_->meter->value();
}
// The label's words as shown, so the notice while there is one.
std::string QtRecorderPanel::StateText() const {
    return impl_->stateLabel->text().toStdString();
}

}  // namespace orvane
