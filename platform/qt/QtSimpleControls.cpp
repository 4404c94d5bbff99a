#include "QtSimpleControls.h"

#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QtAccessible.h"
#include "QtPlatform.h"

namespace orvane {

QColor ToQColor(Colour c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void TwipsGeometry::Apply() {
    widget_->setGeometry(platform_.PlaceInBar(left_, top_, width_, height_));
    const double scale = platform_.ViewScale();
    if (scale == fontScale_) return;
    QFont f = widget_->font();
    if (basePoints_ <= 0) basePoints_ = f.pointSizeF();
    if (basePoints_ <= 0) return;  // a font in pixels stays as it is
    f.setPointSizeF(basePoints_ * scale);
    widget_->setFont(f);
    fontScale_ = scale;
}

// --- QtLabel ---

// The font object is shared with the view, which may change it after handing it over: the
// label reads it again at every paint.
class QtLabel::View : public QLabel {
  public:
    View(const QtPlatform& platform, QWidget* parent) : QLabel(parent), platform_(platform) {}
    FontPtr font;

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The font is shown at the view's scale, as the label's place is.
        QFont f = parentWidget() ? parentWidget()->font() : QLabel::font();
        if (font) {
            if (!font->Name.empty()) f.setFamily(QString::fromStdString(font->Name));
            if (font->Size > 0) f.setPointSizeF(font->Size);
        }
        const double scale = platform_.ViewScale();
        if (scale != 1.0 && f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * scale);
        if (f != QLabel::font()) setFont(f);
        QLabel::paintEvent(event);
    }

  private:
    const QtPlatform& platform_;
};

QtLabel::QtLabel(QtPlatform& platform, QWidget* parent, const std::string& name)
    : label_(std::make_unique<View>(platform, parent)), geometry_(platform, label_.get()) {
    label_->setObjectName(QString::fromStdString(name));
    NameWidget(label_.get(), {QString(), ControlWords(name).description});
    label_->setAlignment(Qt::AlignCenter);
    label_->setGeometry(0, 0, 0, 0);
    label_->show();
}

QtLabel::~QtLabel() = default;
QWidget* QtLabel::Widget() const {
    return label_.get();
}

void QtLabel::SetFont(FontPtr font) {
    label_->font = std::move(font);
    label_->update();
}

void QtLabel::SetForeColor(Colour c) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(c));
    label_->setPalette(palette);
}

bool QtLabel::Visible() const {
    return !label_->isHidden();
}
void QtLabel::SetVisible(bool on) {
    label_->setVisible(on);
}

void QtLabel::ZOrder(std::int32_t position) {
    if (position == 0) {
        label_->raise();
    } else {
        label_->lower();
    }
}

std::string QtLabel::Caption() const {
    return label_->text().toStdString();
}
void QtLabel::SetCaption(const std::string& text) {
    label_->setText(QString::fromStdString(text));
}

// --- QtSlider ---

namespace {

// QSlider as the learner uses it. A left click on the track takes the thumb to the value under
// the pointer and holds it there, as if it had been grabbed: dragging goes on from there, and
// letting go moves the slider once, as at the end of a drag. (Qt's own track click steps a
// page at a time on a repeat timer, and the steps' changes run the view's handlers while the
// press is still being handled.) While the slider has the keyboard focus the keys that move
// it are its own, ahead of the window's shortcuts on the same keys.
//
// The lesson's slider has a tick for every turn: the style draws each of them (100,000 at the
// largest lessons, most on the same pixel column) on every paint, which a signal, a page turn or
// any repaint of the window under the See-All bar pays. The ticks are drawn by the style once
// into a picture kept for what they depend on, and that picture is drawn between the groove and
// the handle, as the style would draw them: the pixels are the same.
class TrackSlider : public QSlider {
  public:
    explicit TrackSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

  protected:
    void paintEvent(QPaintEvent* e) override {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const qreal dpr = devicePixelRatioF();
        // Pictures are drawn pixel for pixel: a fractional scale draws the ticks themselves.
        if (tickPosition() == NoTicks || dpr != std::floor(dpr) || opt.rect.isEmpty()) {
            QSlider::paintEvent(e);
            return;
        }
        QPainter p(this);
        opt.subControls = QStyle::SC_SliderGroove;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
        p.drawImage(opt.rect.topLeft(), Ticks(opt, dpr));
        opt.subControls = QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && MovesSlider(*static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QSlider::event(e);
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || e->buttons() != Qt::LeftButton ||
            minimum() == maximum()) {
            QSlider::mousePressEvent(e);
            return;
        }
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QPoint at = e->position().toPoint();
        if (style()->hitTestComplexControl(QStyle::CC_Slider, &opt, at, this) ==
            QStyle::SC_SliderHandle) {
            QSlider::mousePressEvent(e);
            return;
        }
        // The thumb is put under the pointer while the slider is not held (no signal: the
        // slider does not track), then pressed where it now is.
        setSliderPosition(ValueAt(opt, at));
        initStyleOption(&opt);
        const QPoint handle =
            style()
                ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this)
                .center();
        QMouseEvent onHandle(e->type(), QPointF(handle), mapToGlobal(QPointF(handle)), e->button(),
                             e->buttons(), e->modifiers(), e->pointingDevice());
        onHandle.setTimestamp(e->timestamp());
        QSlider::mousePressEvent(&onHandle);
        e->setAccepted(onHandle.isAccepted());
    }

  private:
    // What the style's ticks depend on: everything in the option but the value and the
    // thumb's place.
    struct TickKey {
        QSize size;
        QStyle::State state;
        int minimum, maximum, interval, singleStep, pageStep, position;
        bool upsideDown;
        qint64 palette;
        int group;
        qreal dpr;
        const QStyle* style;
        bool operator==(const TickKey&) const = default;
    };

