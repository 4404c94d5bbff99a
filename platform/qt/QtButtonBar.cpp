#include "QtButtonBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <cmath>

#include "QtPlatform.h"
#include "QtProbe.h"
#include "QtSimpleControls.h"
#include "settings/SettingsReader.h"

namespace orvane {

std::string FontFamilyOfNumber(int number) {
    static const char* const names[] = {"",         "Arial",           "Courier",  "Courier New",
                                        "Fixedsys", "Marlett",         "Modern",   "MS Sans Serif",
                                        "MS Serif", "Small Fonts",     "Symbol",   "System",
                                        "Terminal", "Times New Roman", "Wingdings"};
    return number >= 0 && number <= 14 ? names[number] : "";
}

namespace {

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

int ToInt(const std::string& text, int fallback, bool& ok) {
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

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

QImage Greyed(const QImage& source) {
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

}  // namespace

class QtButtonBar::Surface : public QWidget {
  public:
    Surface(QtPlatform& platform, QWidget* view) : QWidget(view), platform_(platform) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover, false);
    }

    QtPlatform& platform_;
    Events* events = nullptr;
    std::vector<Button> buttons;
    std::vector<FreeLabel> labels;
    std::string bitmapPath;
    QImage background;  // BackgroundFile, drawn at the top-left
    QImage wallpaper;   // SetBackground's picture, drawn where the bar lies on the view
    QPoint wallpaperOffset;
    QRectF place;
    int focus = -1, hover = -1, pressed = -1;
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
    QRect RectOf(int i) const {
        return QRect(buttons[std::size_t(i)].place, buttons[std::size_t(i)].Size());
    }
    int ButtonAt(const QPoint& p) const {
        // The last one added lies on top.
        for (int i = int(buttons.size()) - 1; i >= 0; --i) {
            if (buttons[std::size_t(i)].state != 3 && RectOf(i).contains(p)) return i;
        }
        return -1;
    }
    bool Focusable(int i) const { return i >= 0 && buttons[std::size_t(i)].state == 0; }

    QImage LoadBitmap(const std::string& file) const {
        if (file.empty()) return {};
        // Bar scripts come with the course: a bitmap outside its folder is not read.
        if (!ResolvesInsideFolder(bitmapPath.empty() ? "" : bitmapPath + "/", file)) return {};
        QString path = QString::fromStdString(file);
        if (QFileInfo(path).isRelative() && !bitmapPath.empty()) {
            path = QString::fromStdString(bitmapPath) + "/" + path;
        }
        QImage image(path);
        if (image.isNull()) {
            try {
                image = ImageFromPicture(*platform_.LoadPicture(path.toStdString()));
            } catch (const ToolError&) {
            }
        }
        return image;
    }

