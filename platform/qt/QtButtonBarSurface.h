// The button bar's widget: its buttons, labels and looks, how it paints them and how the
// pointer and the keyboard reach them. Included only by QtButtonBar.cpp.
#pragma once

#include "QtButtonBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <cmath>
#include "QtAccessible.h"
#include "QtAlive.h"
#include "QtFocusRing.h"
#include "QtKeyboardReach.h"
#include "QtPlatform.h"
#include "QtProbe.h"
#include "QtSimpleControls.h"
#include "controls/ToolTipTime.h"
#include "settings/SettingsReader.h"
#include "util/Text.h"

namespace orvane {

namespace bar_detail {

enum Look { kNormal = 0, kPressed = 1, kHover = 2, kDisabled = 3 };

struct Button {
    std::string name;
    std::string description;
    int type = 109;
    QImage image;
    QPoint place;
    std::int16_t state = 0;
    std::string tip;
    std::string label;
    QSize Size() const {
        if (image.isNull()) return QSize(75, 23);
        if (type == 109 && image.width() >= 4) return QSize(image.width() / 4, image.height());
        return image.size();
    }
};

struct TextLook {
    std::string family;
    float points = 8;
    bool bold = false, italic = false, underline = false;
    Colour colour = 0;
    QFont Font(const QFont& base) const {
        QFont f = base;
        if (!family.empty()) f.setFamily(QString::fromStdString(family));
        if (points > 0) f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        return f;
    }
};

struct FreeLabel {
    QPoint place;
    QString text;
    TextLook look;
    bool transparent = true;
};

inline int ToInt(const std::string& text, int fallback, bool& ok) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        ok = used == text.size();
        return ok ? v : fallback;
    } catch (...) {
        ok = false;
        return fallback;
    }
}

inline QImage Greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = 128 + qGray(px[x]) / 2;
            px[x] = qRgba(g, g, g, qAlpha(px[x]));
        }
    }
    return image;
}

}  // namespace bar_detail

using namespace bar_detail;  // this header belongs to QtButtonBar.cpp alone