    // The ticks alone, drawn by the style on a clear picture of the slider's size. The last few
    // are kept: pressing the thumb or the pointer over the slider changes the option's state.
    const QImage& Ticks(const QStyleOptionSlider& opt, qreal dpr) {
        const TickKey key{opt.rect.size(),
                          opt.state,
                          opt.minimum,
                          opt.maximum,
                          opt.tickInterval,
                          opt.singleStep,
                          opt.pageStep,
                          int(opt.tickPosition),
                          opt.upsideDown,
                          opt.palette.cacheKey(),
                          int(opt.palette.currentColorGroup()),
                          dpr,
                          style()};
        auto hit = std::find_if(ticks_.begin(), ticks_.end(),
                                [&](const auto& kept) { return kept.first == key; });
        if (hit == ticks_.end()) {
            QImage picture(opt.rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(dpr);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.translate(-opt.rect.topLeft());
            QStyleOptionSlider only = opt;
            only.subControls = QStyle::SC_SliderTickmarks;
            style()->drawComplexControl(QStyle::CC_Slider, &only, &p, this);
            p.end();
            if (ticks_.size() == kKeptTicks) ticks_.pop_back();
            hit = ticks_.emplace(ticks_.begin(), key, std::move(picture));
        }
        return hit->second;
    }

    static constexpr std::size_t kKeptTicks = 4;
    std::vector<std::pair<TickKey, QImage>> ticks_;

    static bool MovesSlider(const QKeyEvent& key) {
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (key.key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                return true;
            default:
                return false;
        }
    }

    // The value whose thumb is centred nearest to the point, as a drag of the thumb maps it.
    int ValueAt(const QStyleOptionSlider& opt, QPoint at) const {
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        const int length = handle.width();
        const int from = groove.x();
        const int span = groove.right() - length + 1 - from;
        const int pos = at.x() - (handle.center().x() - handle.left()) - from;
        return QStyle::sliderValueFromPosition(minimum(), maximum(), pos, span, opt.upsideDown);
    }
};

}  // namespace

QtSlider::QtSlider(QtPlatform& platform, QWidget* parent, const std::string& name)
    : slider_(std::make_unique<TrackSlider>(parent)), geometry_(platform, slider_.get()) {
    slider_->setObjectName(QString::fromStdString(name));
    NameWidget(slider_.get(), ControlWords(name));
    slider_->setRange(0, 10);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    // Without tracking the value changes once, when the thumb is let go.
    slider_->setTracking(false);
    slider_->setGeometry(0, 0, 0, 0);
    slider_->show();
    QObject::connect(slider_.get(), &QSlider::valueChanged, [this](int) {
        if (!writing_ && events_) events_->Change();
    });
    // A reader hears where the thumb is in the lesson's words: the start, a turn, the end.
    auto describe = [s = slider_.get(), base = ControlWords(name).description] {
        const int v = s->value(), turns = s->maximum() - 1;
        QString where = v <= 0      ? QStringLiteral("start of the clip")
                        : v > turns ? QStringLiteral("end of the clip")
                                    : QStringLiteral("turn %1 of %2").arg(v).arg(turns);
        s->setAccessibleDescription(base + ". Now: " + where);
    };
    QObject::connect(slider_.get(), &QSlider::valueChanged, slider_.get(), describe);
    QObject::connect(slider_.get(), &QSlider::rangeChanged, slider_.get(), describe);
    // Qt also reports our own writes as a move while the thumb is held.
    QObject::connect(slider_.get(), &QSlider::sliderMoved, [this](int) {
        if (!writing_ && events_) events_->Scroll();
    });
    QObject::connect(slider_.get(), &QSlider::sliderPressed, [this] {
        if (events_) events_->ThumbDown();
    });
    QObject::connect(slider_.get(), &QSlider::sliderReleased, [this] {
        if (events_) events_->ThumbUp();
    });
}

QtSlider::~QtSlider() = default;
QWidget* QtSlider::Widget() const {
    return slider_.get();
}

bool QtSlider::Visible() const {
    return !slider_->isHidden();
}
void QtSlider::SetVisible(bool on) {
    slider_->setVisible(on);
}
bool QtSlider::Enabled() const {
    return slider_->isEnabled();
}
void QtSlider::SetEnabled(bool on) {
    slider_->setEnabled(on);
}

void QtSlider::SetBorderStyle(float style) {
    borderStyle_ = style;
    slider_->setStyleSheet(
        style != 0 ? QStringLiteral("QSlider { border: 1px solid palette(dark); }") : QString());
}

void QtSlider::SetForeColor(Colour c) {
    QPalette palette = slider_->palette();
    palette.setColor(QPalette::Button, ToQColor(c));
    palette.setColor(QPalette::Highlight, ToQColor(c));
    slider_->setPalette(palette);
}

void QtSlider::SetBackColor(Colour c) {
    QPalette palette = slider_->palette();
    palette.setColor(QPalette::Window, ToQColor(c));
    slider_->setPalette(palette);
    slider_->setAutoFillBackground(true);
}

std::int32_t QtSlider::Value() const {
    return slider_->value();
}

void QtSlider::SetValue(std::int32_t v) {
    v = std::clamp(v, 0, slider_->maximum());
    if (v == slider_->value()) return;
    writing_ = true;
    slider_->setValue(v);
    writing_ = false;
    if (events_) events_->Change();
}

std::int32_t QtSlider::Max() const {
    return slider_->maximum();
}

void QtSlider::SetMax(std::int32_t v) {
    writing_ = true;
    slider_->setMaximum(std::max(0, v));
    writing_ = false;
}

}  // namespace orvane