    void Add(const std::string& name, const std::string& description) {
        Button b;
        b.name = name;
        b.description = description;
        std::vector<std::string> fields;
        std::string rest = description;
        for (std::size_t at; (at = rest.find(',')) != std::string::npos;) {
            fields.push_back(Trim(rest.substr(0, at)));
            rest = rest.substr(at + 1);
        }
        fields.push_back(Trim(rest));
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
    void MoveFocus(int to) {
        if (to == focus) return;
        const int from = focus;
        focus = to;
        update();
        QPointer<Surface> alive(this);
        if (from >= 0 && from < int(buttons.size()) && events) {
            const Button& b = buttons[std::size_t(from)];
            events->ButtonLostFocus(b.name, std::to_string(from + 1));
        }
        if (!alive) return;
        if (to >= 0 && to < int(buttons.size()) && focus == to && events) {
            events->ButtonGotFocus(buttons[std::size_t(to)].name, std::to_string(to + 1));
        }
    }

    void Press(int i) {
        if (!Focusable(i) || !events) return;
        events->ButtonPress(buttons[std::size_t(i)].name, std::to_string(i + 1));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!background.isNull()) {
            p.drawImage(0, 0, background);
        } else if (!wallpaper.isNull()) {
            p.drawImage(-wallpaperOffset, wallpaper);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) DrawButton(p, int(i));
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
        const Button& b = buttons[std::size_t(i)];
        if (b.state == 3) return;
        Look look = kNormal;
        if (b.state == 1) {
            look = kDisabled;
        } else if (pressed == i && hover == i) {
            look = kPressed;
        } else if (focus == i) {
            look = kHover;
        }
        const QRect r = RectOf(i);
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
                MoveFocus(at);
            } else {
                update();
            }
        }
    }
    void leaveEvent(QEvent*) override {
        hover = -1;
        // A button the pointer gave the focus loses it with the pointer, so the button cursor
        // does not stay over the whole application; one reached with Tab keeps it.
        if (!hasFocus() || !keyboardFocus) MoveFocus(-1);
        update();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int at = ButtonAt(e->position().toPoint());
        hover = at;
        pressed = Focusable(at) ? at : -1;
        if (at >= 0) {
            keyboardFocus = false;
            MoveFocus(at);
        }
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int was = pressed;
        pressed = -1;
        update();
        if (was >= 0 && ButtonAt(e->position().toPoint()) == was) Press(was);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && Focusable(focus)) {
            Press(focus);
            return;
        }
        QWidget::keyPressEvent(e);
    }
    int NextFocusable(int from, bool forward) const {
        const int n = int(buttons.size());
        for (int i = from + (forward ? 1 : -1); i >= 0 && i < n; i += forward ? 1 : -1) {
            if (Focusable(i)) return i;
        }
        return -1;
    }
    bool focusNextPrevChild(bool next) override {
        if (hasFocus()) {
            const int to =
                NextFocusable(focus < 0 ? (next ? -1 : int(buttons.size())) : focus, next);
            if (to >= 0) {
                keyboardFocus = true;
                MoveFocus(to);
                return true;
            }
        }
        return QWidget::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent* e) override {
        // A click has already moved the focus to its button; Tab and Shift+Tab enter the bar at
        // its first or last enabled button.
        if (e->reason() == Qt::TabFocusReason) {
            keyboardFocus = true;
            MoveFocus(NextFocusable(-1, true));
        } else if (e->reason() == Qt::BacktabFocusReason) {
            keyboardFocus = true;
            MoveFocus(NextFocusable(int(buttons.size()), false));
        }
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (focus >= 0 && hover != focus) MoveFocus(-1);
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
                               RectOf(at), tipTime > 0 ? int(tipTime) : -1);
            return true;
        }
        return QWidget::event(e);
    }
};

QtButtonBar::QtButtonBar(QtPlatform& platform, QWidget* view, const std::string& name)
    : surface_(std::make_unique<Surface>(platform, view)) {
    surface_->setObjectName(QString::fromStdString(name));
    surface_->setGeometry(0, 0, 0, 0);
    surface_->show();
    auto* probe = new ControlProbe(surface_.get());
    Surface* s = surface_.get();
    probe->onQuery = [s](const QString& what) -> QVariant {
        if (what == "buttons") {
            QVariantMap states;
            for (const Button& b : s->buttons) states[QString::fromStdString(b.name)] = b.state;
            return states;
        }
        const int i = s->IndexOf(what.section(':', 1).toStdString());
        if (what.startsWith("rect:")) {
            return i < 0 || s->buttons[std::size_t(i)].state == 3 ? QRect() : s->RectOf(i);
        }
        if (what.startsWith("state:")) return i < 0 ? -1 : int(s->buttons[std::size_t(i)].state);
        return {};
    };
    probe->onPress = [s](const QString& button) {
        const int i = s->IndexOf(button.toStdString());
        if (!s->isVisible() || !s->Focusable(i) || !s->events) return false;
        s->Press(i);
        return true;
    };
}

QtButtonBar::~QtButtonBar() {
    surface_->events = nullptr;
}

QWidget* QtButtonBar::Widget() const {
    return surface_.get();
}
void QtButtonBar::SetEvents(Events* events) {
    surface_->events = events;
}

float QtButtonBar::Top() const {
    return float(surface_->place.top());
}
float QtButtonBar::Left() const {
    return float(surface_->place.left());
}
float QtButtonBar::Width() const {
    return float(surface_->place.width());
}
float QtButtonBar::Height() const {
    return float(surface_->place.height());
}

namespace {
void Place(QWidget* w, const QRectF& r) {
    w->setGeometry(int(std::lround(r.left())), int(std::lround(r.top())),
                   int(std::lround(std::max(0.0, r.width()))),
                   int(std::lround(std::max(0.0, r.height()))));
}
}  // namespace