class QtButtonBar::Surface : public QWidget {
  public:
    Surface(QtPlatform& platform, QWidget* view) : QWidget(view), platform_(platform) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover, false);
    }

    QtPlatform& platform_;
    Events* events = nullptr;
    LifeFlag life;  // ends with the bar: a focus handler may destroy it
    std::vector<Button> buttons;
    std::vector<FreeLabel> labels;
    std::string bitmapPath;
    QImage background;  // BackgroundFile, drawn at the top-left
    QImage wallpaper;   // SetBackground's picture, drawn where the bar lies on the view
    QPoint wallpaperOffset;
    bool backgroundOpaque = true, wallpaperOpaque = true;  // every pixel of the picture
    double opaqueScale = 0;  // the view's scale the bar was found opaque at, 0: not opaque
    QRectF place;
    int focus = -1, hover = -1, pressed = -1;
    std::vector<int> drawn;      // each button's Drawing() when it was last drawn whole
    bool keyboardFocus = false;  // the focused button was reached with Tab, not the pointer
    bool showTips = true;
    Colour tipFore = 0, tipBack = 0xE1FFFF, tipShadow = 0x808080;
    float tipTime = 0, tipPoints = 0;
    bool tipBold = false;
    TextLook labelLook, freeLook;
    int alignH = 0, alignV = 0;
    float marginH = 0, marginV = 0;
    std::int32_t labelMode = 1;
    int setupDepth = 0;

    int IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].name == name) return int(i);
        }
        return -1;
    }
    // A button's rectangle in the bar's own units, and as shown (at the view's scale).
    QRect LayoutRectOf(int i) const {
        return QRect(buttons[std::size_t(i)].place, buttons[std::size_t(i)].Size());
    }
    QRect RectOf(int i) const { return Shown(LayoutRectOf(i)); }
    QRect Shown(const QRect& r) const {
        const double s = platform_.ViewScale();
        if (s == 1.0) return r;
        const int x0 = int(std::lround(r.left() * s)), y0 = int(std::lround(r.top() * s));
        return QRect(x0, y0, int(std::lround((r.left() + r.width()) * s)) - x0,
                     int(std::lround((r.top() + r.height()) * s)) - y0);
    }
    // The bar on the view, at the view's scale.
    void Place() {
        setGeometry(
            platform_.PlaceOnView(place.left(), place.top(), place.width(), place.height()));
        UpdateOpaque();
        update();
    }

    // A bar whose picture covers all of it with opaque pixels hides what lies under it: Qt
    // then paints nothing beneath it (the See-All bar lies over the whole lesson view, whose
    // transcript, slider and recorder were otherwise painted again at every page turn). Only
    // at a whole scale, where the picture is drawn pixel for pixel, with no blended edge.
    void UpdateOpaque() {
        const double dpr = devicePixelRatioF();
        bool covers = false;
        if (platform_.ViewScale() == 1.0 && dpr == std::floor(dpr)) {
            if (!background.isNull()) {
                covers = backgroundOpaque && background.width() >= width() &&
                         background.height() >= height();
            } else if (!wallpaper.isNull()) {
                covers =
                    wallpaperOpaque && QRect(-wallpaperOffset, wallpaper.size()).contains(rect());
            }
        }
        opaqueScale = covers ? platform_.ViewScale() : 0;
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
    // Every pixel of the picture is opaque.
    static bool Opaque(const QImage& image) {
        if (!image.hasAlphaChannel()) return true;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* px = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(px[x]) != 255) return false;
        }
        return true;
    }
    // The pictures drawn under the buttons (BackgroundFile's first, else SetBackground's).
    void SetBackgroundPicture(QImage picture) {
        background = std::move(picture);
        backgroundOpaque = Opaque(background);
        UpdateOpaque();
        update();
    }
    void SetWallpaper(QImage picture, QPoint offset) {
        wallpaper = std::move(picture);
        wallpaperOpaque = Opaque(wallpaper);
        wallpaperOffset = offset;
        UpdateOpaque();
        update();
    }
    Look LookOf(int i) const {
        const Button& b = buttons[std::size_t(i)];
        if (b.state == 1) return kDisabled;
        if (pressed == i && hover == i) return kPressed;
        if (focus == i) return kHover;
        return kNormal;
    }
    // Reached with the keyboard: the ring, which the pointer's hover never draws.
    bool RingOn(int i) const { return focus == i && keyboardFocus && hasFocus(); }
    // All a button's picture depends on, as one number (hidden: not drawn).
    int Drawing(int i) const {
        if (buttons[std::size_t(i)].state == 3) return kHiddenDrawing;
        return int(LookOf(i)) * 2 + (RingOn(i) ? 1 : 0);
    }
    static constexpr int kHiddenDrawing = -1, kUnknownDrawing = -2;

    // The area a button is drawn in, with a pixel round it for the view's scaling.
    QRect DirtyRectOf(int i) const { return RectOf(i).adjusted(-1, -1, 1, 1); }

    // Only the buttons whose picture changed since they were last drawn are drawn again (a
    // press, a hover or a state changes one or two buttons, and a whole bar drawn again draws
    // every control on it again: the See-All boxes at every page turn).
    void UpdateButtons() {
        if (drawn.size() != buttons.size()) {
            update();
            return;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (drawn[i] != Drawing(int(i))) update(DirtyRectOf(int(i)));
    }

    int ButtonAt(const QPoint& p) const {
        // The last one added lies on top.
        for (int i = int(buttons.size()) - 1; i >= 0; --i) {
            if (buttons[std::size_t(i)].state != 3 && RectOf(i).contains(p)) return i;
        }
        return -1;
    }
    bool Focusable(int i) const { return i >= 0 && buttons[std::size_t(i)].state == 0; }
    // Tab reaches a button, and Space or Enter presses it, only while it is in sight.
    bool Reachable(int i) const { return Focusable(i) && !CoveredFromAbove(this, RectOf(i)); }

    QImage LoadBitmap(const std::string& file) const {
        if (file.empty()) return {};
        // Bar scripts come with the course: a bitmap outside its folder is not read.
        if (!ResolvesInsideFolder(bitmapPath.empty() ? "" : bitmapPath + "/", file)) return {};
        // Read by the path's bytes (a folder's name need not be UTF-8).
        std::string path = file;
        if (file[0] != '/' && !bitmapPath.empty()) path = bitmapPath + "/" + file;
        try {
            return ImageFromPicture(*platform_.LoadPicture(path));
        } catch (const ToolError&) {
            return {};
        }
    }

    void Add(const std::string& name, const std::string& description) {
        Button b;
        b.name = name;
        b.description = description;
        std::vector<std::string> fields;
        std::string rest = description;
        for (std::size_t at; (at = rest.find(',')) != std::string::npos;) {
            fields.push_back(std::string(TrimSpace(std::string_view(rest).substr(0, at))));
            rest = rest.substr(at + 1);
        }
        fields.push_back(std::string(TrimSpace(rest)));
        bool ok = true;
        if (fields.size() == 1) {
            b.image = LoadBitmap(fields[0]);
        } else {
            b.type = fields[0].empty() ? 109 : ToInt(fields[0], 109, ok);
            // A bitmap name may itself hold commas: it is everything between the type and the
            // two numbers.
            const std::size_t n = fields.size();
            std::size_t bitmapEnd = n;
            int left = 0, top = 0;
            if (n >= 4) {
                bool okL = true, okT = true;
                left = ToInt(fields[n - 2], 0, okL);
                top = ToInt(fields[n - 1], 0, okT);
                bitmapEnd = n - 2;
            }
            std::string bitmap = fields[1];
            for (std::size_t i = 2; i < bitmapEnd; ++i) bitmap += "," + fields[i];
            b.image = LoadBitmap(bitmap);
            b.place = QPoint(left, top);
        }
        const int known = IndexOf(name);
        if (known >= 0) {
            b.state = buttons[std::size_t(known)].state;
            b.tip = buttons[std::size_t(known)].tip;
            b.label = buttons[std::size_t(known)].label;
            buttons[std::size_t(known)] = std::move(b);
        } else {
            buttons.push_back(std::move(b));
        }
        update();
    }

    // Focus moves raise their events after the state is settled; a handler may destroy the bar.
    // Whether the bar is still alive afterwards.
    [[nodiscard]] bool MoveFocus(int to) {
        if (to == focus) {
            UpdateButtons();  // the ring may still change with how the focus came
            return true;
        }
        const int from = focus;
        focus = to;
        UpdateButtons();
        const LifeWatch alive = life.Watch();
        if (from >= 0 && from < int(buttons.size()) && events) {
            const Button& b = buttons[std::size_t(from)];
            events->ButtonLostFocus(b.name, std::to_string(from + 1));
        }
        if (!alive) return false;
        // A reader hears the button the keyboard reached.
        if (hasFocus() && focus == to)
            if (BarAccess* access = BarAccess::Of(this)) access->FocusMoved(to);
        if (to >= 0 && to < int(buttons.size()) && focus == to && events) {
            events->ButtonGotFocus(buttons[std::size_t(to)].name, std::to_string(to + 1));
        }
        return bool(alive);
    }

    void Press(int i) {
        if (!Focusable(i) || !events) return;
        events->ButtonPress(buttons[std::size_t(i)].name, std::to_string(i + 1));
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        UpdateOpaque();
    }

    void paintEvent(QPaintEvent* e) override {
        // The view's scale changed and the bar was not placed again: what lies beneath is
        // painted from the next frame on.
        if (opaqueScale != 0 && opaqueScale != platform_.ViewScale()) {
            UpdateOpaque();
            update();
        }
        QPainter p(this);
        // Everything is drawn in the bar's own units, the view's scale applied to the whole.
        const double scale = platform_.ViewScale();
        if (scale != 1.0) {
            p.scale(scale, scale);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        if (!background.isNull()) {
            p.drawImage(0, 0, background);
        } else if (!wallpaper.isNull()) {
            p.drawImage(-wallpaperOffset, wallpaper);
        }
        drawn.resize(buttons.size(), kUnknownDrawing);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            DrawButton(p, int(i));
            const QRect r = DirtyRectOf(int(i));
            if (QRegion(r).subtracted(e->region()).isEmpty()) {
                drawn[i] = Drawing(int(i));
            } else if (e->region().intersects(r)) {
                drawn[i] = kUnknownDrawing;
            }
        }
        for (const FreeLabel& l : labels) {
            p.setFont(l.look.Font(font()));
            const QFontMetrics m(p.font());
            const QRect r(l.place, m.size(0, l.text));
            if (!l.transparent) p.fillRect(r, palette().window());
            p.setPen(ToQColor(l.look.colour));
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, l.text);
        }
    }

    void DrawButton(QPainter& p, int i) {
        if (buttons[std::size_t(i)].state == 3) return;
        const QRect r = LayoutRectOf(i);
        DrawFace(p, i, r, LookOf(i));
        if (RingOn(i)) DrawFocusRing(p, r);
    }

    void DrawFace(QPainter& p, int i, const QRect& r, Look look) {
        const Button& b = buttons[std::size_t(i)];
        if (b.image.isNull()) {
            p.fillRect(r, palette().button());
            p.setPen(palette().color(look == kDisabled ? QPalette::Disabled : QPalette::Active,
                                     QPalette::ButtonText));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter,
                       QString::fromStdString(b.label.empty() ? b.name : b.label));
            return;
        }
        if (b.type == 109 && b.image.width() >= 4) {
            const int w = b.image.width() / 4;
            p.drawImage(r.topLeft(), b.image, QRect(int(look) * w, 0, w, b.image.height()));
        } else if (look == kDisabled) {
            p.drawImage(r.topLeft(), Greyed(b.image));
        } else {
            p.drawImage(r.topLeft() + (look == kPressed ? QPoint(1, 1) : QPoint()), b.image);
        }
        if (!b.label.empty()) DrawLabel(p, r, b.label, look);
    }

    void DrawLabel(QPainter& p, const QRect& r, const std::string& text, Look look) {
        const int mh = int(std::lround(marginH)), mv = int(std::lround(marginV));
        QRect inner = r.adjusted(mh, mv, -mh, -mv);
        if (look == kPressed) inner.translate(1, 1);
        int flags = Qt::TextWordWrap;
        flags |= alignH == 1 ? Qt::AlignLeft : alignH == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        flags |= alignV == 1 ? Qt::AlignTop : alignV == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
        p.setFont(labelLook.Font(font()));
        p.setPen(look == kDisabled ? QColor(Qt::gray) : ToQColor(labelLook.colour));
        p.drawText(inner, flags, QString::fromStdString(text));
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        const int at = ButtonAt(e->position().toPoint());
        if (at != hover) {
            hover = at;
            if (at >= 0 || !hasFocus()) {
                keyboardFocus = false;
                (void)MoveFocus(at);  // nothing follows
            } else {
                UpdateButtons();
            }
        }
    }
    void leaveEvent(QEvent*) override {
        hover = -1;
        // A button the pointer gave the focus loses it with the pointer, so the button cursor
        // does not stay over the whole application; one reached with Tab keeps it.
        if ((!hasFocus() || !keyboardFocus) && !MoveFocus(-1)) return;
        UpdateButtons();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int at = ButtonAt(e->position().toPoint());
        hover = at;
        pressed = Focusable(at) ? at : -1;
        if (at >= 0) {
            keyboardFocus = false;
            if (!MoveFocus(at)) return;
        }
        UpdateButtons();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int was = pressed;
        pressed = -1;
        UpdateButtons();
        if (was >= 0 && ButtonAt(e->position().toPoint()) == was) Press(was);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && Reachable(focus)) {
            Press(focus);
            return;
        }
        QWidget::keyPressEvent(e);
    }
    int NextFocusable(int from, bool forward) const {
        const int n = int(buttons.size());
        for (int i = from + (forward ? 1 : -1); i >= 0 && i < n; i += forward ? 1 : -1) {
            if (Reachable(i)) return i;
        }
        return -1;
    }
    bool focusNextPrevChild(bool next) override {
        if (hasFocus()) {
            const int to =
                NextFocusable(focus < 0 ? (next ? -1 : int(buttons.size())) : focus, next);
            if (to >= 0) {
                keyboardFocus = true;
                (void)MoveFocus(to);  // nothing of the bar follows
                return true;
            }
        }
        return QWidget::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent* e) override {
        // A click has already moved the focus to its button; Tab and Shift+Tab enter the bar at
        // its first or last enabled button.
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
            const bool forward = e->reason() == Qt::TabFocusReason;
            const int to = NextFocusable(forward ? -1 : int(buttons.size()), forward);
            // A bar with no button in reach (all disabled, or out of sight) is no stop: the
            // keyboard goes on past it.
            static int passing = 0;
            if (to < 0 && passing < 8) {
                QWidget::focusInEvent(e);
                ++passing;
                QWidget::focusNextPrevChild(forward);
                --passing;
                return;
            }
            keyboardFocus = true;
            if (!MoveFocus(to)) return;
        }
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (focus >= 0 && hover != focus && !MoveFocus(-1)) return;
        UpdateButtons();  // the ring goes with the keyboard focus
        QWidget::focusOutEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const int at = ButtonAt(help->pos());
            if (!showTips || at < 0 || buttons[std::size_t(at)].tip.empty()) {
                QToolTip::hideText();
                e->ignore();
                return true;
            }
            QPalette tipPalette = QToolTip::palette();
            tipPalette.setColor(QPalette::ToolTipBase, ToQColor(tipBack));
            tipPalette.setColor(QPalette::ToolTipText, ToQColor(tipFore));
            QToolTip::setPalette(tipPalette);
            QFont f = QToolTip::font();
            if (tipPoints > 0) f.setPointSizeF(tipPoints);
            f.setBold(tipBold);
            QToolTip::setFont(f);
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(buttons[std::size_t(at)].tip), this,
                               RectOf(at), ToolTipShownMs(tipTime));
            return true;
        }
        return QWidget::event(e);
    }
};

}  // namespace orvane