void QtButtonBar::SetTop(float v) {
    surface_->place.moveTop(v);
    Place(surface_.get(), surface_->place);
}
void QtButtonBar::SetLeft(float v) {
    surface_->place.moveLeft(v);
    Place(surface_.get(), surface_->place);
}
void QtButtonBar::SetWidth(float v) {
    surface_->place.setWidth(v);
    Place(surface_.get(), surface_->place);
}
void QtButtonBar::SetHeight(float v) {
    surface_->place.setHeight(v);
    Place(surface_.get(), surface_->place);
}

bool QtButtonBar::Visible() const {
    return !surface_->isHidden();
}
void QtButtonBar::SetVisible(bool on) {
    surface_->setVisible(on);
}

void QtButtonBar::ZOrder(std::int32_t position) {
    if (position == 0) {
        surface_->raise();
    } else {
        surface_->lower();
    }
}

void QtButtonBar::SetBitmapPath(const std::string& folder) {
    surface_->bitmapPath = folder;
}
std::string QtButtonBar::BitmapPath() const {
    return surface_->bitmapPath;
}

void QtButtonBar::SetBackgroundFile(const std::string& file) {
    surface_->background = surface_->LoadBitmap(file);
    surface_->update();
}

void QtButtonBar::SetBackground(PicturePtr picture, std::int16_t, std::int16_t,
                                std::int16_t barLeft, std::int16_t barTop, std::int16_t) {
    surface_->wallpaper = picture ? ImageFromPicture(*picture) : QImage();
    surface_->wallpaperOffset = QPoint(barLeft, barTop);
    surface_->update();
}

void QtButtonBar::BeginBarSetup(const std::string&) {
    if (surface_->setupDepth++ == 0) surface_->setUpdatesEnabled(false);
}
void QtButtonBar::AddButton(const std::string& name, const std::string& description) {
    surface_->Add(name, description);
}
void QtButtonBar::CompleteBarSetup() {
    surface_->update();
}
void QtButtonBar::EndBarSetup(const std::string&) {
    if (surface_->setupDepth > 0 && --surface_->setupDepth == 0) surface_->setUpdatesEnabled(true);
    surface_->update();
}

void QtButtonBar::LoadScript(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw ToolError("Unable to open " + path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    struct Property {
        std::string button, key, value;
    };
    std::vector<Property> properties;
    const bool bracket = surface_->setupDepth == 0;
    if (bracket) BeginBarSetup("");
    for (const QString& raw : lines) {
        const std::string line = Trim(raw.toStdString());
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        // Properties are applied after every button is known, so their lines may come first.
        bool property = false;
        for (const char* suffix : {".ToolTip", ".State", ".Label"}) {
            const std::string s = suffix;
            if (key.size() > s.size() &&
                QString::fromStdString(key.substr(key.size() - s.size()))
                        .compare(QString::fromStdString(s), Qt::CaseInsensitive) == 0) {
                properties.push_back({key.substr(0, key.size() - s.size()), s, value});
                property = true;
                break;
            }
        }
        if (!property && !key.empty()) surface_->Add(key, value);
    }
    for (const Property& p : properties) {
        const int i = surface_->IndexOf(p.button);
        if (i < 0) continue;
        Button& b = surface_->buttons[std::size_t(i)];
        if (p.key == ".ToolTip") {
            b.tip = p.value;
        } else if (p.key == ".Label") {
            b.label = p.value;
        } else {
            bool ok = true;
            const int state = ToInt(p.value, 0, ok);
            if (ok && (state == 0 || state == 1 || state == 3)) b.state = std::int16_t(state);
        }
    }
    if (bracket) EndBarSetup("");
}

void QtButtonBar::SetButtonState(const std::string& name, std::int16_t state, bool) {
    const int i = surface_->IndexOf(name);
    if (i < 0) return;
    surface_->buttons[std::size_t(i)].state = state;
    if (surface_->pressed == i && state != 0) surface_->pressed = -1;
    if (surface_->focus == i && state == 3) {
        // The focused button went away under the pointer: its focus ends, from the event loop.
        QPointer<Surface> bar(surface_.get());
        QTimer::singleShot(0, surface_.get(), [bar, i] {
            if (bar && bar->focus == i && bar->buttons[std::size_t(i)].state == 3)
                bar->MoveFocus(-1);
        });
    }
    surface_->update();
}

std::int16_t QtButtonBar::GetButtonState(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? 0 : surface_->buttons[std::size_t(i)].state;
}

void QtButtonBar::SetButtonToolTip(const std::string& name, const std::string& text) {
    const int i = surface_->IndexOf(name);
    if (i >= 0) surface_->buttons[std::size_t(i)].tip = text;
}

void QtButtonBar::SetShowToolTips(bool on) {
    surface_->showTips = on;
}
void QtButtonBar::SetToolTipForeColor(Colour c) {
    surface_->tipFore = c;
}
void QtButtonBar::SetToolTipBackColor(Colour c) {
    surface_->tipBack = c;
}
void QtButtonBar::SetToolTipShadowColor(Colour c) {
    surface_->tipShadow = c;
}
void QtButtonBar::SetToolTipTime(float ms) {
    surface_->tipTime = std::max(0.0f, ms);
}
void QtButtonBar::SetToolTipFontSize(float points) {
    surface_->tipPoints = points;
}
void QtButtonBar::SetToolTipFontBold(bool on) {
    surface_->tipBold = on;
}

void QtButtonBar::SetLabelAlignHorz(float v) {
    surface_->alignH = int(v);
    surface_->update();
}
void QtButtonBar::SetLabelAlignVert(float v) {
    surface_->alignV = int(v);
    surface_->update();
}
void QtButtonBar::SetLabelMarginHorz(float v) {
    surface_->marginH = v;
    surface_->update();
}
void QtButtonBar::SetLabelMarginVert(float v) {
    surface_->marginV = v;
    surface_->update();
}
void QtButtonBar::SetLabelFontSize(float points) {
    surface_->labelLook.points = points;
    surface_->update();
}
void QtButtonBar::SetLabelForeColor(Colour c) {
    surface_->labelLook.colour = c;
    surface_->update();
}
void QtButtonBar::SetLabelFontName(std::int16_t fontNumber) {
    surface_->labelLook.family = FontFamilyOfNumber(fontNumber);
    surface_->update();
}
void QtButtonBar::SetLabelFontBold(bool on) {
    surface_->labelLook.bold = on;
    surface_->update();
}
void QtButtonBar::SetLabelFontItalic(bool on) {
    surface_->labelLook.italic = on;
    surface_->update();
}
void QtButtonBar::SetButtonLabel(const std::string& name, const std::string& text) {
    const int i = surface_->IndexOf(name);
    if (i < 0) return;
    surface_->buttons[std::size_t(i)].label = text;
    surface_->update();
}

void QtButtonBar::SetFontName(std::int16_t fontNumber) {
    surface_->freeLook.family = FontFamilyOfNumber(fontNumber);
}
void QtButtonBar::SetFontBold(bool on) {
    surface_->freeLook.bold = on;
}
void QtButtonBar::SetFontItalic(bool on) {
    surface_->freeLook.italic = on;
}
void QtButtonBar::SetFontUnderline(bool on) {
    surface_->freeLook.underline = on;
}
void QtButtonBar::SetFontSize(float points) {
    surface_->freeLook.points = points;
}
void QtButtonBar::SetForeColor(Colour c) {
    surface_->freeLook.colour = c;
}
void QtButtonBar::SetLabelMode(std::int32_t mode) {
    surface_->labelMode = mode;
}

void QtButtonBar::AddLabel(std::int32_t left, std::int32_t top, const std::string& caption) {
    FreeLabel l;
    l.place = QPoint(left, top);
    l.text = QString::fromStdString(caption);
    l.look = surface_->freeLook;
    l.transparent = surface_->labelMode == 1;
    surface_->labels.push_back(std::move(l));
    surface_->update();
}

std::vector<std::string> QtButtonBar::ButtonNames() const {
    std::vector<std::string> names;
    for (const Button& b : surface_->buttons) names.push_back(b.name);
    return names;
}

QRect QtButtonBar::ButtonRect(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    if (i < 0 || surface_->buttons[std::size_t(i)].state == 3) return {};
    return surface_->RectOf(i);
}

std::string QtButtonBar::ButtonToolTip(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? "" : surface_->buttons[std::size_t(i)].tip;
}

std::string QtButtonBar::ButtonLabel(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? "" : surface_->buttons[std::size_t(i)].label;
}

std::string QtButtonBar::FocusedButton() const {
    const int f = surface_->focus;
    return f < 0 || f >= int(surface_->buttons.size()) ? ""
                                                       : surface_->buttons[std::size_t(f)].name;
}

}  // namespace orvane
